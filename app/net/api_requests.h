#pragma once

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>

#include "app/core/heap.h"
#include "app/net/api_config.h"
#include "app/net/json.h"
#include "app/net/off_thread_reading.h"

namespace vorlen {

// Whom a request speaks for: anybody, or the signed-in player, whose bearer token the client
// adds by itself (see ApiClient::authoriseWith).
enum class ApiAccess { open, signedIn };

// The request forms every API operation rests on. The operations of each area are written
// against this interface; ApiClient implements it over HTTP and gathers the areas.
class ApiRequests {
public:
    virtual ~ApiRequests() = default;

protected:
    using Access = ApiAccess;
    static constexpr Access kOpen = ApiAccess::open;
    static constexpr Access kSignedIn = ApiAccess::signedIn;

    // The query is sent only when not empty.
    virtual QCoro::Task<Json> _get(const QString& path, Access access = kOpen,
                                   QueryParams query = {}) const = 0;
    virtual QCoro::Task<Json> _post(const QString& path, const Json& body,
                                    Access access = kOpen) const = 0;
    // Both speak for the signed-in player. The bytes go as they are, as
    // "application/octet-stream".
    virtual QCoro::Task<Json> _delete(const QString& path) const = 0;
    virtual QCoro::Task<Json> _upload(const QString& path, QByteArray bytes) const = 0;
};

// The reply of a request read by decode. Not a member: nothing of the client is touched once
// the request has started, so a client dropped meanwhile is no harm. A long reply (a list of
// thousands) is read, and let go, on the work pool: its records come back whole.
template <typename Decode>
auto decoded(QCoro::Task<Json> reply, Decode decode)
    -> QCoro::Task<std::decay_t<std::invoke_result_t<Decode, const Json&>>> {
    using Record = std::decay_t<std::invoke_result_t<Decode, const Json&>>;
    Json object = co_await std::move(reply);
    if (!holdsMoreThan(object, kValuesReadInPlace)) co_return decode(object);
    OffThreadWork<Record> reading([held = std::make_shared<Json>(std::move(object)), decode] {
        Record record = [&] {
            // Taken out of the holder, so that the tree goes here and not on the UI thread.
            const Json tree = std::move(*held);
            return decode(tree);
        }();
        // The tree's many small nodes leave the heap of each thread that held them full of
        // holes; a list asked for again and again would keep hundreds of megabytes.
        releaseFreeHeap();
        return record;
    });
    co_return co_await reading;
}

// A request body with its members in the order given.
inline Json jsonObject(std::initializer_list<std::pair<const char*, Json>> members) {
    Json object = Json::object();
    for (const auto& [key, value] : members) object[key] = value;
    return object;
}

inline Json jsonText(const QString& text) {
    return text.toStdString();
}

}  // namespace vorlen
