/*
 * Lays out and paints the table's Fouja controls: the button that starts a claim, the full-table
 * panel where the viewer picks the accused opponent or cancels, the banner shown while another
 * player's claim is pending, and the reaction button with its emoji picker. Each control measures
 * itself from its fonts and from the area given to its constructor or to layout(), keeps the
 * resulting rectangles, and later paints and hit-tests against those same rectangles, so layout
 * has to happen before paint or hit-testing. Two shared helpers draw a shadowed rounded box and
 * the dimming barrier over the whole area.
 */
#include "app/ui/table/fouja_controls.h"

#include <QFontMetricsF>
#include <QPainter>

#include <numbers>

#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/icons.h"
#include "app/ui/kit/paint.h"
#include "app/ui/table/table_layout.h"

namespace vorlen {
namespace {

const Shadow kDarkShadow{QColor(0, 0, 0, 120), 12, {0, 4}};

// Every box gets the same dark shadow, painted first so that the box then covers it; a borderWidth
// of 0 or less draws no outline at all.
void fillBox(QPainter& painter, const QRectF& box, double radius, const QBrush& fill,
             const QColor& border, double borderWidth) {
    paintShadow(painter, box, radius, kDarkShadow);
    // save/restore keeps the antialiasing, brush and pen set here from leaking into the caller's
    // later drawing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(fill);
    painter.setPen(borderWidth > 0 ? QPen(border, borderWidth) : QPen(Qt::NoPen));
    // A stroke is centred on its path, so the rectangle is inset by half the border width to keep
    // the outline inside box; a 1.4 px border, for example, insets 0.7 px on each side.
    const double inset = borderWidth / 2;
    painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), radius, radius);
    painter.restore();
}

// A translucent black fill over the whole area dims everything under the panel or banner.
void paintBarrier(QPainter& painter, const QRectF& area) {
    painter.fillRect(area, QColor(0, 0, 0, 97));
}

// A text box wrapped to at most `maxWidth`, padded.
QSizeF wrappedSize(const QString& text, const QFont& font, double maxWidth, QSizeF padding) {
    const QFontMetricsF metrics(font);
    // Text wraps at maxWidth less both horizontal paddings, inside a very tall rectangle so height
    // never clips; with maxWidth 300 and padding 16, it wraps at 268, and a line measuring 200
    // gives a box 200 + 32 + 1 = 233 wide.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, maxWidth - 2 * padding.width(), 1e6),
                                               Qt::TextWordWrap | Qt::AlignCenter, text);
    return {bounds.width() + 2 * padding.width() + 1, bounds.height() + 2 * padding.height()};
}

}  // namespace

QString FoujaButton::text(const AppLocalizations& l10n) {
    return tr2(l10n, u"Fouja", u"فوجة");
}

QSizeF FoujaButton::size(const AppLocalizations& l10n) {
    const QFontMetricsF metrics(Fonts::sans(15, 800));
    // Width is the text advance plus 18 px on each side, height fixed at 40; the font must match
    // the one paint() uses or the label will not fit.
    return {metrics.horizontalAdvance(text(l10n)) + 36, 40};
}

void FoujaButton::paint(QPainter& painter, const QRectF& box, const VorlenTheme& theme,
                        const AppLocalizations& l10n) {
    // With the 40 px height that size() gives, a radius of 20 makes both ends semicircular.
    fillBox(painter, box, 20, theme.felt, theme.gold, 1.4);
    painter.save();
    painter.setFont(Fonts::sans(15, 800));
    painter.setPen(theme.gold);
    painter.drawText(box, Qt::AlignCenter, text(l10n));
    painter.restore();
}

QString FoujaClaimPanel::title(const AppLocalizations& l10n) {
    return tr2(l10n, u"Qui a fait la fouja ?", u"من عمل الفوجة؟");
}
QString FoujaClaimPanel::rightText(const AppLocalizations& l10n) {
    return tr2(l10n, u"Adversaire à votre droite", u"الخصم يمينك");
}
QString FoujaClaimPanel::leftText(const AppLocalizations& l10n) {
    return tr2(l10n, u"Adversaire à votre gauche", u"الخصم يسارك");
}
QString FoujaClaimPanel::cancelText(const AppLocalizations& l10n) {
    return tr2(l10n, u"Annuler la fouja", u"إلغاء الفوجة");
}

FoujaClaimPanel::FoujaClaimPanel(const QRectF& area, const AppLocalizations& l10n)
    : _area(area), _l10n(l10n) {
    const double w = area.width();
    // The title may take up to 90% of the table width before it wraps.
    _title = alignRect(area, wrappedSize(title(l10n), Fonts::sans(16, 800), 0.9 * w, {18, 12}),
                       {0, -0.62});
    // Each side button keeps to its half of the table, wrapping its label when needed.
    const QSizeF side = wrappedSize(
        rightText(l10n).size() > leftText(l10n).size() ? rightText(l10n) : leftText(l10n),
        Fonts::sans(15, 800), 0.44 * w, {16, 14});
    // Both side buttons share one size, measured from the label with more characters (a count, not
    // a measured width), and sit mirrored at ±0.82 so they match.
    _right = alignRect(area, side, {0.82, 0.05});
    _left = alignRect(area, side, {-0.82, 0.05});
    const QFontMetricsF cancel(Fonts::sans(15, 800));
    // Width is an 18 px icon, a 6 px gap, the text and 40 px of padding; paint() centres the same
    // 18 + 6 + text content inside it.
    _cancel = alignRect(area, QSizeF(cancel.horizontalAdvance(cancelText(l10n)) + 18 + 6 + 40, 46),
                        {0, 0.9});
}

// Tested in order right, left, cancel; the first match wins and any other point falls to the
// barrier.
FoujaClaimPanel::Hit FoujaClaimPanel::hitTest(QPointF point) const {
    if (_right.contains(point)) return Hit::right;
    if (_left.contains(point)) return Hit::left;
    if (_cancel.contains(point)) return Hit::cancel;
    return Hit::barrier;
}

void FoujaClaimPanel::paint(QPainter& painter, const VorlenTheme& theme) const {
    paintBarrier(painter, _area);
    fillBox(painter, _title, 14, theme.felt, theme.gold, 1.2);
    painter.save();
    painter.setFont(Fonts::sans(16, 800));
    painter.setPen(theme.ivory);
    painter.drawText(_title, Qt::AlignCenter | Qt::TextWordWrap, title(_l10n));

    // ObjectMode maps 0..1 onto each shape being filled, so one gradient runs top to bottom across
    // each button whatever its size.
    QLinearGradient gold(0, 0, 0, 1);
    gold.setCoordinateMode(QGradient::ObjectMode);
    gold.setColorAt(0, theme.goldLight);
    gold.setColorAt(1, theme.gold);
    for (const auto& [box, label] :
         {std::pair{_right, rightText(_l10n)}, std::pair{_left, leftText(_l10n)}}) {
        fillBox(painter, box, 16, gold, {}, 0);
        painter.setFont(Fonts::sans(15, 800));
        painter.setPen(theme.onGold);
        // The 12 px inset on each side keeps wrapped text clear of the rounded ends.
        painter.drawText(box.adjusted(12, 0, -12, 0), Qt::AlignCenter | Qt::TextWordWrap, label);
    }

    // A radius of half the height turns the cancel box into a pill.
    fillBox(painter, _cancel, _cancel.height() / 2, theme.surface, theme.danger, 1.6);
    const QFontMetricsF metrics(Fonts::sans(15, 800));
    const double content = 18 + 6 + metrics.horizontalAdvance(cancelText(_l10n));
    // Any locale other than French is laid out right to left.
    const bool rtl = !_l10n.isFrench();
    const double left = _cancel.center().x() - content / 2;
    // The icon-plus-text block is centred; in right-to-left it is mirrored, with the icon at the
    // right end, so with content 124 the icon starts at left + 106 and the text fills the left 100
    // px.
    const QRectF icon(rtl ? left + content - 18 : left, _cancel.center().y() - 9, 18, 18);
    const QRectF text(rtl ? left : left + 24, _cancel.top(), content - 24, _cancel.height());
    Icons::paint(painter, Icon::close, icon, theme.danger);
    painter.setFont(Fonts::sans(15, 800));
    painter.setPen(theme.danger);
    painter.drawText(text, Qt::AlignCenter, cancelText(_l10n));
    painter.restore();
}

QString FoujaFreezeBanner::text(const QString& name, const AppLocalizations& l10n) {
    // The name is isolated so its own direction cannot reorder the sentence around it; U+200F, the
    // Unicode right-to-left mark, leads the Arabic sentence.
    const QString isolated = isolate(name);
    return l10n.isFrench()
               ? isolated + QStringLiteral(" réclame la fouja…")
               : QStringLiteral("\u200F") + isolated + QStringLiteral(" يعترض بالفوجة…");
}

FoujaFreezeBanner::FoujaFreezeBanner(const QRectF& area, QString claimantName,
                                     const AppLocalizations& l10n)
    : _area(area), _text(text(claimantName, l10n)), _rtl(!l10n.isFrench()) {
    const QFontMetricsF metrics(Fonts::sans(16, 800));
    // Width is 16 px spinner, 10 px gap, text and 20 px inset on each side; the text is capped at
    // 90% of the area less 70, so on a 400 px table it takes at most 290 and the box at most 356.
    const double textWidth = std::min(metrics.horizontalAdvance(_text), 0.9 * area.width() - 70);
    _box = alignRect(area, QSizeF(16 + 10 + textWidth + 40, metrics.height() + 28), {0, -0.35});
}

QRectF FoujaFreezeBanner::spinnerRect() const {
    // First in reading order: on the right in Arabic.
    const QRectF inner = _box.adjusted(20, 0, -20, 0);
    // A 16 px square, centred vertically and 20 px in from the leading edge.
    return {_rtl ? inner.right() - 16 : inner.left(), inner.center().y() - 8, 16, 16};
}

void FoujaFreezeBanner::paint(QPainter& painter, const VorlenTheme& theme, qint64 nowMs) const {
    paintBarrier(painter, _area);
    fillBox(painter, _box, 16, theme.felt, theme.gold, 1.4);
    const bool rtl = _rtl;
    const QRectF inner = _box.adjusted(20, 0, -20, 0);
    const QRectF spinner = spinnerRect();
    // Text width leaves out the 16 px spinner and its 10 px gap: after the spinner in
    // left-to-right, and in right-to-left starting at the inner left and stopping 26 px short of
    // the spinner side.
    const QRectF text =
        rtl ? QRectF(inner.left(), _box.top(), inner.width() - 26, _box.height())
            : QRectF(spinner.right() + 10, _box.top(), inner.width() - 26, _box.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen ring(theme.goldLight, 2.2);
    ring.setCapStyle(Qt::RoundCap);
    painter.setPen(ring);
    // One full turn per second: 250 ms gives 90°, and ×16 because Qt arc angles are in sixteenths
    // of a degree (1440); it is negated because Qt's positive angles run counter-clockwise.
    const int start = int((nowMs % 1000) * 360 / 1000) * 16;
    // The 1.1 px inset is half the 2.2 px pen, so the stroke stays within spinnerRect, the only
    // region repainted between frames.
    painter.drawArc(spinner.adjusted(1.1, 1.1, -1.1, -1.1), -start, 270 * 16);
    painter.setFont(Fonts::sans(16, 800));
    painter.setPen(theme.ivory);
    painter.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    // AlignLeading with the layout direction starts the text at the reading edge; eliding keeps a
    // long name inside its rectangle.
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeading,
                     QFontMetricsF(painter.font()).elidedText(_text, Qt::ElideRight, text.width()));
    painter.restore();
}

void ReactionButton::layout(const QRectF& button) {
    _button = button;
    // The picker goes kGap above the button, its left edge aligned with the button's.
    _picker.layout(QPointF(button.left(), button.top() - kGap - _picker.size().height()));
}

std::optional<QString> ReactionButton::emojiAt(QPointF point) const {
    // While closed, no point yields an emoji.
    if (!_open) return std::nullopt;
    return _picker.emojiAt(point);
}

bool ReactionButton::contains(QPointF point) const {
    // The picker's rectangle counts only while it is open.
    return _button.contains(point) || (_open && _picker.rect().contains(point));
}

void ReactionButton::paint(QPainter& painter, const VorlenTheme& theme) const {
    // The open picker is painted before the button, so the button stays on top; its icon switches
    // to a close mark while open.
    if (_open) _picker.paint(painter, theme);
    fillBox(painter, _button, _button.height() / 2, theme.felt, theme.gold, 1.4);
    const QRectF icon(_button.center().x() - 10, _button.center().y() - 10, 20, 20);
    Icons::paint(painter, _open ? Icon::close : Icon::addReaction, icon, theme.gold);
}

}  // namespace vorlen
