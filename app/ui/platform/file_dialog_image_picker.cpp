#include "app/ui/platform/file_dialog_image_picker.h"

#include <QFileDialog>
#include <QScreen>
#include <QStandardPaths>

#include <QCoro/QCoroSignal>

#include <memory>

#include "app/l10n/app_localizations.h"

namespace vorlen {
namespace {

// The dialog's answer, taken while the dialog still exists: the dialog deletes itself when it
// closes, and a wait on one of its own signals would never end then.
class DialogAnswer final : public QObject {
    Q_OBJECT

public:
    void choose(const QString& chosen) {
        if (given) return;
        path.emplace(chosen);
        end();
    }
    void cancel() {
        if (!given) end();
    }

    bool given = false;
    std::optional<QString> path;

Q_SIGNALS:
    void ready();

private:
    void end() {
        given = true;
        Q_EMIT ready();
    }
};

// The larger of the sizes the dialog asks for in French and in Arabic, rounded up.
constexpr QSize kRoomyDialog(880, 520);

}  // namespace

QCoro::Task<std::optional<QString>> FileDialogImagePicker::pickImage(AvatarSource) {
    auto* dialog =
        new QFileDialog(_window, tr2(u"Choisir une photo", u"اختر صورة"),
                        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                        tr2(u"Images (*.png *.jpg *.jpeg *.webp *.gif *.bmp)",
                            u"صور (*.png *.jpg *.jpeg *.webp *.gif *.bmp)"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // Qt opens its dialog smaller than its texts ask for (the open and cancel buttons of the
    // Arabic one were cut at its left edge): it opens with the room it asks for, and at least a
    // size both languages fit in, within the screen.
    const QSize wanted =
        dialog->sizeHint().expandedTo(dialog->minimumSizeHint()).expandedTo(kRoomyDialog);
    dialog->resize(wanted.boundedTo(dialog->screen()->availableSize()));
    const auto owned = std::make_unique<DialogAnswer>();
    DialogAnswer* answer = owned.get();
    QObject::connect(dialog, &QDialog::finished, answer, [dialog, answer](int result) {
        const QStringList files = dialog->selectedFiles();
        if (result == QDialog::Accepted && !files.isEmpty()) {
            answer->choose(files.first());
        } else {
            answer->cancel();
        }
    });
    // Closing the window takes the dialog with it: that is a cancel.
    QObject::connect(dialog, &QObject::destroyed, answer, [answer] { answer->cancel(); });
    // Window-modal without a nested event loop: the coroutine waits for the answer.
    dialog->open();
    if (!answer->given) co_await qCoro(answer, &DialogAnswer::ready);
    co_return answer->path;
}

}  // namespace vorlen

#include "file_dialog_image_picker.moc"
