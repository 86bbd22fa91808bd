#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace vorlen {

// The glyphs the screens use, drawn from the Material icon font.
enum class Icon {
    add,
    addReaction,
    allInclusive,
    arrowBack,
    arrowForward,
    badge,
    block,
    bolt,
    calculate,
    cardGiftcard,
    campaign,
    casino,
    chat,
    chatBubble,
    check,
    checkCircle,
    checklist,
    chevronLeft,
    chevronRight,
    close,
    contentCopy,
    diamond,
    emojiEvents,
    errorOutline,
    expandMore,
    flag,
    gavel,
    group,
    home,
    info,
    language,
    leaderboard,
    liveTv,
    lockReset,
    login,
    logout,
    mail,
    meetingRoom,
    menuBook,
    militaryTech,
    notifications,
    notificationsActive,
    openInNew,
    palette,
    password,
    person,
    personAdd,
    publicGlobe,
    radioChecked,
    radioUnchecked,
    refresh,
    remove,
    send,
    settings,
    shoppingCart,
    sportsEsports,
    star,
    style,
    verified,
    visibility,
    visibilityOff,
    volumeOff,
    volumeUp,
    workspacePremium,
};

// The one way screens draw icons, so the glyph source can change in one place.
namespace Icons {
// The glyph's code point in the icon font.
char32_t codepoint(Icon icon);
// Draws the icon centred in `box`, as large as the box's smaller side.
void paint(QPainter& painter, Icon icon, const QRectF& box, const QColor& color);
// Every icon, for checks and the gallery.
constexpr int kCount = int(Icon::workspacePremium) + 1;
}  // namespace Icons

}  // namespace vorlen
