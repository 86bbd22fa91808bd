#pragma once

#include <QCoro/QCoroTask>

#include "app/net/api_requests.h"
#include "app/net/content/content_records.h"

namespace vorlen {

// The home screen's banners and news and the support contacts; both public.
class ContentApi : public virtual ApiRequests {
public:
    QCoro::Task<HomeContent> content() const;
    QCoro::Task<SupportContacts> support() const;
};

}  // namespace vorlen
