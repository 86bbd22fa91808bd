/*
 * Logs the exception now being handled as a warning in the "vorlen.community" category. The what()
 * text is added when it is a std::exception.
 */
#include "app/ui/community/community_log.h"

#include <QLoggingCategory>

#include <exception>

namespace vorlen {
namespace {

Q_LOGGING_CATEGORY(lcCommunity, "vorlen.community")

}  // namespace

void logCommunityFailure(const char* what) {
    try {
        // Rethrows the active exception to learn its type; it must be called from inside a catch
        // block.
        throw;
    } catch (const std::exception& error) {
        qCWarning(lcCommunity) << what << "failed:" << error.what();
    } catch (...) {
        qCWarning(lcCommunity) << what << "failed";
    }
}

}  // namespace vorlen
