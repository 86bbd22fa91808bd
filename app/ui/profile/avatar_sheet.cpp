/*
 * Builds a bottom sheet of avatar choices and waits on the navigator for the result. Each choice
 * is a button whose object name suffix and close value come from the same word, so the coroutine
 * gets back "gallery", "camera" or, when canRemove is set, "delete". A result that is not valid,
 * as when the sheet closes without a choice, becomes nullopt.
 */
#include "app/ui/profile/avatar_sheet.h"

#include <QVBoxLayout>

#include "app/l10n/app_localizations.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/panel.h"
#include "app/ui/profile/account_actions.h"

namespace vorlen {

QCoro::Task<std::optional<QString>> pickAvatarAction(Navigator& navigator, bool canRemove) {
    // The sheet is built without a parent and handed to navigator.showSheet below.
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("profile.avatarSheet"));
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(16, 10, 16, 20);
    column->setSpacing(4);
    auto* handle = new Panel;
    handle->setFill(&VorlenTheme::outline);
    handle->setRadius(2);
    handle->setFixedSize(40, 4);
    column->addWidget(handle, 0, Qt::AlignHCenter);
    column->addSpacing(10);

    // word is both the object-name suffix and the value the sheet closes with.
    struct Choice {
        const char* word;
        Icon icon;
        ThemeColor::Role iconColor;
        ThemeColor::Role textColor;
        QString text;
    };
    QList<Choice> choices{
        {"gallery", Icon::photoLibrary, &VorlenTheme::textSecondary, &VorlenTheme::textPrimary,
         tr2(u"Choisir dans la galerie", u"اختر من الصور")},
        {"camera", Icon::photoCamera, &VorlenTheme::textSecondary, &VorlenTheme::textPrimary,
         tr2(u"Prendre une photo", u"التقط صورة")}};
    // The delete choice is appended last, and only when a photo can be removed.
    if (canRemove) {
        choices.append({"delete", Icon::deleteOutline, &VorlenTheme::danger, &VorlenTheme::danger,
                        tr2(u"Supprimer la photo", u"احذف الصورة")});
    }
    for (const Choice& choice : choices) {
        OutlineButton* button =
            makeIconAction(choice.icon, choice.iconColor, choice.textColor, false);
        const QString word = QString::fromLatin1(choice.word);
        button->setObjectName(QStringLiteral("profile.avatarSheet.") + word);
        button->setText(choice.text);
        // Overrides the font makeIconAction set for flat buttons, 15.5 at 600 instead of 15 at
        // 700.
        button->setFont(Fonts::sans(15.5, 600));
        button->setAtStart(true);
        closeOnClick(button, sheet, word);
        column->addWidget(button);
    }
    const QVariant result = co_await navigator.showSheet(sheet);
    // Any result that is not valid is reported as no choice; a valid one is read back as the word
    // string.
    if (!result.isValid()) co_return std::nullopt;
    co_return result.toString();
}

}  // namespace vorlen
