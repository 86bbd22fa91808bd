/*
 * Registers the kit's gallery entries. Each entry pairs a name with a staging function that
 * receives the AppFrame. The function sets a page from kit_pages as the navigator's root, and may
 * then open an overlay, move keyboard focus or run the gallery clock, so that the shot catches one
 * particular state. Two local lambdas build the entries: `kit` appends a name with a full stage,
 * and `page` wraps a widget factory into a stage that only sets the root. Entries are appended in
 * the order they are registered here. The helpers above `addKitPages` hold the stages that need
 * more than a line or two.
 */
#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/core/virtual_scheduler.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/dialogs.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/messenger.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/network_images.h"
#include "app/ui/kit/network_picture.h"
#include "app/ui/kit/page_background.h"
#include "app/ui/kit/popup_menu.h"
#include "app/ui/kit/text_field.h"
#include "app/ui/players/player_avatar.h"
#include "tools/gallery/gallery_wait.h"
#include "tools/gallery/kit_pages.h"

namespace vorlen::gallery {

namespace {

// Gives `widget` the keyboard focus as a Tab would, so that its focus ring shows.
void focusByKeyboard(QWidget* widget) {
    // Activation comes first, so the focus set below lands in a window that is already active.
    QApplication::setActiveWindow(widget->window());
    // Qt styles check this attribute before they draw a focus frame. Focus given without it leaves
    // the ring undrawn.
    widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    widget->setFocus(Qt::TabFocusReason);
}

// findChild searches the whole tree and returns the first ListView it meets, or null. The page
// passed here, listPage, holds one.
ListView* listOf(QWidget* page) {
    return page->findChild<ListView*>();
}

// Pictures from the network: waiting (placeholder), arrived `fadedMs` ago, and one that failed.
void picturesStates(AppFrame& f, qint64 fadedMs) {
    static auto* images = new NetworkImages;  // for the whole run, like the application's
    // The scope gets the image store before any view is built or given an address.
    f.scope().images = images;
    auto* page = new PageBackground;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    auto* waiting = new NetworkPictureView;
    auto* loaded = new NetworkPictureView;
    auto* failed = new NetworkPictureView;
    // All three views share one size, which matches the 280 x 120 picture that dataUrl paints.
    for (NetworkPictureView* view : {waiting, loaded, failed}) {
        view->setFixedSize(280, 120);
        column->addWidget(view);
    }
    auto* avatars = new QHBoxLayout;
    avatars->addWidget(new PlayerAvatarWidget({"", QStringLiteral("S"), 56}));
    avatars->addStretch(1);
    column->addLayout(avatars);
    column->addStretch(1);
    f.navigator().setRoot(page);
    // `waiting` never gets an address, so it stays on its placeholder. `loaded` gets a real PNG,
    // and `failed` gets bytes that do not decode.
    loaded->setUrl(dataUrl(true));
    failed->setUrl(dataUrl(false));
    // The clock is moved only after the picture has arrived, so the fade is measured from its
    // arrival. The lambda captures by reference, which holds because waitUntil returns before this
    // function does.
    waitUntil([&] { return loaded->loaded(); });
    // With RemotePicture::kFadeMs the fade has run its full length. With half of it, the picture
    // is caught midway.
    advance(fadedMs);
}

void askToPlayOnline(AppFrame& f, bool destructive) {
    f.navigator().setRoot(samplePage());
    // The destructive variant returns early, so only one dialog opens per shot. It differs in its
    // text and in the dangerText look.
    if (destructive) {
        confirm(f.navigator(),
                {tr2(u"Retirer des amis", u"إزالة من الأصدقاء"),
                 tr2(u"Moussa ne verra plus vos parties.", u"لن يرى موسى مبارياتك بعد الآن."),
                 tr2(u"Annuler", u"إلغاء"), tr2(u"Retirer", u"إزالة")},
                ConfirmLook::dangerText);
        return;
    }
    // Title, body, then the two button labels.
    confirm(f.navigator(),
            {tr2(u"Jouer en ligne", u"اللعب أونلاين"),
             tr2(u"Créez un compte pour jouer avec de vrais joueurs et conserver votre "
                 u"progression et vos diamants.",
                 u"أنشئ حسابًا للّعب مع لاعبين حقيقيّين وحفظ تقدّمك ورصيدك."),
             tr2(u"Plus tard", u"لاحقًا"), tr2(u"Créer un compte", u"إنشاء حساب")});
}

// Both pickers share the back and confirm labels; only the title changes.
PickerText pickerTexts(const QString& title) {
    return {title, tr2(u"Retour", u"رجوع"), tr2(u"Valider", u"تأكيد")};
}

}  // namespace

void addKitPages(std::vector<Entry>& list) {
    // `kit` captures `list` by reference, so it must not outlive this call. Every entry made here
    // carries `true` as its third field, which the header ties to the kit's entries also being
    // seen at an offset.
    const auto kit = [&list](const char* name, std::function<void(AppFrame&)> stage) {
        list.push_back({QString::fromLatin1(name), std::move(stage), true});
    };
    // `make` is copied into the stored stage, which must outlive this call. The reference to `kit`
    // is used only while this function runs.
    const auto page = [&kit](const char* name, std::function<QWidget*()> make) {
        kit(name, [make](AppFrame& f) { f.navigator().setRoot(make()); });
    };
    page("kit", kitPage);
    page("top_bar", samplePage);
    page("table_stage", tableSample);
    page("inputs", inputsPage);
    page("list", listPage);
    page("pictures", picturesPage);
    // One entry per StateView state, each building a fresh page.
    page("state_loading", [] { return statePage(StateView::State::Loading); });
    page("state_error", [] { return statePage(StateView::State::Error); });
    page("state_empty", [] { return statePage(StateView::State::Empty); });
    page("state_content", [] { return statePage(StateView::State::Content); });
    kit("fields", [](AppFrame& f) {
        f.navigator().setRoot(fieldsPage());
        // The first TextField in the frame is fieldsPage's empty search field. Focus goes to its
        // editor(), the widget that takes keys. The `if` skips focusing when no field is found.
        if (auto* search = f.findChild<TextField*>()) focusByKeyboard(search->editor());
    });
    kit("buttons", [](AppFrame& f) {
        f.navigator().setRoot(buttonsPage());
        // The first GoldButton is the one buttonsPage places at the top.
        if (auto* first = f.findChild<GoldButton*>()) focusByKeyboard(first);
    });
    kit("list_menu", [](AppFrame& f) {
        QWidget* root = listPage();
        f.navigator().setRoot(root);
        // The clock is moved by zero before the rows are looked up, so anything the new root
        // queued has run.
        advance(0);
        const QList<ListRow*> rows = listOf(root)->findChildren<ListRow*>();
        // rows.value(2) is the third row found, or null when fewer exist; listPage adds four rows
        // (one request, three friends). The menu's third item carries the danger colour.
        showMenu(f.navigator(), rows.value(2),
                 {{QStringLiteral("profile"), tr2(u"Voir le profil", u"عرض الملف")},
                  {QStringLiteral("invite"), tr2(u"Inviter", u"دعوة")},
                  {QStringLiteral("remove"), tr2(u"Retirer des amis", u"إزالة من الأصدقاء"),
                   &VorlenTheme::danger}});
    });
    kit("list_refreshing", [](AppFrame& f) {
        QWidget* root = listPage();
        f.navigator().setRoot(root);
        // Refreshing is switched on only after the page is the root, so the shot shows that state.
        listOf(root)->setRefreshing(true);
    });
    kit("pictures_states", [](AppFrame& f) { picturesStates(f, RemotePicture::kFadeMs); });
    kit("pictures_fading", [](AppFrame& f) { picturesStates(f, RemotePicture::kFadeMs / 2); });
    kit("dialog", [](AppFrame& f) { askToPlayOnline(f, false); });
    kit("dialog_destructive", [](AppFrame& f) { askToPlayOnline(f, true); });
    kit("sheet", [](AppFrame& f) {
        f.navigator().setRoot(samplePage());
        f.navigator().showSheet(sheetContent());
    });
    kit("toast", [](AppFrame& f) {
        f.navigator().setRoot(samplePage());
        // isolate keeps the name and tag as one directional run inside the Arabic sentence.
        f.messenger().toast(tr2(u"Demande envoyée à ", u"تم إرسال الطلب إلى ") +
                            isolate(QStringLiteral("Moussa #4821")));
    });
    kit("floating", [](AppFrame& f) {
        f.navigator().setRoot(samplePage());
        f.messenger().floating(tr2(u"Connexion perdue. Nouvel essai dans 5 s…",
                                   u"انقطع الاتصال. إعادة المحاولة خلال 5 ث…"));
    });
    kit("bar", [](AppFrame& f) {
        f.navigator().setRoot(samplePage());
        f.messenger().bar(tr2(u"Achat réussi : 120 diamants", u"تمّ الشراء: 120 ماسة"), 2000);
    });
    kit("country_sheet", [](AppFrame& f) {
        f.navigator().setRoot(samplePage());
        pickFromList(f.navigator(), tr2(u"Choisissez un pays", u"اختر الدولة"), sampleCountries(),
                     tr2(u"Rechercher", u"بحث"));
    });
    kit("country_search", [](AppFrame& f) {
        f.navigator().setRoot(samplePage());
        pickFromList(f.navigator(), tr2(u"Choisissez un pays", u"اختر الدولة"), sampleCountries(),
                     tr2(u"Rechercher", u"بحث"));
        // samplePage holds no TextField, so the first one found after the sheet opens is the
        // sheet's own search field. The zero advance lets the sheet be built first. The text then
        // shows the list as it looks after a query.
        advance(0);
        if (auto* search = f.findChild<TextField*>()) search->setText(tr2(u"ma", u"م"));
    });
    kit("date_picker", [](AppFrame& f) {
        f.navigator().setRoot(samplePage());
        // A fixed day, rather than the current one, keeps the picture identical on every run. It
        // is passed twice, followed by the day sixty days later.
        const QDate day(2026, 12, 14);
        pickDate(f.navigator(), pickerTexts(tr2(u"Date du tournoi", u"تاريخ البطولة")), day, day,
                 day.addDays(60));
    });
    kit("time_picker", [](AppFrame& f) {
        f.navigator().setRoot(samplePage());
        // A fixed time keeps this picture stable in the same way.
        pickTime(f.navigator(), pickerTexts(tr2(u"Heure de début", u"وقت البدء")), QTime(20, 30));
    });
}

}  // namespace vorlen::gallery
