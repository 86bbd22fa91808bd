#pragma once

#include <QString>

namespace vorlen {

// What the platform knows of the installed application: its version and build number.
struct PackageInfo {
    QString version;
    QString buildNumber;

    // "1.4.0 (27)"
    QString text() const;

    // The version and build number this program was built with.
    static const PackageInfo& thisBuild();
};

}  // namespace vorlen
