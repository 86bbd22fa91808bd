/*
 * Maps each Icon value to a code point of the Material icon font and draws that code point as one
 * centred text glyph. The Icon overload of paint only looks up the code point and calls the
 * code-point overload, which does all the drawing. That keeps font choice, sizing and direction in
 * one function.
 */
#include "app/ui/kit/icons.h"

#include <QPainter>

#include "app/ui/kit/fonts.h"

namespace vorlen {

// The cases are not in enum order, so a new enumerator needs its own case here. Icon::gift and
// Icon::cardGiftcard return the same code point.
char32_t Icons::codepoint(Icon icon) {
    switch (icon) {
        case Icon::cancel:
            return 0xe5c9;
        case Icon::chatBubbleOutline:
            return 0xe0cb;
        case Icon::gift:
            return 0xe8f6;
        case Icon::groupAdd:
            return 0xe7f0;
        case Icon::moreVert:
            return 0xe5d4;
        case Icon::notificationsNone:
            return 0xe7f5;
        case Icon::personOutline:
            return 0xe7ff;
        case Icon::personRemove:
            return 0xef66;
        case Icon::tableRestaurant:
            return 0xeac6;
        case Icon::accountCircle:
            return 0xe853;
        case Icon::add:
            return 0xe145;
        case Icon::addReaction:
            return 0xe1d3;
        case Icon::allInclusive:
            return 0xeb3d;
        case Icon::arrowBack:
            return 0xe5c4;
        case Icon::arrowForward:
            return 0xe5c8;
        case Icon::badge:
            return 0xea67;
        case Icon::block:
            return 0xe14b;
        case Icon::bolt:
            return 0xea0b;
        case Icon::calculate:
            return 0xea5f;
        case Icon::cardGiftcard:
            // The same code point as Icon::gift.
            return 0xe8f6;
        case Icon::campaign:
            return 0xef49;
        case Icon::casino:
            return 0xeb40;
        case Icon::chat:
            return 0xe0b7;
        case Icon::chatBubble:
            return 0xe0ca;
        case Icon::check:
            return 0xe5ca;
        case Icon::checkCircle:
            return 0xe86c;
        case Icon::checklist:
            return 0xe6b1;
        case Icon::chevronLeft:
            return 0xe5cb;
        case Icon::chevronRight:
            return 0xe5cc;
        case Icon::close:
            return 0xe5cd;
        case Icon::cloudOff:
            return 0xe2c1;
        case Icon::contentCopy:
            return 0xe14d;
        case Icon::deleteForever:
            return 0xe92b;
        case Icon::deleteOutline:
            return 0xe92e;
        case Icon::diamond:
            return 0xead5;
        case Icon::emojiEvents:
            return 0xea23;
        case Icon::errorOutline:
            return 0xe001;
        case Icon::expandMore:
            return 0xe5cf;
        case Icon::flag:
            return 0xe153;
        case Icon::gavel:
            return 0xe90e;
        case Icon::group:
            return 0xe7ef;
        case Icon::home:
            return 0xe88a;
        case Icon::hourglass:
            return 0xe88b;
        case Icon::info:
            return 0xe88e;
        case Icon::language:
            return 0xe894;
        case Icon::leaderboard:
            return 0xf20c;
        case Icon::liveTv:
            return 0xe639;
        case Icon::lockReset:
            return 0xeade;
        case Icon::login:
            return 0xea77;
        case Icon::logout:
            return 0xe9ba;
        case Icon::mail:
            return 0xe158;
        case Icon::meetingRoom:
            return 0xeb4f;
        case Icon::menuBook:
            return 0xea19;
        case Icon::militaryTech:
            return 0xea3f;
        case Icon::notifications:
            return 0xe7f4;
        case Icon::notificationsActive:
            return 0xe7f7;
        case Icon::openInNew:
            return 0xe89e;
        case Icon::palette:
            return 0xe40a;
        case Icon::password:
            return 0xf042;
        case Icon::person:
            return 0xe7fd;
        case Icon::personAdd:
            return 0xe7fe;
        case Icon::personCheck:
            return 0xe174;
        case Icon::photoCamera:
            return 0xe412;
        case Icon::photoLibrary:
            return 0xe413;
        case Icon::playCircle:
            return 0xe038;
        case Icon::publicGlobe:
            return 0xe80b;
        case Icon::radioChecked:
            return 0xe837;
        case Icon::radioUnchecked:
            return 0xe836;
        case Icon::refresh:
            return 0xe5d5;
        case Icon::remove:
            return 0xe15b;
        case Icon::send:
            return 0xe163;
        case Icon::schedule:
            return 0xe8b5;
        case Icon::settings:
            return 0xe8b8;
        case Icon::shoppingCart:
            return 0xe8cc;
        case Icon::sportsEsports:
            return 0xea28;
        case Icon::star:
            return 0xe838;
        case Icon::style:
            return 0xe41d;
        case Icon::verified:
            return 0xef76;
        case Icon::visibility:
            return 0xe8f4;
        case Icon::visibilityOff:
            return 0xe8f5;
        case Icon::volumeOff:
            return 0xe04f;
        case Icon::volumeUp:
            return 0xe050;
        case Icon::warning:
            return 0xe002;
        case Icon::wifiOff:
            return 0xe648;
        case Icon::workspacePremium:
            return 0xe7af;
    }
    // Reached only by a value no case matches, such as an integer cast into Icon; the caller then
    // gets 0.
    return 0;
}

void Icons::paint(QPainter& painter, Icon icon, const QRectF& box, const QColor& color) {
    // The named icon is drawn exactly like a raw code point of the icon font.
    paint(painter, codepoint(icon), box, color);
}

void Icons::paint(QPainter& painter, char32_t code, const QRectF& box, const QColor& color) {
    // The glyph's pixel size is the box's smaller side, so a 24×32 box gets a 24-pixel glyph
    // centred in it. An empty or inverted box draws nothing.
    const qreal side = qMin(box.width(), box.height());
    if (side <= 0) return;
    // save and restore keep the icon font, pen and direction from leaking into the caller's
    // painter.
    painter.save();
    painter.setFont(Fonts::icons(side));
    painter.setPen(color);
    // Glyphs are not mirrored: callers pick the direction they need.
    painter.setLayoutDirection(Qt::LeftToRight);
    // fromUcs4 with one char32_t yields one character, or a surrogate pair for a code point above
    // 0xFFFF.
    painter.drawText(box, Qt::AlignCenter, QString::fromUcs4(&code, 1));
    painter.restore();
}

}  // namespace vorlen
