/*
 * Formats the version text and keeps one PackageInfo built from the build-time version macros.
 */
#include "app/platform/package_info.h"

namespace vorlen {

QString PackageInfo::text() const {
    return version + QStringLiteral(" (") + buildNumber + QLatin1Char(')');
}

const PackageInfo& PackageInfo::thisBuild() {
    // A function-local static, built on the first call and shared by every later one.
    static const PackageInfo info{QStringLiteral(VORLEN_VERSION),
                                  QStringLiteral(VORLEN_BUILD_NUMBER)};
    return info;
}

}  // namespace vorlen
