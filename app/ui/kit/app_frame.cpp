/*
 * Creates the navigator and the messenger as children, gathers them with the theme and settings
 * into the scope, and provides that scope on this widget for the screens inside.
 */
#include "app/ui/kit/app_frame.h"

#include "app/ui/kit/messenger.h"
#include "app/ui/kit/navigator.h"

namespace vorlen {

AppFrame::AppFrame(ThemeManager& theme, AppSettings& settings, QWidget* parent)
    : QWidget(parent), _navigator(new Navigator(this)), _messenger(new Messenger(this)) {
    _scope.theme = &theme;
    _scope.settings = &settings;
    _scope.navigator = _navigator;
    _scope.messenger = _messenger;
    AppScope::provide(this, &_scope);
}

// Only the navigator is resized here, to fill the frame.
void AppFrame::resizeEvent(QResizeEvent* event) {
    _navigator->setGeometry(rect());
    QWidget::resizeEvent(event);
}

}  // namespace vorlen
