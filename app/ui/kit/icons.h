#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace vorlen {

// The glyphs the screens use, drawn from the Material icon font.
enum class Icon {
    accountCircle,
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
    cancel,
    chatBubble,
    chatBubbleOutline,
    check,
    checkCircle,
    checklist,
    chevronLeft,
    chevronRight,
    close,
    cloudOff,
    contentCopy,
    deleteForever,
    deleteOutline,
    diamond,
    emojiEvents,
    errorOutline,
    expandMore,
    flag,
    gavel,
    gift,
    group,
    groupAdd,
    home,
    hourglass,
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
    moreVert,
    notifications,
    notificationsActive,
    notificationsNone,
    openInNew,
    palette,
    password,
    person,
    personOutline,
    personAdd,
    personCheck,
    personRemove,
    photoCamera,
    photoLibrary,
    playCircle,
    publicGlobe,
    radioChecked,
    radioUnchecked,
    refresh,
    remove,
    send,
    schedule,
    settings,
    shoppingCart,
    sportsEsports,
    star,
    style,
    tableRestaurant,
    verified,
    visibility,
    visibilityOff,
    volumeOff,
    volumeUp,
    warning,
    wifiOff,
    workspacePremium,
};

// The one way screens draw icons, so the glyph source can change in one place.
namespace Icons {
// The glyph's code point in the icon font.
char32_t codepoint(Icon icon);
// Draws the icon centred in `box`, as large as the box's smaller side.
void paint(QPainter& painter, Icon icon, const QRectF& box, const QColor& color);
// The same for a code point of the icon font that the set does not name.
void paint(QPainter& painter, char32_t code, const QRectF& box, const QColor& color);
// Every icon, for checks and the gallery.
constexpr int kCount = int(Icon::workspacePremium) + 1;
}  // namespace Icons

}  // namespace vorlen
