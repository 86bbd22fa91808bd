/*
 * Stores a pointer to an AppScope as a dynamic property on a host widget, and finds it again by
 * walking up the parent chain. This lets any widget below the host reach the window's services.
 * The typed lookups throw std::logic_error through required when the scope or service is missing.
 * The presence and theme lookups instead fall back to nullptr or the default palette.
 */
#include "app/ui/kit/scope.h"

#include <QVariant>
#include <QWidget>

#include <stdexcept>

#include "app/net/api_client.h"
#include "app/session/session_controller.h"
#include "app/theme/theme_manager.h"

namespace vorlen {
namespace {

// Only the pointer is stored, so maybeOf hands back the very object given to provide.
constexpr char kScopeProperty[] = "_vorlen_scope";

template <typename T>
T& required(T* value, const char* what) {
    if (!value) throw std::logic_error(what);
    return *value;
}

}  // namespace

const ApiClient& AppScope::apiClient() const {
    // A session wins over api even when both are set.
    if (session) return session->api();
    return required(api, "no API client in scope");
}

ApiConfig AppScope::apiConfig() const {
    // The built-in configuration is used only when there is neither a client nor a session, since
    // apiClient would throw then.
    if (!api && !session) return ApiConfig::current();
    return apiClient().config();
}

const AppScope* AppScope::maybeOf(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant stored = w->property(kScopeProperty);
        // The nearest host wins: a scope set on an inner widget shadows any scope set further up.
        if (stored.isValid()) return static_cast<const AppScope*>(stored.value<const void*>());
    }
    return nullptr;
}

const AppScope& AppScope::of(const QWidget* widget) {
    return required(maybeOf(widget), "no AppScope above this widget");
}

void AppScope::provide(QWidget* host, const AppScope* scope) {
    host->setProperty(kScopeProperty, QVariant::fromValue(static_cast<const void*>(scope)));
    if (scope->theme) {
        // Painted widgets read the palette while painting: one repaint shows a new theme.
        QObject::connect(scope->theme, &ThemeManager::changed, host, [host] { host->update(); });
    }
}

ThemeManager& ThemeScope::of(const QWidget* widget) {
    return required(AppScope::of(widget).theme, "no ThemeManager in scope");
}

AppSettings& AppSettingsScope::of(const QWidget* widget) {
    return required(AppScope::of(widget).settings, "no AppSettings in scope");
}

PresenceLink* PresenceScope::maybeOf(const QWidget* widget) {
    const AppScope* scope = AppScope::maybeOf(widget);
    return scope ? scope->presence : nullptr;
}

const VorlenTheme& VorlenTheme::of(const QWidget* widget) {
    // Painting must never throw: a widget outside any scope (a tool, a test, a widget not yet
    // parented) is drawn in the default palette.
    const AppScope* scope = AppScope::maybeOf(widget);
    return scope && scope->theme ? scope->theme->theme() : classicCasino();
}

}  // namespace vorlen
