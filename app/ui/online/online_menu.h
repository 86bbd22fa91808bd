#pragma once

#include <QAbstractButton>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

#include "app/ui/kit/buttons.h"
#include "app/ui/kit/icons.h"

namespace vorlen {

class IconButton;
class OnlineGameController;
class PlainLabel;
class TextField;

// A full-width tile of the online menu: icon disc, title over subtitle, chevron.
class BigAction : public QAbstractButton {
    Q_OBJECT
public:
    explicit BigAction(Icon icon, QWidget* parent = nullptr);
    void setTexts(const QString& title, const QString& subtitle);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Icon _icon;
    QString _subtitle;
};

// A full-width button with a gold outline and a light gold label, 46 high (joining by code,
// a gift).
OutlineButton* makeGoldOutline();

// The log-out button at the end of the menu's and the lobby's title rows.
IconButton* makeLeaveButton(std::function<void()> onBack);

// The menu's and the lobby's frame: a column with an inner margin of 22 that starts with the
// title (22, weight 800) and the leave button at its end.
QVBoxLayout* makeTitledColumn(QWidget* view, PlainLabel* title, IconButton* leave);

// The online menu: quick match, a new private table, joining by code. The typed code stays in
// the field for the page's whole life.
class OnlineMenuView : public QWidget {
    Q_OBJECT
public:
    OnlineMenuView(OnlineGameController& controller, std::function<void()> onBack,
                   QWidget* parent = nullptr);
    void retext();

    BigAction* quickButton() const { return _quick; }
    BigAction* createButton() const { return _create; }
    TextField* codeField() const { return _code; }
    OutlineButton* joinButton() const { return _join; }
    IconButton* leaveButton() const { return _leave; }

private:
    void join();

    OnlineGameController& _controller;
    PlainLabel* _title;
    IconButton* _leave;
    BigAction* _quick;
    BigAction* _create;
    TextField* _code;
    OutlineButton* _join;
};

}  // namespace vorlen
