/*
 * Builds the sample widget trees that the gallery entries stage. Each function returns a new
 * widget with no parent, usually a PageBackground with one vertical layout, filled with kit
 * widgets set into particular states. The caller owns the result and normally hands it to the
 * navigator as the root. Visible text goes through tr2 in French and Arabic. Names, tags and
 * numbers are wrapped in isolate or ltrIsolate so they keep their own direction inside text of the
 * other language. sampleCountries feeds the pick-list sheet and dataUrl feeds the picture views.
 * No state is shared: every call builds fresh widgets.
 */
#include "tools/gallery/kit_pages.h"

#include <QBuffer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/choices.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/icons.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/network_picture.h"
#include "app/ui/kit/page_background.h"
#include "app/ui/kit/panel.h"
#include "app/ui/kit/pill.h"
#include "app/ui/kit/progress.h"
#include "app/ui/kit/simple_top_bar.h"
#include "app/ui/kit/text_field.h"
#include "app/ui/layout/table_stage.h"
#include "app/ui/players/player_avatar.h"

namespace vorlen::gallery {

// A secondary screen with a top bar and a little content, to stand under overlays.
QWidget* samplePage() {
    // Zero outer margins let the top bar span the full width. The card gets its 16 px inset from
    // its own row layout further down.
    auto* page = new PageBackground;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto* bell = new IconButton(Icon::notifications);
    // Colours are given as pointers to VorlenTheme members, so they are read from whichever
    // palette is applied. The gallery relies on this when it builds offset shots in one palette
    // and then switches to another.
    bell->setColor(&VorlenTheme::gold);
    column->addWidget(new SimpleTopBar(tr2(u"Paramètres", u"الإعدادات"), bell));
    auto* card = new Panel;
    card->setBorder(&VorlenTheme::outline, 1);
    auto* inside = new QVBoxLayout(card);
    inside->setContentsMargins(16, 14, 16, 14);
    auto* name = new ElidedLabel;
    name->setFont(Fonts::sans(16, 700));
    // The player name is isolated so that its own direction holds after the Arabic label.
    name->setText(tr2(u"Nom du joueur : ", u"اسم اللاعب: ") + isolate(QStringLiteral("Sidi 2026")));
    auto* line = new PlainLabel(
        tr2(u"Parties jouées : 128 · Classement : 1 540", u"المباريات: 128 · التصنيف: 1540"));
    line->setColor(&VorlenTheme::textSecondary);
    line->setFont(Fonts::sans(14));
    inside->addWidget(name);
    inside->addWidget(line);
    column->addSpacing(8);
    auto* margins = new QHBoxLayout;
    margins->setContentsMargins(16, 0, 16, 0);
    margins->addWidget(card);
    column->addLayout(margins);
    // The stretch takes the spare height, keeping the bar and card at the top.
    column->addStretch(1);
    return page;
}

// Every painted part of the kit on one page.
QWidget* kitPage() {
    auto* page = new PageBackground;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    // The panel uses every drawing option at once: a gradient, a border and a shadow.
    auto* panel = new Panel;
    panel->setGradient(&VorlenTheme::surfaceHigh, &VorlenTheme::surface);
    panel->setBorder(&VorlenTheme::outlineStrong, 1);
    panel->setShadow(&VorlenTheme::shadow, 18, {0, 8});
    auto* inside = new QVBoxLayout(panel);
    inside->setContentsMargins(16, 14, 16, 14);
    auto* title = new ElidedLabel;
    title->setFont(Fonts::sans(18, 800));
    // The title is far longer than the panel, in both languages, so the shot shows ElidedLabel
    // cutting it off.
    title->setText(tr2(u"Un titre très long qui ne tient pas sur une seule ligne du panneau",
                       u"عنوان طويل جدًا لا يتّسع له سطر واحد في هذه اللوحة مهما كان عرضها"));
    inside->addWidget(title);
    auto* pills = new QHBoxLayout;
    pills->addWidget(new Pill(QStringLiteral("VIP")));
    auto* count = new Pill(QStringLiteral("+99"));
    // The count pill takes a danger fill with white text. Its border takes the surface colour, so
    // it reads as cut out of what lies beneath.
    count->setColors(&VorlenTheme::danger, QColor(Qt::white));
    count->setBorder(&VorlenTheme::surface, 1.5);
    pills->addWidget(count);
    // ltrIsolate keeps the score reading left to right inside an Arabic row.
    auto* score = new Pill(ltrIsolate(QStringLiteral("3/5")));
    // A ThemeColor built from gold with a second argument fills this pill, while plain gold
    // colours its text.
    score->setColors(ThemeColor(&VorlenTheme::gold, 0.14), &VorlenTheme::gold);
    pills->addWidget(score);
    pills->addStretch(1);
    pills->addWidget(new Spinner(24));
    inside->addLayout(pills);
    column->addWidget(panel);

    // The gold button in its normal, busy, danger and disabled forms, followed by a 4 px
    // indeterminate bar.
    column->addWidget(new GoldButton(tr2(u"Connexion", u"دخول")));
    auto* busy = new GoldButton(tr2(u"Connexion", u"دخول"));
    busy->setBusy(true);
    column->addWidget(busy);
    auto* danger = new GoldButton(tr2(u"Supprimer le compte", u"حذف الحساب"));
    danger->setTone(GoldButton::Tone::Danger);
    column->addWidget(danger);
    auto* off = new GoldButton(tr2(u"Indisponible", u"غير متاح"));
    off->setEnabled(false);
    column->addWidget(off);
    auto* bar = new IndeterminateBar;
    bar->setFixedHeight(4);
    column->addWidget(bar);

    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    // Icons fill a grid ten to a row: icon i goes to row i / 10 and column i % 10. For example, i
    // = 23 lands in row 2, column 3. Each icon whose index is a multiple of three is gold; the
    // rest take the secondary text colour.
    for (int i = 0; i < Icons::kCount; ++i) {
        auto* icon = new IconButton(Icon(i));
        icon->setGlyphSize(22);
        icon->setColor(i % 3 == 0 ? ThemeColor(&VorlenTheme::gold)
                                  : ThemeColor(&VorlenTheme::textSecondary));
        grid->addWidget(icon, i / 10, i % 10);
    }
    column->addLayout(grid);
    column->addStretch(1);
    return page;
}

// What a bottom sheet holds: a heading and a few news items.
QWidget* sheetContent() {
    // A plain QWidget, with no page background of its own, holding a heading and three items.
    auto* sheet = new QWidget;
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(20, 12, 20, 20);
    column->setSpacing(10);
    auto* heading = new PlainLabel(tr2(u"Dernières nouvelles", u"آخر الأخبار"));
    heading->setFont(Fonts::sans(16, 800));
    column->addWidget(heading);
    for (int i = 1; i <= 3; ++i) {
        // The item number is isolated left to right, so it stays after the words in either
        // language.
        auto* title = new PlainLabel(tr2(u"Tournoi du vendredi n° ", u"بطولة الجمعة رقم ") +
                                     ltrIsolate(QString::number(i)));
        title->setFont(Fonts::sans(14, 700));
        auto* body = new PlainLabel(tr2(u"Inscriptions ouvertes jusqu'à 20:30, 16 places.",
                                        u"التسجيل مفتوح حتى 20:30، 16 مقعدًا."));
        // Only the body wraps; the item titles stay on one line.
        body->setWordWrap(true);
        body->setColor(&VorlenTheme::textSecondary);
        body->setFont(Fonts::sans(13.5));
        column->addWidget(title);
        column->addWidget(body);
    }
    return sheet;
}

// The felt of a table on its stage.
QWidget* tableSample() {
    auto* felt = new Panel;
    // A zero radius gives the felt square corners, and TableStage places it.
    felt->setRadius(0);
    felt->setGradient(&VorlenTheme::felt, &VorlenTheme::feltEdge);
    return new TableStage(felt);
}

QWidget* inputsPage() {
    auto* page = new PageBackground;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto* name = new TextField;
    name->setLabel(tr2(u"Nom affiché", u"الاسم الظاهر"));
    name->setMaxLength(16);
    // The name is set after the 16-character limit and is longer than it. The shot shows what the
    // field does with text over its limit.
    name->setText(QStringLiteral("Mohamed Lemine Ould Ahmed"));  // longer than the limit: kept
    column->addWidget(name);
    auto* phone = new TextField(TextField::Kind::Digits);
    phone->setLabel(tr2(u"Numéro de téléphone", u"رقم الهاتف"));
    // The phone field runs left to right in both languages, like the hint written in digits.
    phone->setLeftToRight(true);
    phone->setHint(QStringLiteral("22 12 34 56"));
    // The error is set alongside a hint and no text, so the shot shows the error state on an empty
    // field.
    phone->setError(tr2(u"Numéro invalide", u"رقم غير صالح"));
    column->addWidget(phone);
    auto* password = new TextField(TextField::Kind::Password);
    password->setLabel(tr2(u"Mot de passe", u"كلمة المرور"));
    password->setText(QStringLiteral("secret-2026"));
    column->addWidget(password);
    auto* message = new TextField(TextField::Kind::MultiLine);
    message->setHint(tr2(u"Que s'est-il passé ? (facultatif)", u"ماذا حدث؟ (اختياري)"));
    // The multi-line field gets the same value for both line counts and only a hint.
    message->setLines(3, 3);
    column->addWidget(message);

    auto* chips = new Choices(Choices::Look::Chips);
    chips->setOptions(
        {tr2(u"Tous", u"الكل"), tr2(u"Amis", u"الأصدقاء"), tr2(u"En ligne", u"متصل")});
    // The chips select their second option. The tabs below are left at their default selection.
    chips->setSelected(1);
    column->addWidget(chips);
    auto* tabs = new Choices(Choices::Look::Tabs);
    tabs->setOptions(
        {tr2(u"Semaine", u"الأسبوع"), tr2(u"Mois", u"الشهر"), tr2(u"Toujours", u"الكل")});
    column->addWidget(tabs);

    auto* soundRow = new QHBoxLayout;
    auto* soundLabel = new PlainLabel(tr2(u"Effets sonores", u"المؤثرات الصوتية"));
    soundLabel->setFont(Fonts::sans(15, 600));
    soundRow->addWidget(soundLabel, 1);
    // The two switches sit side by side, one on and one left off.
    auto* sound = new Switch;
    sound->setChecked(true);
    soundRow->addWidget(sound);
    auto* vibrate = new Switch;
    soundRow->addWidget(vibrate);
    column->addLayout(soundRow);

    auto* radios = new Choices(Choices::Look::Radio);
    // The radio labels are each written in their own language rather than through tr2, so they
    // read the same under either locale.
    radios->setOptions({QStringLiteral("العربية"), QStringLiteral("Français")});
    column->addWidget(radios);
    column->addStretch(1);
    return page;
}

QWidget* listPage() {
    auto* page = new PageBackground;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto* list = new ListView;
    // The list makes its own refresh button, which goes into the top bar. The list takes the
    // remaining height.
    column->addWidget(new SimpleTopBar(tr2(u"Amis", u"الأصدقاء"), list->makeRefreshButton()));
    column->addWidget(list, 1);
    struct Friend {
        const char* name;
        const char* tag;
    };
    // The header counts passed to addHeader, 1 and 3, match the sizes of these two arrays.
    const Friend incoming[] = {{"Aïcha", "K7Q2MD"}};
    const Friend friends[] = {{"Sidi Mohamed", "A1B2C3"},
                              {"Mariem Mint Ahmed Salem Ould Cheikh Sidiya", "ZZ9X8Y"},
                              {"سيدي", "M4N5P6"}};
    list->addHeader(tr2(u"Demandes reçues", u"طلبات واردة"), 1);
    auto addRow = [&](const Friend& f, bool withPill) {
        ListRow* row = list->addRow();
        // The avatar shows the first UTF-16 unit of the name. For the one request, that is its
        // first letter, 'A'.
        row->setLeading(new PlayerAvatarWidget({"", QString::fromUtf8(f.name).left(1), 40}));
        row->setTitle(isolate(QString::fromUtf8(f.name)));
        // The tag gets a leading '#' and is isolated left to right.
        row->setSubtitle(ltrIsolate(QStringLiteral("#") + f.tag));
        if (withPill) {
            auto* unread = new Pill(QStringLiteral("3"));
            unread->setColors(&VorlenTheme::danger, QColor(Qt::white));
            row->addTrailing(unread);
        }
    };
    for (const Friend& f : incoming) addRow(f, false);
    list->addHeader(tr2(u"Amis", u"الأصدقاء"), 3);
    // The loop binds references into the array, so comparing addresses picks out exactly its first
    // element. Only that friend gets the unread pill.
    for (const Friend& f : friends) addRow(f, &f == &friends[0]);
    return page;
}

QWidget* statePage(StateView::State state) {
    auto* page = new PageBackground;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new SimpleTopBar(tr2(u"Classement", u"الترتيب")));
    auto* rows = new ListView;
    // The same three rows are built for every state, so the Content state has a list to show.
    for (const char* name : {"Sidi Mohamed", "Mariem", "سيدي"}) {
        ListRow* row = rows->addRow();
        row->setLeading(new PlayerAvatarWidget({"", QString::fromUtf8(name).left(1), 40}));
        row->setTitle(isolate(QString::fromUtf8(name)));
        row->setSubtitle(ltrIsolate(QStringLiteral("1 540")));
    }
    auto* view = new StateView(rows);
    column->addWidget(view, 1);
    // Each of the four states has its case. Error and Empty each bring a message, a retry label
    // and an icon.
    switch (state) {
        case StateView::State::Error:
            view->showError(tr2(u"Impossible de charger le classement", u"تعذّر تحميل الترتيب"),
                            tr2(u"Réessayer", u"إعادة المحاولة"), Icon::errorOutline);
            break;
        case StateView::State::Empty:
            view->showEmpty(tr2(u"Pas encore de classement — jouez en ligne pour y figurer.",
                                u"لا يوجد ترتيب بعد — العب أونلاين لتظهر فيه."),
                            tr2(u"Réessayer", u"إعادة المحاولة"), Icon::leaderboard);
            break;
        case StateView::State::Content:
            view->showContent();
            break;
        case StateView::State::Loading:
            view->showLoading();
            break;
    }
    return page;
}

QWidget* picturesPage() {
    auto* page = new PageBackground;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(16, 16, 16, 16);
    auto* news = new NetworkPictureView;
    news->setFixedSize(280, 120);
    // The host here can never resolve, so no picture can arrive for this view.
    news->setUrl(QUrl(QStringLiteral("https://vorlen.invalid/vorlen/news/1.jpg")));
    row->addWidget(news, 0, Qt::AlignTop);
    // This avatar gets a path in its first field, unlike the avatars elsewhere, which pass an
    // empty one.
    row->addWidget(new PlayerAvatarWidget({"/avatars/none.png", QStringLiteral("S"), 56}), 0,
                   Qt::AlignTop);
    row->addStretch(1);
    return page;
}

std::vector<PickItem> sampleCountries() {
    // Each item pairs a two-letter code, a translated country name and a telephone calling prefix.
    return {{"MR", tr2(u"Mauritanie", u"موريتانيا"), "+222"},
            {"SN", tr2(u"Sénégal", u"السنغال"), "+221"},
            {"ML", tr2(u"Mali", u"مالي"), "+223"},
            {"MA", tr2(u"Maroc", u"المغرب"), "+212"},
            {"DZ", tr2(u"Algérie", u"الجزائر"), "+213"},
            {"FR", tr2(u"France", u"فرنسا"), "+33"},
            {"US", tr2(u"États-Unis", u"الولايات المتحدة"), "+1"}};
}

// Text fields in each of their states; the empty one has the keyboard focus.
QWidget* fieldsPage() {
    auto* page = new PageBackground;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    // The search field is left empty and comes first, so addKitPages focuses it through findChild.
    auto* search = new TextField;
    search->setLabel(tr2(u"Rechercher un joueur", u"ابحث عن لاعب"));
    search->setHint(tr2(u"Nom ou identifiant", u"الاسم أو المعرّف"));
    column->addWidget(search);
    auto* locked = new TextField;
    locked->setLabel(tr2(u"Identifiant", u"المعرّف"));
    locked->setText(ltrIsolate(QStringLiteral("#K7Q2MD")));
    // Disabled with text in it, so the shot shows what a locked field looks like with a value.
    locked->setEnabled(false);
    column->addWidget(locked);
    auto* code = new TextField(TextField::Kind::Digits);
    code->setLabel(tr2(u"Code reçu par SMS", u"الرمز المستلم"));
    code->setLeftToRight(true);
    code->setMaxLength(6);
    // Four digits against a limit of six, with an error that names the expected length.
    code->setText(QStringLiteral("1234"));
    code->setError(tr2(u"Le code a 6 chiffres", u"الرمز من 6 أرقام"));
    column->addWidget(code);
    auto* password = new TextField(TextField::Kind::Password);
    password->setLabel(tr2(u"Mot de passe", u"كلمة المرور"));
    password->setText(QStringLiteral("secret-2026"));
    // The password is shown revealed here, while inputsPage shows the same text hidden.
    password->setRevealed(true);
    column->addWidget(password);
    auto* report = new TextField(TextField::Kind::MultiLine);
    report->setLabel(tr2(u"Signaler", u"إبلاغ"));
    // Two to four lines, filled with a sentence long enough to wrap in both languages.
    report->setLines(2, 4);
    report->setText(tr2(u"Il a quitté la partie trois fois de suite et insulte dans le chat.",
                        u"غادر المباراة ثلاث مرات متتالية ويشتم في الدردشة."));
    column->addWidget(report);
    column->addStretch(1);
    return page;
}

// Buttons in each of their states, switches and chips; the first button has the focus.
QWidget* buttonsPage() {
    auto* page = new PageBackground;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    // This is the first GoldButton on the page, the one the buttons entry gives keyboard focus.
    auto* focused = new GoldButton(tr2(u"Jouer maintenant", u"العب الآن"));
    column->addWidget(focused);
    auto* busy = new GoldButton(tr2(u"Connexion", u"دخول"));
    busy->setBusy(true);
    column->addWidget(busy);
    auto* violet = new GoldButton(tr2(u"Rejoindre le tournoi", u"انضم إلى البطولة"));
    violet->setTone(GoldButton::Tone::Violet);
    column->addWidget(violet);
    auto* price = new GoldButton(tr2(u"Acheter", u"شراء"));
    // The buy button carries a diamond price of 120.
    price->setDiamondPrice(120);
    column->addWidget(price);
    auto* off = new GoldButton(tr2(u"Indisponible", u"غير متاح"));
    off->setEnabled(false);
    column->addWidget(off);
    auto* outline = new OutlineButton(tr2(u"Réessayer", u"إعادة المحاولة"));
    outline->setLeadingIcon(Icon::refresh);
    column->addWidget(outline);
    // The busy and disabled outline buttons share one row.
    auto* outlines = new QHBoxLayout;
    column->addLayout(outlines);
    auto* outlineBusy = new OutlineButton(tr2(u"Inviter", u"ادعُ"));
    outlineBusy->setBusy(true);
    outlines->addWidget(outlineBusy);
    auto* outlineOff = new OutlineButton(tr2(u"Refuser", u"ارفض"));
    outlineOff->setEnabled(false);
    outlines->addWidget(outlineOff);
    auto* links = new QHBoxLayout;
    links->addWidget(new TextButton(tr2(u"Mot de passe oublié ?", u"نسيت كلمة المرور؟")));
    auto* textOff = new TextButton(tr2(u"Renvoyer le code", u"إعادة إرسال الرمز"));
    textOff->setEnabled(false);
    links->addWidget(textOff);
    links->addStretch(1);
    column->addLayout(links);
    auto* switches = new QHBoxLayout;
    auto* on = new Switch;
    on->setChecked(true);
    switches->addWidget(on);
    switches->addWidget(new Switch);
    auto* switchOff = new Switch;
    switchOff->setEnabled(false);
    switches->addWidget(switchOff);
    switches->addStretch(1);
    column->addLayout(switches);
    auto* chips = new Choices(Choices::Look::Chips);
    chips->setOptions({tr2(u"Tous", u"الكل"), tr2(u"Amis", u"الأصدقاء")});
    // The enabled chips select their first option, and the single-chip set beside them is
    // disabled.
    chips->setSelected(0);
    auto* chipsOff = new Choices(Choices::Look::Chips);
    chipsOff->setOptions({tr2(u"Classées", u"مصنّفة")});
    chipsOff->setEnabled(false);
    auto* chipRow = new QHBoxLayout;
    chipRow->addWidget(chips);
    chipRow->addWidget(chipsOff);
    chipRow->addStretch(1);
    column->addLayout(chipRow);
    column->addStretch(1);
    return page;
}

// A picture as PNG bytes in a data address, or bytes that are no picture.
QUrl dataUrl(bool valid) {
    // For `false`, the data address holds bytes that are not PNG data, so decoding fails.
    if (!valid) return QUrl(QStringLiteral("data:image/png;base64,bm90IGEgcGljdHVyZQ=="));
    // The picture matches the 280 x 120 size of the views it fills. The gradient runs from the
    // top-left corner to the bottom-right.
    QImage image(280, 120, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 280, 120);
    sky.setColorAt(0, QColor(0xFF1F8A93));
    sky.setColorAt(1, QColor(0xFFD9AE5A));
    p.fillRect(image.rect(), sky);
    // The painter must end before the image is saved, or painting may still be pending on it.
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    // The buffer writes the PNG straight into `png`, which is then base64-encoded into a data
    // address.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QUrl(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
}

}  // namespace vorlen::gallery
