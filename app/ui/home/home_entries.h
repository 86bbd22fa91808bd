#pragma once

#include <QStringView>

#include <cstdint>
#include <functional>
#include <span>

#include "app/ui/kit/icons.h"

class QWidget;

namespace vorlen {

struct AppNotification;
struct AppScope;

// Where the home screen leads: one row each in homeEntries().
enum class HomeEntry : std::uint8_t {
    home,
    quickPlay,
    playOnline,
    vip,
    missions,
    tournaments,
    liveTables,
    leaderboard,
    store,
    friends,
    about,
    profile,
    notifications,
    settings,
};

// Where an entry stands on the home screen.
enum class HomePlace : std::uint8_t { card, primaryCard, nav, playerBar };

// What a route opens its page through: the window's services and the root's flows.
class HomeRouter {
public:
    virtual const AppScope& scope() const = 0;
    virtual void push(QWidget* page) = 0;
    virtual void pushAuth() = 0;
    virtual void playOnline() = 0;
    virtual void openNotification(const AppNotification& notification) = 0;

protected:
    ~HomeRouter() = default;
};

struct HomeEntryRow {
    HomeEntry entry;
    HomePlace place;
    // The card's icon and title, or the navigation item's; the player bar draws its own, and
    // its rows leave the title empty.
    Icon icon;
    QStringView fr, ar;
    // A user without an account is sent to the sign-in landing instead.
    bool needsAccount;
    // Nothing for the home itself.
    void (*route)(HomeRouter& router);
};

// Every entry, the cards and the navigation items each in the order they show.
std::span<const HomeEntryRow> homeEntries();
const HomeEntryRow& homeEntry(HomeEntry entry);

// What the home screen's controls run; the root opens the entry's route.
using OpenHomeEntry = std::function<void(HomeEntry)>;

}  // namespace vorlen
