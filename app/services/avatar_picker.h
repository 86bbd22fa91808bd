#pragma once

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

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

// Chooses a picture for the account's avatar.
class AvatarPicker {
public:
    virtual ~AvatarPicker() = default;
    // The chosen image file's bytes, unchanged; nothing when the user cancels.
    virtual QCoro::Task<std::optional<QByteArray>> pick(AvatarSource source) = 0;
};

// The avatar picker over the platform's image picker.
class DeviceAvatarPicker final : public AvatarPicker {
public:
    explicit DeviceAvatarPicker(ImagePicker& picker) : _picker(picker) {}

    QCoro::Task<std::optional<QByteArray>> pick(AvatarSource source) override;

private:
    ImagePicker& _picker;
};

}  // namespace vorlen
