/*
 * Lays out and paints the end-of-round panel over the table. build turns the round result into a
 * vertical list of parts, each with a name, a height and a paint closure; gaps are unnamed parts
 * with no closure. layout sizes the panel from the table, the screen height and a rect to keep
 * clear, rebuilds the parts and clamps the scroll. paint fills a scrim and blits a cached bitmap
 * of the panel, remade when theme, scroll or pixel ratio change and cleared by layout. Button
 * rects are kept in content coordinates and mapped by toTable, so painting and hitTest agree.
 */
#include "app/ui/table/result_panel.h"

#include <QPainter>

#include <algorithm>

#include "app/l10n/app_localizations.h"
#include "app/l10n/fixed_localizations.h"
#include "app/l10n/labels.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/icons.h"
#include "app/ui/kit/paint.h"
#include "app/ui/paint/piece_paint.h"
#include "app/ui/players/rank_badge.h"
#include "app/ui/table/match_summary.h"

namespace vorlen {

namespace {

// Panel inset within the table: kSide on both sides, kTop above and, in layout, also kept free
// above the table's bottom.
constexpr double kTop = 24, kSide = 32;
// Between the panel and a chip laid over the table above it.
constexpr double kBelowChip = 8;
constexpr double kPanelPadX = 18, kPanelPadY = 18;
constexpr double kRadius = 20;
constexpr double kButtonHeight = 44, kButtonPadX = 20, kButtonGap = 12;
// Cap on panel height as a share of the screen: a 800 px screen allows at most 624.
constexpr double kMaxHeightShare = 0.78;

QFont buttonFont() {
    return Fonts::sans(15, 800);
}

// Numbers, signs and digits read left to right in both languages.
void drawNumber(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
                const QColor& color) {
    p.save();
    p.setLayoutDirection(Qt::LeftToRight);
    PiecePaint::drawLine(p, box, text, font, color);
    p.restore();
}

// Measured width plus one pixel; every width handed to centredRow goes through this.
double widthOf(const QFont& font, const QString& text) {
    return PiecePaint::textWidth(font, text) + 1;
}

}  // namespace

ResultPanel::ResultPanel(ResultPanelInput input) : _input(std::move(input)) {}

// Only a win by team0 or team1 counts; a tiebreak or no winner leaves the match undecided.
bool ResultPanel::decided(const RoundResult& result) {
    return result.matchWinner == MatchWinner::team0 || result.matchWinner == MatchWinner::team1;
}

// Checks run in order: an akwins tie wins over everything, then a spectator of a decided match,
// then the winner.
QString ResultPanel::title(const RoundResult& result, const AppLocalizations& l10n,
                           bool spectating) {
    if (result.akwinsTie) {
        return tr2(l10n, u"Règle ouverte : égalité sur la Coinche (rare — sans arbitrage)",
                   u"قاعدة مفتوحة: تعادل الأكوينس (نادر — لا حسم)");
    }
    // "Vous" would name the bottom seat's team to somebody who plays in neither.
    if (spectating && decided(result)) {
        return tr2(l10n, u"Partie terminée", u"انتهت المباراة");
    }
    if (result.matchWinner == MatchWinner::team0) {
        return tr2(l10n, u"Vous avez gagné la partie !", u"فزتم بالمباراة!");
    }
    if (result.matchWinner == MatchWinner::team1) {
        return tr2(l10n, u"L'adversaire a gagné la partie", u"فاز الخصم بالمباراة");
    }
    if (result.matchWinner == MatchWinner::tiebreak) {
        return tr2(l10n, u"Égalité — manche décisive", u"تعادل — جولة فاصلة");
    }
    return tr2(l10n, u"Manche terminée", u"انتهت الجولة");
}

std::optional<QString> ResultPanel::reasonLine(const RoundResult& result,
                                               const AppLocalizations& l10n, bool spectating) {
    if (result.akwinsTie) return std::nullopt;
    // Only players get the fouja line, "yours" when us is positive; spectators fall through to the
    // reason label with the round value.
    if (result.reason == "fouja" && !spectating) {
        return result.us > 0 ? tr2(l10n, u"Fouja — les points du contrat sont à vous",
                                   u"فوجة — لكم نقاط الضمانة")
                             : tr2(l10n, u"Fouja — les points du contrat vont à l'adversaire",
                                   u"فوجة — للخصم نقاط الضمانة");
    }
    return tr2(l10n, u"%1 · Valeur de la manche %2", u"%1 · قيمة الجولة %2")
        .arg(Labels::reason(l10n, result.reason), QString::number(result.value));
}

QString ResultPanel::signedNumber(int value) {
    // 0 gives "+0" and -25 gives "−25" with the U+2212 minus sign.
    if (value >= 0) return QStringLiteral("+") + QString::number(value);
    // The magnitude of INT_MIN does not fit an int.
    return QChar(0x2212) + QString::number(-static_cast<qint64>(value));
}

// A gap has no name and no paint closure: partNames skips it and paintPicture only advances by its
// height.
void ResultPanel::addGap(double height) {
    _parts.push_back({QString(), height, nullptr});
}

void ResultPanel::build(double width, const AppLocalizations& l10n) {
    // Clearing the button rects keeps an undecided rebuild, which returns before the buttons, from
    // keeping last build's rects.
    _parts.clear();
    _menu = _newMatch = QRectF();
    const RoundResult& r = _input.result;
    // Copied so the closures keep the direction this build was made for.
    const Qt::LayoutDirection dir = _direction;

    const QString titleText = title(r, l10n, _input.spectating);
    const QFont titleFont = Fonts::sans(20, 800);
    // drawWrapped with a null painter only measures the wrapped height at this width.
    _parts.push_back(
        {"title",
         PiecePaint::drawWrapped(nullptr, {}, width, titleText, titleFont, {}, Qt::AlignHCenter),
         [=](QPainter& p, const QRectF& box, const VorlenTheme& theme) {
             PiecePaint::drawWrapped(&p, box.topLeft(), box.width(), titleText, titleFont,
                                     theme.ivory, Qt::AlignHCenter);
         }});

    const QString us = tr2(l10n, u"Nous", u"نحن");
    const QString them = tr2(l10n, u"Eux", u"هم");
    // The reason line and the points row appear only when reasonLine gives text, so not on an
    // akwins tie.
    if (const auto reason = reasonLine(r, l10n, _input.spectating)) {
        const QFont reasonFont = Fonts::sans(13);
        addGap(6);
        _parts.push_back(
            {"reason",
             PiecePaint::drawWrapped(nullptr, {}, width, *reason, reasonFont, {}, Qt::AlignHCenter),
             [=](QPainter& p, const QRectF& box, const VorlenTheme& theme) {
                 PiecePaint::drawWrapped(&p, box.topLeft(), box.width(), *reason, reasonFont,
                                         theme.sage, Qt::AlignHCenter);
             }});
        // Two point blocks spread evenly: label above "+points".
        const QFont labelFont = Fonts::sans(13, 600);
        const QFont pointsFont = Fonts::sans(30, 800);
        const double labelHeight = PiecePaint::lineHeight(labelFont);
        addGap(8);
        _parts.push_back(
            {"points", labelHeight + PiecePaint::lineHeight(pointsFont),
             [=](QPainter& p, const QRectF& box, const VorlenTheme& theme) {
                 // The row is split in thirds with centres at one and two thirds: at width 300,
                 // left to right puts "us" at 100 and "them" at 200; right to left puts "us" at
                 // 200 and "them" at 100.
                 const double slot = box.width() / 3;
                 const QString values[] = {signedNumber(r.us), signedNumber(r.them)};
                 const QString labels[] = {us, them};
                 const QColor colors[] = {theme.gold, theme.textSecondary};
                 for (int i = 0; i < 2; ++i) {
                     const double centre = dir == Qt::LeftToRight ? box.left() + slot * (i + 1)
                                                                  : box.right() - slot * (i + 1);
                     const QRectF column(centre - slot / 2, box.top(), slot, box.height());
                     PiecePaint::drawLine(p, QRectF(column.left(), column.top(), slot, labelHeight),
                                          labels[i], labelFont, colors[i]);
                     drawNumber(p, column.adjusted(0, labelHeight, 0, 0), values[i], pointsFont,
                                theme.ivory);
                 }
             }});
    }

    addGap(12);
    // A 1 px divider in white at alpha 61.
    _parts.push_back({"rule", 1, [](QPainter& p, const QRectF& box, const VorlenTheme&) {
                          p.fillRect(box, QColor(255, 255, 255, 61));
                      }});
    addGap(10);
    {
        const QFont labelFont = Fonts::sans(13);
        const QFont totalFont = Fonts::sans(18, 800);
        const QString usLabel = us + QLatin1Char(' ');
        const QString themLabel = them + QLatin1Char(' ');
        const QString usTotal = QString::number(r.usTotal);
        const QString themTotal = QString::number(r.themTotal);
        const QString dash = QStringLiteral(" — ");
        _parts.push_back(
            {"totals",
             std::max(PiecePaint::lineHeight(totalFont), PiecePaint::lineHeight(labelFont)),
             [=](QPainter& p, const QRectF& box, const VorlenTheme& theme) {
                 std::vector<double> widths{widthOf(labelFont, usLabel),
                                            widthOf(totalFont, usTotal), widthOf(totalFont, dash),
                                            widthOf(labelFont, themLabel),
                                            widthOf(totalFont, themTotal)};
                 // Labels give way (with an ellipsis) when the row is too narrow.
                 const double numbers = widths[1] + widths[2] + widths[4];
                 const double labels = widths[0] + widths[3];
                 // Only the labels shrink: box 200, numbers 120, labels 100 give share 0.8, so
                 // labels get 80; numbers wider than the box give share 0 and hide the labels. The
                 // labels > 0 check keeps the division away from zero.
                 if (numbers + labels > box.width() && labels > 0) {
                     const double share = std::max(0.0, box.width() - numbers) / labels;
                     widths[0] *= share;
                     widths[3] *= share;
                 }
                 const auto at = PiecePaint::centredRow(box, widths, 0, dir);
                 PiecePaint::drawLine(p, at[0], usLabel, labelFont, theme.gold);
                 drawNumber(p, at[1], usTotal, totalFont, theme.ivory);
                 PiecePaint::drawLine(p, at[2], dash, totalFont, theme.sage);
                 PiecePaint::drawLine(p, at[3], themLabel, labelFont, theme.textSecondary);
                 drawNumber(p, at[4], themTotal, totalFont, theme.ivory);
             }});
    }

    // An undecided round stops here: no rating, rank, summary or buttons, and the button rects
    // stay null.
    if (!decided(r)) return;

    // The rating row needs both the rating and its change.
    if (_input.rating && _input.ratingDelta) {
        const QFont labelFont = Fonts::sans(13);
        const QFont ratingFont = Fonts::sans(18, 800);
        const QFont deltaFont = Fonts::sans(15, 800);
        const QString label = tr2(l10n, u"Classement ", u"التصنيف ");
        const QString rating = QString::number(*_input.rating);
        const int delta = *_input.ratingDelta;
        const QString change = signedNumber(delta);
        addGap(12);
        // At least 20 tall to hold the 20 by 20 arrow icon.
        _parts.push_back({"rating", std::max(PiecePaint::lineHeight(ratingFont), 20.0),
                          [=](QPainter& p, const QRectF& box, const VorlenTheme& theme) {
                              const QColor tone = delta >= 0 ? theme.gold : theme.textSecondary;
                              const auto at = PiecePaint::centredRow(
                                  box,
                                  {widthOf(labelFont, label), widthOf(ratingFont, rating), 20,
                                   widthOf(deltaFont, change)},
                                  0, dir);
                              PiecePaint::drawLine(p, at[0], label, labelFont, theme.sage);
                              drawNumber(p, at[1], rating, ratingFont, theme.ivory);
                              // The forward arrow turned to point up or down.
                              p.save();
                              // Moving the origin to the slot's centre lets the icon turn about
                              // its own middle.
                              p.translate(at[2].center());
                              p.rotate(delta >= 0 ? -90 : 90);
                              Icons::paint(p, Icon::arrowForward, QRectF(-10, -10, 20, 20), tone);
                              p.restore();
                              drawNumber(p, at[3], change, deltaFont, tone);
                          }});
    }
    const RankBadgeSpec badge{_input.rank, 13, true, false};
    if (RankBadge::visible(badge)) {
        const QSizeF size = RankBadge::sizeOf(badge);
        addGap(10);
        _parts.push_back(
            {"rank", size.height(), [=](QPainter& p, const QRectF& box, const VorlenTheme& theme) {
                 RankBadge::paint(p, {box.center().x() - size.width() / 2, box.top()}, badge,
                                  theme);
             }});
    }
    if (_input.matchSummary) {
        // Shared so every copy of the paint closure uses one summary built with these
        // localizations and measured at this width.
        auto summary = std::make_shared<MatchSummary>(*_input.matchSummary, l10n);
        addGap(14);
        _parts.push_back({"summaryRule", 1, [](QPainter& p, const QRectF& box, const VorlenTheme&) {
                              p.fillRect(box, QColor(255, 255, 255, 61));
                          }});
        addGap(12);
        _parts.push_back({"summary", summary->heightFor(width),
                          [summary](QPainter& p, const QRectF& box, const VorlenTheme& theme) {
                              summary->paint(p, box, theme);
                          }});
    }

    const QFont font = buttonFont();
    const QString menu = tr2(l10n, u"Menu", u"القائمة");
    const QString newMatch = tr2(l10n, u"Nouvelle partie", u"مباراة جديدة");
    const bool canLeave = _input.canLeave;
    const bool canStart = _input.canStartNewMatch;
    std::vector<double> widths;
    // The menu button appears only when leaving is allowed; the new match button is always laid
    // out, dimmed in paint and ignored by hitTest when a new match cannot start.
    if (canLeave) widths.push_back(widthOf(font, menu) + 2 * kButtonPadX);
    widths.push_back(widthOf(font, newMatch) + 2 * kButtonPadX);
    addGap(14);
    // The sum of heights so far is the content y of the button row, so the button rects are in
    // content coordinates starting at 0.
    double top = 0;
    for (const Part& part : _parts) top += part.height;
    const auto at =
        PiecePaint::centredRow(QRectF(0, top, width, kButtonHeight), widths, kButtonGap, dir);
    _menu = canLeave ? at[0] : QRectF();
    // The last rect is the new match button whether or not a menu button comes first.
    _newMatch = at.back();
    const QRectF menuBox = _menu, newBox = _newMatch;
    _parts.push_back(
        {"buttons", kButtonHeight, [=](QPainter& p, const QRectF& box, const VorlenTheme& theme) {
             // Subtracting the stored top maps the content-space rects onto the box this part is
             // painted in, wherever scrolling puts it.
             const QPointF origin(box.left(), box.top() - top);
             p.save();
             p.setRenderHint(QPainter::Antialiasing);
             if (canLeave) {
                 const QRectF b = menuBox.translated(origin);
                 // Inset by half the 1.2 pen width so the stroke stays inside the button rect.
                 p.strokePath(roundedRect(b.adjusted(0.6, 0.6, -0.6, -0.6), 12),
                              QPen(theme.gold, 1.2));
                 PiecePaint::drawLine(p, b, menu, font, theme.ivory);
             }
             const QRectF b = newBox.translated(origin);
             p.setOpacity(canStart ? 1.0 : 0.45);
             p.fillPath(roundedRect(b, 12), theme.gold);
             PiecePaint::drawLine(p, b, newMatch, font, theme.onGold);
             p.restore();
         }});
}

void ResultPanel::layout(const QRectF& table, double screenHeight, const AppLocalizations& l10n,
                         const QRectF& keepClear) {
    _table = table;
    _screenHeight = screenHeight;
    _keepClear = keepClear;
    _direction = l10n.isFrench() ? Qt::LeftToRight : Qt::RightToLeft;
    // A 400 wide table gives a 336 wide panel and, after padding, 300 of content width.
    const double width = std::max(0.0, table.width() - 2 * kSide);
    build(std::max(0.0, width - 2 * kPanelPadX), l10n);
    _contentHeight = 0;
    for (const Part& part : _parts) _contentHeight += part.height;
    const double left = table.left() + kSide;
    double top = table.top() + kTop;
    // A chip over the table's top corner would cover the panel's border and its first lines
    // on a narrow table: the panel starts below it instead.
    if (!keepClear.isEmpty() && keepClear.right() > left && keepClear.left() < left + width &&
        keepClear.bottom() + kBelowChip > top) {
        top = keepClear.bottom() + kBelowChip;
    }
    // Smallest of the content plus padding, 78% of the screen, and the room down to kTop above the
    // table's bottom; content taller than this scrolls.
    const double height =
        std::min({_contentHeight + 2 * kPanelPadY, std::max(0.0, kMaxHeightShare * screenHeight),
                  std::max(0.0, table.bottom() - kTop - top)});
    _panel = QRectF(left, top, width, height);
    // The bitmap's own key has no size or content, so a new layout must drop it.
    _cache = {};
    // The new layout may have a smaller range, so the kept scroll is clamped again.
    _scroll = std::clamp(_scroll, 0.0, maxScroll());
}

double ResultPanel::maxScroll() const {
    // Content 500 plus padding 36 in a 468 high panel allows 68 of scrolling; content that fits
    // gives 0.
    return std::max(0.0, _contentHeight + 2 * kPanelPadY - _panel.height());
}

void ResultPanel::scrollBy(double dy) {
    _scroll = std::clamp(_scroll + dy, 0.0, maxScroll());
}

QRectF ResultPanel::toTable(const QRectF& content) const {
    return content.translated(_panel.left() + kPanelPadX, _panel.top() + kPanelPadY - _scroll);
}

QRectF ResultPanel::menuButton() const {
    // Clipped to the panel, so a button scrolled partly out is hit only where it shows, and one
    // fully out gives an empty rect.
    return _menu.isNull() ? QRectF() : toTable(_menu).intersected(_panel);
}

QRectF ResultPanel::newMatchButton() const {
    return _newMatch.isNull() ? QRectF() : toTable(_newMatch).intersected(_panel);
}

void ResultPanel::paint(QPainter& p, const VorlenTheme& theme) const {
    paintScrim(p);
    // Without a device the bitmap is made at ratio 1.
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // The bitmap covers the panel plus kPictureMargin on every side, room for the drop shadow
    // painted around it.
    const QRectF area =
        _panel.adjusted(-kPictureMargin, -kPictureMargin, kPictureMargin, kPictureMargin);
    // The theme is compared by address, so another theme object with equal colours still remakes
    // the bitmap.
    if (_cache.image.isNull() || _cache.theme != &theme || _cache.scroll != _scroll ||
        _cache.dpr != dpr) {
        QImage image((area.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);
        QPainter layer(&image);
        // Shifting by the area's corner lets paintPicture draw in table coordinates into the
        // bitmap.
        layer.translate(-area.topLeft());
        paintPicture(layer, theme);
        layer.end();
        _cache = {std::move(image), &theme, _scroll, dpr};
    }
    p.drawImage(area.topLeft(), _cache.image);
}

void ResultPanel::paintScrim(QPainter& p) const {
    p.fillRect(_table, QColor(0, 0, 0, 82));
}

std::function<void(QPainter&)> ResultPanel::pictureMaker(const VorlenTheme& theme) const {
    // Every input is copied, so the returned function keeps working after this panel changes or
    // goes away.
    return [input = _input, table = _table, height = _screenHeight, keepClear = _keepClear,
            french = _direction == Qt::LeftToRight, scroll = _scroll, theme](QPainter& p) {
        ResultPanel panel(input);
        panel.layout(table, height, fixedLocalizations(french), keepClear);
        // The fresh panel clamps the copied scroll to its own range.
        panel.scrollBy(scroll);
        panel.paintPicture(p, theme);
    };
}

void ResultPanel::paintPicture(QPainter& p, const VorlenTheme& theme) const {
    p.save();
    p.setLayoutDirection(_direction);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    paintShadow(p, _panel, kRadius, {QColor(0, 0, 0, 110), 24, {0, 10}});
    const QPainterPath shape = roundedRect(_panel, kRadius);
    p.fillPath(shape, theme.felt);
    p.save();
    p.setClipPath(shape);
    // Parts start at the padding, moved up by the scroll; parts wholly outside the panel are
    // skipped but still advance y, and the clip trims partly visible ones.
    double y = _panel.top() + kPanelPadY - _scroll;
    const double x = _panel.left() + kPanelPadX;
    const double w = _panel.width() - 2 * kPanelPadX;
    for (const Part& part : _parts) {
        const QRectF box(x, y, w, part.height);
        if (part.paint && box.bottom() >= _panel.top() && box.top() <= _panel.bottom()) {
            part.paint(p, box, theme);
        }
        y += part.height;
    }
    p.restore();
    // Inset by half the 1.5 pen width so the border stays inside the panel's shape.
    p.strokePath(roundedRect(_panel.adjusted(0.75, 0.75, -0.75, -0.75), kRadius),
                 QPen(theme.gold, 1.5));
    p.restore();
}

ResultPanel::Hit ResultPanel::hitTest(QPointF point) const {
    // Any point on the table that hits no button, panel body included, counts as the scrim.
    if (!_table.contains(point)) return Hit::none;
    if (const QRectF b = menuButton(); !b.isEmpty() && b.contains(point)) return Hit::menu;
    // The dimmed new match button takes no hits, so a tap on it counts as the scrim.
    if (_input.canStartNewMatch) {
        if (const QRectF b = newMatchButton(); !b.isEmpty() && b.contains(point))
            return Hit::newMatch;
    }
    return Hit::scrim;
}

std::vector<QString> ResultPanel::partNames() const {
    std::vector<QString> names;
    for (const Part& part : _parts) {
        if (!part.name.isEmpty()) names.push_back(part.name);
    }
    return names;
}

}  // namespace vorlen
