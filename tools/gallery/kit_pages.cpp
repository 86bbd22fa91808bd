#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/choices.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/network_picture.h"
#include "app/ui/kit/page_background.h"
#include "app/ui/kit/pill.h"
#include "app/ui/kit/state_view.h"
#include "app/ui/kit/text_field.h"
#include "app/ui/layout/simple_top_bar.h"
#include "app/ui/players/player_avatar.h"
#include "tools/gallery/kit_pages.h"

namespace vorlen::gallery {

QWidget* inputsPage() {
    auto* page = new PageBackground;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto* name = new TextField;
    name->setLabel(tr2(u"Nom affiché", u"الاسم الظاهر"));
    name->setMaxLength(16);
    name->setText(QStringLiteral("Mohamed Lemine Ould Ahmed"));  // longer than the limit: kept
    column->addWidget(name);
    auto* phone = new TextField(TextField::Kind::Digits);
    phone->setLabel(tr2(u"Numéro de téléphone", u"رقم الهاتف"));
    phone->setLeftToRight(true);
    phone->setHint(QStringLiteral("22 12 34 56"));
    phone->setError(tr2(u"Numéro invalide", u"رقم غير صالح"));
    column->addWidget(phone);
    auto* password = new TextField(TextField::Kind::Password);
    password->setLabel(tr2(u"Mot de passe", u"كلمة المرور"));
    password->setText(QStringLiteral("secret-2026"));
    column->addWidget(password);
    auto* message = new TextField(TextField::Kind::MultiLine);
    message->setHint(tr2(u"Que s'est-il passé ? (facultatif)", u"ماذا حدث؟ (اختياري)"));
    message->setLines(3, 3);
    column->addWidget(message);

    auto* chips = new Choices(Choices::Look::Chips);
    chips->setOptions(
        {tr2(u"Tous", u"الكل"), tr2(u"Amis", u"الأصدقاء"), tr2(u"En ligne", u"متصل")});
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
    auto* sound = new Switch;
    sound->setChecked(true);
    soundRow->addWidget(sound);
    auto* vibrate = new Switch;
    soundRow->addWidget(vibrate);
    column->addLayout(soundRow);

    auto* radios = new Choices(Choices::Look::Radio);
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
    column->addWidget(new SimpleTopBar(tr2(u"Amis", u"الأصدقاء"), list->makeRefreshButton()));
    column->addWidget(list, 1);
    struct Friend {
        const char* name;
        const char* tag;
    };
    const Friend incoming[] = {{"Aïcha", "K7Q2MD"}};
    const Friend friends[] = {{"Sidi Mohamed", "A1B2C3"},
                              {"Mariem Mint Ahmed Salem Ould Cheikh Sidiya", "ZZ9X8Y"},
                              {"سيدي", "M4N5P6"}};
    list->addHeader(tr2(u"Demandes reçues", u"طلبات واردة"), 1);
    auto addRow = [&](const Friend& f, bool withPill) {
        ListRow* row = list->addRow();
        row->setLeading(new PlayerAvatarWidget({"", QString::fromUtf8(f.name).left(1), 40}));
        row->setTitle(isolate(QString::fromUtf8(f.name)));
        row->setSubtitle(ltrIsolate(QStringLiteral("#") + f.tag));
        if (withPill) {
            auto* unread = new Pill(QStringLiteral("3"));
            unread->setColors(&VorlenTheme::danger, QColor(Qt::white));
            row->addTrailing(unread);
        }
    };
    for (const Friend& f : incoming) addRow(f, false);
    list->addHeader(tr2(u"Amis", u"الأصدقاء"), 3);
    for (const Friend& f : friends) addRow(f, &f == &friends[0]);
    return page;
}

QWidget* statePage(StateView::State state) {
    auto* page = new PageBackground;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new SimpleTopBar(tr2(u"Classement", u"الترتيب")));
    auto* view = new StateView(new QWidget);
    column->addWidget(view, 1);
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
        default:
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
    news->setUrl(QUrl(QStringLiteral("https://vorlen.invalid/vorlen/news/1.jpg")));
    row->addWidget(news, 0, Qt::AlignTop);
    row->addWidget(new PlayerAvatarWidget({"/avatars/none.png", QStringLiteral("S"), 56}), 0,
                   Qt::AlignTop);
    row->addStretch(1);
    return page;
}

std::vector<PickItem> sampleCountries() {
    return {{"MR", tr2(u"Mauritanie", u"موريتانيا"), "+222"},
            {"SN", tr2(u"Sénégal", u"السنغال"), "+221"},
            {"ML", tr2(u"Mali", u"مالي"), "+223"},
            {"MA", tr2(u"Maroc", u"المغرب"), "+212"},
            {"DZ", tr2(u"Algérie", u"الجزائر"), "+213"},
            {"FR", tr2(u"France", u"فرنسا"), "+33"},
            {"US", tr2(u"États-Unis", u"الولايات المتحدة"), "+1"}};
}

}  // namespace vorlen::gallery
