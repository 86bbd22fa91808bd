/*
 * Builds the sheet that asks which friend takes a seat. FriendPickerPanel shows a title naming the
 * seat's role, the note from noteFor when there is one, and a ListView with online friends first
 * and offline ones after a quiet heading. A row click emits picked with the friend's index in the
 * list passed in, not the row's position. pickFriendForSeat closes the navigator sheet with that
 * index and maps it back to the FriendPlayer; it answers nothing when the sheet closes without an
 * answer or the index is out of range.
 */
#include "app/ui/online/friend_picker.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/icon_glyph.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/online/online_texts.h"
#include "app/ui/online/sheet_heading.h"
#include "app/ui/players/player_avatar.h"

namespace vorlen {
namespace {

// Builds one row and returns it so the caller can connect its click. An online friend gets a
// success-coloured ring and a gold send glyph; an offline friend gets a surfaceHigh ring and a
// muted glyph.
ListRow* friendRow(ListView* list, const FriendPlayer& player) {
    const AppLocalizations& l10n = AppText::current();
    // The initial is taken from the shown name, so a friend without a display name gets the
    // fallback's initial.
    const QString name = OnlineTexts::nameOr(l10n, player.displayName);
    auto* row = list->addRow();
    PlayerAvatarSpec spec;
    spec.avatarUrl = player.avatarUrl;
    spec.fallback = PlayerAvatar::initialOf(name, l10n);
    spec.size = 40;
    spec.ringColor =
        player.online ? VorlenTheme::of(list).success : VorlenTheme::of(list).surfaceHigh;
    row->setLeading(new PlayerAvatarWidget(spec));
    row->setTitle(name);
    row->setSubtitle(player.online
                         ? tr2(u"En ligne", u"متصل")
                         : tr2(u"Hors ligne — recevra une notification", u"غير متصل — يصله إشعار"));
    row->addTrailing(new IconGlyph(
        Icon::send, 18,
        player.online ? ThemeColor(&VorlenTheme::gold) : ThemeColor(&VorlenTheme::textMuted)));
    return row;
}

// Over the friends who are not online: a quiet line, lighter than a list's section header.
QWidget* offlineHeading() {
    auto* heading = new PlainLabel(tr2(u"Hors ligne", u"غير متّصلين"));
    heading->setObjectName(QStringLiteral("online.friendPickerOffline"));
    heading->setFont(Fonts::sans(12));
    heading->setColor(&VorlenTheme::textMuted);
    // With the list's spacing: 10 above the heading.
    heading->setContentsMargins(4, 2, 4, 0);
    return heading;
}

}  // namespace

// There are three cases: an empty list gives the add-a-friend note, a list where nobody is online
// gives the note that an invite still notifies, and any online friend gives an empty string, so
// the constructor adds no paragraph.
QString FriendPickerPanel::noteFor(const QList<FriendPlayer>& friends) {
    if (friends.isEmpty()) {
        return tr2(u"Aucun ami pour l'instant. Ajoutez le vôtre avec son code depuis l'écran Amis.",
                   u"لا أصدقاء بعد. أضِف صاحبك برمزه من شاشة الأصدقاء.");
    }
    const bool anyOnline =
        std::any_of(friends.begin(), friends.end(), [](const FriendPlayer& f) { return f.online; });
    if (!anyOnline) {
        return tr2(u"Aucun ami en ligne — invitez-le quand même, il recevra une notification.",
                   u"لا صديق متّصلٌ الآن — ادعُه على أيّ حال، يصله إشعارٌ على هاتفه.");
    }
    return {};
}

FriendPickerPanel::FriendPickerPanel(const QList<FriendPlayer>& friends, const QString& role,
                                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("online.friendPicker"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(0);
    auto* title = new PlainLabel(tr2(u"Qui prend cette place (%1) ?", u"من يجلس %1؟").arg(role));
    title->setObjectName(QStringLiteral("online.friendPickerTitle"));
    title->setWordWrap(true);
    column->addLayout(sheetHeading(Icon::personAdd, 22, 8, title, 17));
    column->addSpacing(12);
    if (const QString note = noteFor(friends); !note.isEmpty()) {
        auto* text = new Paragraph;
        text->setObjectName(QStringLiteral("online.friendPickerNote"));
        text->setText(note);
        text->setColor(&VorlenTheme::textSecondary);
        text->setFont(Fonts::sans(13));
        column->addWidget(text);
        column->addSpacing(8);
    }
    auto* list = new ListView;
    QList<int> online;
    QList<int> offline;
    // Indices keep their order within each group: [A offline, B online, C offline] gives online
    // [1] and offline [0, 2], so the rows read B, heading, A, C.
    for (int i = 0; i < friends.size(); ++i) (friends[i].online ? online : offline).push_back(i);
    auto add = [&](int i) {
        // The row shows the friend at its sorted place, but the signal carries i, the index into
        // the list passed in.
        connect(friendRow(list, friends[i]), &ListRow::clicked, this,
                [this, i] { Q_EMIT picked(i); });
    };
    for (int i : online) add(i);
    // The heading appears only when both groups have members.
    if (!online.isEmpty() && !offline.isEmpty()) list->addItem(offlineHeading());
    for (int i : offline) add(i);
    column->addWidget(list, 1);
}

QCoro::Task<std::optional<FriendPlayer>> pickFriendForSeat(Navigator& navigator,
                                                           QList<FriendPlayer> friends,
                                                           QString role) {
    // The panel has no parent; the navigator's sheet holds it while it is shown.
    auto* panel = new FriendPickerPanel(friends, role);
    QObject::connect(panel, &FriendPickerPanel::picked, panel,
                     [&navigator, panel](int i) { navigator.close(panel, i); });
    OverlayStyle style = Navigator::sheetStyle();
    style.fill = &VorlenTheme::backgroundBottom;
    const QVariant answer = co_await navigator.showSheet(panel, style);
    // An invalid answer means the sheet was closed without a pick.
    if (!answer.isValid()) co_return std::nullopt;
    const int index = answer.toInt();
    // The coroutine keeps its own copy of friends, and the index is checked against that copy
    // before use.
    if (index < 0 || index >= friends.size()) co_return std::nullopt;
    co_return friends[index];
}

}  // namespace vorlen
