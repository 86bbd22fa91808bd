#include "app/platform/keychain_service_probe.h"

#include <QtGlobal>

#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QStringList>
#endif

namespace vorlen {

#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
namespace {

// A bus that hangs must not hold the start for long.
constexpr int kCallLimitMs = 500;

// Whether a session bus is there as libdbus finds it. Without one libdbus would try to launch
// a bus of its own when an X display is set.
QString sessionBusAddress() {
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (!address.isEmpty()) return address;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) return {};
    const QString socket = runtime + QStringLiteral("/bus");
    return QFileInfo::exists(socket) ? QStringLiteral("unix:path=") + socket : QString();
}

QStringList busNames(const QDBusConnection& bus, const QString& method) {
    const QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), method);
    const QDBusMessage reply = bus.call(call, QDBus::Block, kCallLimitMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return reply.arguments().constFirst().toStringList();
}

bool offersKeychain(const QStringList& names) {
    static const QStringList keychains = {
        QStringLiteral("org.freedesktop.secrets"), QStringLiteral("org.kde.kwalletd6"),
        QStringLiteral("org.kde.kwalletd5"), QStringLiteral("org.kde.kwalletd")};
    for (const QString& name : keychains) {
        if (names.contains(name)) return true;
    }
    return false;
}

}  // namespace

bool keychainServiceReachable() {
    // Only a bus that is already there is asked; the shared connection is the one the keychain
    // library then uses too.
    if (sessionBusAddress().isEmpty()) return false;
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() &&
           (offersKeychain(busNames(bus, QStringLiteral("ListNames"))) ||
            offersKeychain(busNames(bus, QStringLiteral("ListActivatableNames"))));
}

#else

bool keychainServiceReachable() {
    return true;
}

#endif

}  // namespace vorlen
