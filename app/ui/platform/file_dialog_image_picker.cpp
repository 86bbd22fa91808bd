#include "app/ui/platform/file_dialog_image_picker.h"

#include <QFileDialog>
#include <QStandardPaths>

#include <QCoro/QCoroSignal>

#include "app/l10n/app_localizations.h"

namespace vorlen {

QCoro::Task<std::optional<QString>> FileDialogImagePicker::pickImage(AvatarSource) {
    QPointer<QFileDialog> dialog =
        new QFileDialog(_window, tr2(u"Choisir une photo", u"اختر صورة"),
                        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                        tr2(u"Images (*.png *.jpg *.jpeg *.webp *.gif *.bmp)",
                            u"صور (*.png *.jpg *.jpeg *.webp *.gif *.bmp)"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // Window-modal without a nested event loop: the coroutine waits for the answer.
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog || result != QDialog::Accepted) co_return std::nullopt;
    const QStringList files = dialog->selectedFiles();
    if (files.isEmpty()) co_return std::nullopt;
    co_return files.first();
}

}  // namespace vorlen
