#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <optional>

#include "app/ui/kit/app_style.h"
#include "app/ui/kit/language.h"
#include "app/ui/platform/file_dialog_image_picker.h"
#include "tests/support/ink_contrast.h"

namespace vorlen {
namespace {

// Picks through the real dialog and answers it as the user would.
class FileDialogImagePickerTest : public ::testing::Test {
protected:
    FileDialogImagePickerTest() { window.show(); }

    // Starts a pick and returns the dialog it opened over the window.
    QFileDialog* startPick() {
        running.emplace(watch());
        QCoreApplication::processEvents();
        return window.findChild<QFileDialog*>();
    }

    QCoro::Task<> watch() {
        answer = co_await picker.pickImage(AvatarSource::gallery);
        done = true;
    }

    // Lets the dialog's end and the waiting pick run.
    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    // Opens the dialog in the application's style in each language, hands it to `check`, and
    // cancels the pick.
    void inBothLanguages(const std::function<void(QFileDialog& dialog, bool french)>& check) {
        applyAppStyle();
        for (const bool french : {false, true}) {
            SCOPED_TRACE(french ? "fr" : "ar");
            useLanguage(french);
            QFileDialog* dialog = startPick();
            ASSERT_NE(dialog, nullptr);
            settle();
            check(*dialog, french);
            cancel(*dialog);
        }
    }

    // Cancels the dialog and makes ready for the next pick.
    void cancel(QFileDialog& dialog) {
        dialog.reject();
        settle();
        ASSERT_TRUE(done);
        done = false;
    }

    QWidget window;
    FileDialogImagePicker picker{&window};
    std::optional<QCoro::Task<>> running;
    bool done = false;
    std::optional<QString> answer;
};

TEST_F(FileDialogImagePickerTest, CancelEndsThePickWithNothing) {
    QFileDialog* dialog = startPick();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    dialog->reject();
    settle();
    EXPECT_TRUE(done);
    EXPECT_EQ(answer, std::nullopt);
    EXPECT_EQ(window.findChild<QFileDialog*>(), nullptr);
}

TEST_F(FileDialogImagePickerTest, OpenGivesTheChosenFile) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("me.png"));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(path));

    QFileDialog* dialog = startPick();
    ASSERT_NE(dialog, nullptr);
    dialog->setDirectory(folder.path());
    dialog->selectFile(path);
    const QStringList selected = dialog->selectedFiles();
    ASSERT_FALSE(selected.isEmpty());
    static_cast<QDialog*>(dialog)->done(QDialog::Accepted);  // Open, without its checks
    settle();
    EXPECT_TRUE(done);
    EXPECT_EQ(answer, selected.first());
}

TEST_F(FileDialogImagePickerTest, ClosingTheWindowUnderTheDialogIsACancel) {
    auto* owner = new QWidget;
    owner->show();
    FileDialogImagePicker ownPicker(owner);
    bool ended = false;
    std::optional<QString> chosen = QStringLiteral("unset");
    auto pick = [&]() -> QCoro::Task<> {
        chosen = co_await ownPicker.pickImage(AvatarSource::camera);
        ended = true;
    };
    auto task = pick();
    QCoreApplication::processEvents();
    ASSERT_NE(owner->findChild<QFileDialog*>(), nullptr);
    delete owner;
    settle();
    EXPECT_TRUE(ended);
    EXPECT_EQ(chosen, std::nullopt);
}

// The texts Qt itself puts on the dialog: its buttons and the labels of its fields. Whether a
// button's text keeps its mnemonic ("&Ouvrir") depends on how the dialog last set it up.
QStringList qtTexts(const QFileDialog& dialog) {
    QStringList texts;
    for (const auto* button : dialog.findChildren<QPushButton*>()) {
        if (!button->text().isEmpty()) texts << QString(button->text()).remove(u'&');
    }
    for (const auto* label : dialog.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) texts << label->text();
    }
    return texts;
}

// In the application's style and fonts, the dialog opens with the room it asks for, in both
// languages, and every one of its buttons inside it (laid out right to left they start at its
// left edge).
TEST_F(FileDialogImagePickerTest, EveryButtonOfTheDialogIsInsideItInBothLanguages) {
    inBothLanguages([&](QFileDialog& dialog, bool french) {
        const QRect inside = dialog.rect();
        if (qEnvironmentVariableIsSet("VORLEN_DIALOG_SHOTS")) {
            dialog.grab().save(QStringLiteral("/tmp/nu_dialog_%1.png").arg(french ? "fr" : "ar"));
        }
        // The room it asks for, as far as the screen has it.
        const QSize room = dialog.sizeHint().boundedTo(dialog.screen()->availableSize());
        EXPECT_GE(inside.width(), room.width());
        EXPECT_GE(inside.height(), room.height());
        int buttons = 0;
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
            if (!button->isVisible()) continue;
            ++buttons;
            const QRect at(button->mapTo(&dialog, QPoint()), button->size());
            EXPECT_TRUE(inside.contains(at))
                << button->text().toStdString() << " at " << at.x() << "," << at.y() << " "
                << at.width() << "x" << at.height() << " in " << inside.width() << "x"
                << inside.height();
        }
        EXPECT_GE(buttons, 2);
    });
}

// The dialog's buttons as a desktop's theme gives them, with an icon beside the label: in both
// languages the icon stands at the reading start (the right in Arabic) and the label's ink lies
// wholly inside the button, clear of its frame, in the application's style and fonts.
TEST_F(FileDialogImagePickerTest, IconAndLabelOfEveryButtonLieInsideItInBothLanguages) {
    inBothLanguages([&](QFileDialog& dialog, bool french) {
        int checked = 0;
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (!button->isVisible() || button->text().isEmpty()) continue;
            button->setIcon(button->style()->standardIcon(QStyle::SP_DialogOpenButton));
            button->setEnabled(true);
            settle();
            SCOPED_TRACE(button->text().toStdString());
            const QImage look = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // The folder's ink is orange; the label's, beside it, is near the button's text
            // colour. The frame (two pixels) is left out.
            const QRect inner = look.rect().adjusted(2, 2, -2, -2);
            const auto inkOf = [&](const std::function<bool(QPoint, QColor)>& is) {
                QRect ink;
                for (int y = inner.top(); y <= inner.bottom(); ++y) {
                    for (int x = inner.left(); x <= inner.right(); ++x) {
                        if (is({x, y}, look.pixelColor(x, y))) ink |= QRect(x, y, 1, 1);
                    }
                }
                return ink;
            };
            const QRect folder = inkOf([](QPoint, QColor at) { return at.red() - at.blue() > 90; });
            const QColor text = button->palette().color(QPalette::ButtonText);
            const QRect label = inkOf([&](QPoint p, QColor at) {
                return (p.x() < folder.left() || p.x() > folder.right()) &&
                       test::colourDistance(at, text) < 90;
            });
            ASSERT_FALSE(label.isEmpty());
            ASSERT_FALSE(folder.isEmpty());
            EXPECT_GE(label.left(), 4) << label.left() << " in " << look.width();
            EXPECT_LE(label.right(), look.width() - 5);
            if (french) {
                EXPECT_GT(label.left(), folder.right());
            } else {
                EXPECT_LT(label.right(), folder.left());
            }
            ++checked;
        }
        EXPECT_GE(checked, 2);
        if (qEnvironmentVariableIsSet("VORLEN_DIALOG_SHOTS")) {
            dialog.grab().save(
                QStringLiteral("/tmp/nu_dialog_icons_%1.png").arg(french ? "fr" : "ar"));
        }
    });
}

// Qt's own texts follow the language, including a switch while the application runs.
TEST_F(FileDialogImagePickerTest, QtsOwnTextsAreInTheCurrentLanguage) {
    struct Case {
        bool french;
        QString open;
        QString lookIn;
    };
    const Case cases[] = {
        {true, QStringLiteral("Ouvrir"), QStringLiteral("Voir dans :")},
        {false, QStringLiteral("افتح"), QStringLiteral("اعثر في:")},
        {true, QStringLiteral("Ouvrir"), QStringLiteral("Voir dans :")},
    };
    for (const Case& language : cases) {
        useLanguage(language.french);
        QFileDialog* dialog = startPick();
        ASSERT_NE(dialog, nullptr);
        const QStringList texts = qtTexts(*dialog);
        EXPECT_TRUE(texts.contains(language.open)) << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts.contains(language.lookIn)) << texts.join(u'|').toStdString();
        cancel(*dialog);
    }
}

}  // namespace
}  // namespace vorlen
