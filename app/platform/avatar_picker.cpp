/*
 * Reads the file the platform picker chose into memory for the avatar. It gives nothing on cancel
 * and throws when the file cannot be opened, is too large, or fails partway through the read.
 */
#include "app/platform/avatar_picker.h"

#include <QFile>

#include <stdexcept>

namespace vorlen {

QString debugText(AvatarSource source) {
    return source == AvatarSource::camera ? QStringLiteral("AvatarSource.camera")
                                          : QStringLiteral("AvatarSource.gallery");
}

QCoro::Task<std::optional<QByteArray>> DeviceAvatarPicker::pick(AvatarSource source) {
    const std::optional<QString> path = co_await _picker.pickImage(source);
    if (!path) co_return std::nullopt;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("the chosen picture cannot be read");
    }
    // Checked after open but before readAll, so a file over 16 MiB is never read into memory.
    if (file.size() > kMaxBytes) throw PictureTooLarge();
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw std::runtime_error("the chosen picture cannot be read");
    }
    co_return bytes;
}

}  // namespace vorlen
