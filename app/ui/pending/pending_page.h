#pragma once

#include <QVariantMap>

#include "app/ui/kit/screen.h"

namespace vorlen {

class GoldButton;
class SimpleTopBar;
class StateView;

// A route whose screen has not been built yet: its title and a line saying it is coming. The
// object name is the screen's name and `arguments` what the route was opened with, so the route
// can be checked before the screen exists.
class PendingPage final : public Screen {
    Q_OBJECT
public:
    PendingPage(const AppScope& scope, QString screenName, QStringView titleFr, QStringView titleAr,
                QVariantMap arguments = {}, QWidget* parent = nullptr);

    const QVariantMap& arguments() const { return _arguments; }
    // An extra action under the message (the landing's guest play).
    GoldButton* addAction(QStringView textFr, QStringView textAr);

protected:
    void sync() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString _titleFr;
    QString _titleAr;
    QString _actionFr;
    QString _actionAr;
    QVariantMap _arguments;
    SimpleTopBar* _top;
    StateView* _state;
    GoldButton* _action = nullptr;
};

}  // namespace vorlen
