#pragma once

#include <QPointer>

#include "app/ui/kit/screen.h"

class QStackedLayout;

namespace vorlen {

class AppBoot;
class HomeScreen;
class RootNavigation;
class SplashScreen;

// The first route of the window: the splash until the card art, the settings and the stored
// session are all ready, then the sign-in landing (signed out, not a guest) or the home screen,
// chosen again on every change. Writes the ready marker once, after the first real screen.
class RootPage final : public Screen {
    Q_OBJECT
public:
    static constexpr const char* kReadyMarker = "VORLEN_UI_READY";

    RootPage(const AppScope& scope, AppBoot& boot, QWidget* parent = nullptr);

    RootNavigation& navigation() const { return *_navigation; }
    bool showsSplash() const;
    // The landing or the home screen, once the splash is over.
    QWidget* firstScreen() const;
    HomeScreen* home() const { return _home; }
    bool readyAnnounced() const { return _announced; }

Q_SIGNALS:
    void ready();

protected:
    void sync() override;

private:
    void announceReady();

    // Outlives the page in the window; a test may end it first.
    QPointer<AppBoot> _boot;
    RootNavigation* _navigation;
    QStackedLayout* _stack;
    QPointer<SplashScreen> _splash;
    HomeScreen* _home = nullptr;
    QPointer<QWidget> _landing;
    bool _announced = false;
    bool _announcing = false;
};

}  // namespace vorlen
