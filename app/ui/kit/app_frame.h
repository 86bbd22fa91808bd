#pragma once

#include <QWidget>

#include "app/ui/kit/scope.h"

namespace vorlen {

class Messenger;
class Navigator;

// The content of the window: the navigator filling it, the messenger above it, and the scope
// they and every screen inside share. The root application fills in the session and presence.
class AppFrame : public QWidget {
    Q_OBJECT
public:
    AppFrame(ThemeManager& theme, AppSettings& settings, QWidget* parent = nullptr);

    Navigator& navigator() const { return *_navigator; }
    Messenger& messenger() const { return *_messenger; }
    AppScope& scope() { return _scope; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    AppScope _scope;
    Navigator* _navigator;
    Messenger* _messenger;
};

}  // namespace vorlen
