#pragma once

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>
#include <stdexcept>

namespace vorlen {

enum class AvatarSource { camera, gallery };

// "AvatarSource.camera", "AvatarSource.gallery"
QString debugText(AvatarSource source);

// The platform's image picker: the path of the image the user chose, nothing when cancelled.
// Its own failures (a refused camera, say) are thrown.
class ImagePicker {
public:
    virtual ~ImagePicker() = default;
    virtual QCoro::Task<std::optional<QString>> pickImage(AvatarSource source) = 0;
};

// A chosen picture above DeviceAvatarPicker::kMaxBytes: refused before a byte of it is read.
class PictureTooLarge : public std::runtime_error {
public:
    PictureTooLarge() : std::runtime_error("the chosen picture is too large") {}
};

// Chooses a picture for the account's avatar.
class AvatarPicker {
public:
    virtual ~AvatarPicker() = default;
    // The chosen image file's bytes, unchanged; nothing when the user cancels. A file larger
    // than the picker's cap throws PictureTooLarge.
    virtual QCoro::Task<std::optional<QByteArray>> pick(AvatarSource source) = 0;
};

// The avatar picker over the platform's image picker.
class DeviceAvatarPicker final : public AvatarPicker {
public:
    // Far above what the server takes: a file larger than this (a film chosen by mistake) is
    // never read into memory.
    static constexpr qint64 kMaxBytes = 16 * 1024 * 1024;

    explicit DeviceAvatarPicker(ImagePicker& picker) : _picker(picker) {}

    QCoro::Task<std::optional<QByteArray>> pick(AvatarSource source) override;

private:
    ImagePicker& _picker;
};

}  // namespace vorlen
