/*
 * Builds the sheets of the tournaments page and runs them as coroutines on a Navigator.
 * pickPartnerSheet lists friends and resolves to the picked player's id, or to nullopt when the
 * sheet's result is not valid. CreateEventSheet collects a new event's name, fee, size and start.
 * Its start button chains a date picker and a time picker. openCreateEventSheet shows the sheet
 * and resolves to the form's values only when the create button closed it. Texts are chosen by the
 * current language when each sheet is built.
 */
#include "app/ui/competition/tournament_sheets.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/core/spawn.h"
#include "app/l10n/app_localizations.h"
#include "app/ui/competition/tournament_parts.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/choices.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/pickers.h"
#include "app/ui/kit/still_shown.h"
#include "app/ui/kit/text_field.h"
#include "app/ui/players/player_avatar.h"

namespace vorlen {

namespace {

// 604800 seconds is seven days; the date picker's last selectable day is that far from now.
constexpr qint64 kLatestStartSeconds = 604800;

// Takes the Navigator's standard sheet style and changes only the fill and the corner radius.
OverlayStyle sheetOf(qreal radius) {
    OverlayStyle style = Navigator::sheetStyle();
    style.fill = &VorlenTheme::surface;
    style.radius = radius;
    return style;
}

// Both pickers share the back and confirm labels; only their titles differ.
PickerText pickerText(QStringView titleFr, QStringView titleAr) {
    return {tr2(titleFr, titleAr), tr2(u"Retour", u"تراجُع"), tr2(u"Valider", u"تأكيد")};
}

}  // namespace

QCoro::Task<std::optional<QString>> pickPartnerSheet(Navigator& navigator,
                                                     QList<FriendPlayer> friends) {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("partner.sheet"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 18, 16, 16);
    column->setSpacing(6);
    // With no friends, the sheet shows only a note, and no row can close it with an id.
    if (friends.isEmpty()) {
        PlainLabel* none =
            makeText(tr2(u"Aucun ami — ajoutez-les depuis l'écran Amis avec leur code.",
                         u"لا أصدقاءَ بعد — أضفهم من شاشة الأصدقاء برمزهم."),
                     14, 500, &VorlenTheme::textSecondary);
        none->setObjectName(QStringLiteral("partner.none"));
        column->addWidget(none);
    } else {
        column->addWidget(makeText(tr2(u"Invitez un partenaire — il paie sa mise en acceptant",
                                       u"ادعُ شريكًا — يدفع رسمَه عند قبوله"),
                                   15, 800, &VorlenTheme::textPrimary));
        for (const FriendPlayer& player : friends) {
            auto* row = new ListRow;
            row->setObjectName(QStringLiteral("partner.row"));
            // The id is also kept as a property of the row.
            row->setProperty("playerId", player.id);
            const QString initial = PlayerAvatar::initialOf(player.displayName, AppText::current());
            row->setLeading(
                new PlayerAvatarWidget({player.avatarUrl, initial, 38, std::nullopt, 1.2}));
            row->setTitle(player.displayName);
            // The id is copied into the lambda, so a click closes the sheet with that player's id
            // as its result.
            const QString id = player.id;
            QObject::connect(row, &QAbstractButton::clicked, panel,
                             [panel, id] { Navigator::of(panel).close(panel, id); });
            column->addWidget(row);
        }
    }
    const OverlayStyle style = sheetOf(18);
    // Suspends until the sheet closes; a close from a row gives a QVariant holding the id.
    const QVariant picked = co_await navigator.showSheet(panel, style);
    // An invalid result means no row was picked.
    if (!picked.isValid()) co_return std::nullopt;
    co_return picked.toString();
}

qint64 feeFromText(const QString& text) {
    bool ok = false;
    // The text is trimmed and then parsed in base 10. Any text that fails to parse gives 0: " 120
    // " gives 120, while "12a", an empty text or a number too large for qint64 give 0.
    const qint64 fee = text.trimmed().toLongLong(&ok, 10);
    return ok ? fee : 0;
}

QString startButtonText(const QDateTime& start) {
    const QDate day = start.date();
    // Day and month appear as plain numbers without leading zeros, and the time as zero-padded
    // 24-hour HH:mm.
    return tr2(u"Date : %1/%2 · %3", u"الموعد: %1/%2 · %3")
        .arg(QString::number(day.day()), QString::number(day.month()),
             start.time().toString(QStringLiteral("HH:mm")));
}

CreateEventSheet::CreateEventSheet(QDateTime now, QWidget* parent)
    : QWidget(parent),
      _startsAt(now.addSecs(3600)),
      _title(new TextField),
      _fee(new TextField),
      _size(new Choices(Choices::Look::Chips)),
      _start(tournamentButton({}, Icon::schedule, &VorlenTheme::goldLight)),
      _create(new GoldButton) {
    setObjectName(QStringLiteral("event.sheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 18, 16, 16);
    column->setSpacing(10);
    column->addWidget(
        makeText(tr2(u"Nouveau tournoi", u"مسابقة جديدة"), 17, 800, &VorlenTheme::textPrimary));
    _title->setLabel(tr2(u"Nom du tournoi", u"اسم المسابقة"));
    _title->setMaxLength(30);
    column->addWidget(_title);
    _fee->setLabel(tr2(u"Mise d'entrée (10–500 💎)", u"رسم الدخول (10–500 💎)"));
    _fee->setText(QStringLiteral("50"));
    // A numeric keyboard where there is one; any text is still taken.
    _fee->editor()->setInputMethodHints(Qt::ImhDigitsOnly);
    column->addWidget(_fee);

    auto* sizeRow = new QHBoxLayout;
    sizeRow->setSpacing(10);
    sizeRow->addWidget(
        makeText(tr2(u"Taille :", u"الحجم:"), 14, 600, &VorlenTheme::textSecondary, false));
    // Option 0 is 8 teams and option 1 is 16; values() turns the index back into a size.
    _size->setOptions(
        {tr2(u"%1 équipes", u"%1 فرق").arg(8), tr2(u"%1 équipes", u"%1 فرق").arg(16)});
    sizeRow->addWidget(_size);
    sizeRow->addStretch(1);
    column->addLayout(sizeRow);

    _start->setText(startButtonText(_startsAt));
    // pickStart runs as a separate task, so the click handler returns at once.
    connect(_start, &QAbstractButton::clicked, this, [this] { spawn(pickStart(), "event start"); });
    column->addWidget(_start);

    column->addWidget(makeText(
        tr2(u"La création (50💎) n'est pas remboursée. Les mises des participants forment la "
            u"cagnotte des gagnants (la maison prélève 20 %) — l'organisateur n'en reçoit rien ; "
            u"le tournoi porte votre nom.",
            u"رسم الإنشاء 50💎 غير مستردّ. رسوم المشاركين صندوقُ الفائزين (البيت يقتطع 20%) — لا "
            u"نصيبَ للمنشئ منها؛ المسابقة باسمك."),
        11.5, 400, &VorlenTheme::textMuted));
    _create->setText(tr2(u"Créer le tournoi — 50💎", u"أنشئ المسابقة — 50💎"));
    _create->setObjectName(QStringLiteral("event.sheet.create"));
    _create->setMinimumHeight(46);
    _create->setMainAction(true);
    column->addWidget(_create);
}

NewEvent CreateEventSheet::values() const {
    // The title is trimmed and the fee goes through feeFromText. Selection 1 gives 16 teams, and
    // any other selection, including none, gives 8.
    return {_title->text().trimmed(), feeFromText(_fee->text()), _size->selected() == 1 ? 16 : 8,
            _startsAt};
}

void CreateEventSheet::setStart(QDateTime start) {
    // Updates the stored start and the button text together, so the two always agree.
    _startsAt = std::move(start);
    _start->setText(startButtonText(_startsAt));
}

QCoro::Task<> CreateEventSheet::pickStart() {
    // shown is tested after each await; when it is false, the coroutine stops before it touches
    // the sheet.
    const StillShown shown(this);
    Navigator& navigator = Navigator::of(this);
    const QDateTime now = QDateTime::currentDateTime();
    // Arguments named first: a temporary inside co_await is destroyed twice by GCC 12.
    PickerText dateText = pickerText(u"Date du tournoi", u"تاريخ المسابقة");
    const std::optional<QDate> day =
        co_await pickDate(navigator, std::move(dateText), _startsAt.date(), now.date(),
                          now.addSecs(kLatestStartSeconds).date());
    if (!day || !shown) co_return;
    PickerText timeText = pickerText(u"Heure de début", u"وقت البدء");
    const std::optional<QTime> time =
        co_await pickTime(navigator, std::move(timeText), _startsAt.time(), 1);
    // Both pickers must return a value; a missing date or time leaves the start unchanged.
    if (!time || !shown) co_return;
    // Seconds are dropped; only the hour and minute are kept.
    setStart(QDateTime(*day, QTime(time->hour(), time->minute())));
}

QCoro::Task<std::optional<NewEvent>> openCreateEventSheet(Navigator& navigator) {
    auto* sheet = new CreateEventSheet(QDateTime::currentDateTime());
    // The result lives in a shared_ptr held by both the click handler and this coroutine, so it
    // stays valid whichever one ends first.
    auto chosen = std::make_shared<std::optional<NewEvent>>();
    QObject::connect(sheet->createButton(), &QAbstractButton::clicked, sheet, [sheet, chosen] {
        *chosen = sheet->values();
        Navigator::of(sheet).close(sheet, true);
    });
    OverlayStyle style = sheetOf(16);
    // A fraction of 1 lets the sheet use the full height of the view.
    style.maxHeightFraction = 1;
    const QVariant result = co_await navigator.showSheet(sheet, style);
    // Only a close with true counts; any other result returns nullopt.
    if (!result.toBool()) co_return std::nullopt;
    co_return *chosen;
}

}  // namespace vorlen
