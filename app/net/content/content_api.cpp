/*
 * Two public GET requests, each read by decoded, which moves long replies off the UI thread.
 */
#include "app/net/content/content_api.h"

namespace vorlen {

QCoro::Task<HomeContent> ContentApi::content() const {
    return decoded(_get("/content"), decodeHomeContent);
}

QCoro::Task<SupportContacts> ContentApi::support() const {
    return decoded(_get("/support"), decodeSupportContacts);
}

}  // namespace vorlen
