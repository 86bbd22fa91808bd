#pragma once

#include <QMap>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace vorlen {

// The data of a push message: text by text.
using PushData = QMap<QString, QString>;

// The device's push messages: its token for the back end and the taps on its messages.
class PushTokens : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The device's push token, nothing when it has none.
    virtual QCoro::Task<std::optional<QString>> requestToken() = 0;
    // Forgets the device's token.
    virtual QCoro::Task<> removeToken() = 0;
    // The data of the message whose tap started the application, nothing otherwise.
    virtual QCoro::Task<std::optional<PushData>> initialTap() = 0;

Q_SIGNALS:
    void tokenRefreshed(const QString& token);
    void tapped(const PushData& data);
};

// This platform has no push messages: never a token, never a tap, and both signals stay silent.
class NoPushTokens final : public PushTokens {
    Q_OBJECT
public:
    using PushTokens::PushTokens;

    QCoro::Task<std::optional<QString>> requestToken() override { co_return std::nullopt; }
    QCoro::Task<> removeToken() override { co_return; }
    QCoro::Task<std::optional<PushData>> initialTap() override { co_return std::nullopt; }
};

}  // namespace vorlen
