#pragma once

#include <QAbstractButton>

#include "app/ui/kit/icons.h"
#include "app/ui/kit/paint.h"

namespace vorlen {

// A button with an icon before its text: outlined and full width, or flat.
class ActionButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Look { Outlined, Flat };

    ActionButton(Look look, Icon icon, ThemeColor iconColor, ThemeColor textColor,
                 QWidget* parent = nullptr);
    // Icon and text at the reading start (sheet rows) instead of centred.
    void setAtStart(bool atStart);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look _look;
    Icon _icon;
    ThemeColor _iconColor;
    ThemeColor _textColor;
    bool _atStart = false;
};

// The last block of the profile: sign out, a divider, and delete the account for good.
class AccountActions : public QWidget {
    Q_OBJECT
public:
    explicit AccountActions(QWidget* parent = nullptr);
    void retranslate();

    ActionButton* signOut() const { return _signOut; }
    ActionButton* deleteAccount() const { return _delete; }

private:
    ActionButton* _signOut;
    ActionButton* _delete;
};

}  // namespace vorlen
