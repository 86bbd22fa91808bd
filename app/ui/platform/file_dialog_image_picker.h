#pragma once

#include <QPointer>
#include <QWidget>

#include "app/platform/avatar_picker.h"

namespace vorlen {

// The image picker of the desktop: a file-open dialog over the window, listing pictures. A
// desktop has no camera to open, so both sources show the same dialog.
class FileDialogImagePicker final : public ImagePicker {
public:
    explicit FileDialogImagePicker(QWidget* window) : _window(window) {}

    QCoro::Task<std::optional<QString>> pickImage(AvatarSource source) override;

private:
    QPointer<QWidget> _window;
};

}  // namespace vorlen
