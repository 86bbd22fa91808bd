/*
 * Paints the table's fixed chrome: the score plaque, the trick well and the round tool buttons.
 * MatchPlaque measures all its text once in the constructor, which fixes the size and the side and
 * middle column widths that paint lays out against. A plaque is built from the view and can then
 * be drawn any number of times.
 */
#include "app/ui/table/table_plaque.h"

#include <QFontMetricsF>
#include <QPainter>

#include "app/game/views/table_view.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/labels.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/paint.h"

namespace vorlen {

QColor teamColor(int viewSeat, const VorlenTheme& theme) {
    // Even view seats (0, the viewer, and 2) form one team and take gold; odd seats take the
    // secondary colour.
    return viewSeat % 2 == 0 ? theme.gold : theme.textSecondary;
}

namespace {

constexpr double kPadX = 16;
constexpr double kPadY = 8;
constexpr double kGap = 12;

QFont labelFont() {
    return Fonts::sans(11, 600);
}
QFont scoreFont() {
    return Fonts::sans(20, 800);
}
QFont contractFont() {
    return Fonts::sans(16, 800);
}
QFont holderFont() {
    return Fonts::sans(11.5, 400);
}
QFont phaseFont() {
    return Fonts::sans(14, 700);
}

}  // namespace

// The middle shows the bid label only in the playing and done phases; dealing shows a dealing
// caption, and every other phase shows a contract caption.
MatchPlaque::MatchPlaque(const TableView& view, std::optional<QString> contractHolder, QColor trim,
                         const AppLocalizations& l10n)
    : _us(view.usScore),
      _them(view.themScore),
      _holder(std::move(contractHolder)),
      _contract(view.phase == GamePhase::playing || view.phase == GamePhase::done),
      _trim(trim),
      _usLabel(tr2(l10n, u"Nous", u"نحن")),
      _themLabel(tr2(l10n, u"Eux", u"هم")),
      _rtl(!l10n.isFrench()) {
    if (_contract) {
        _middle = Labels::bid(l10n, view.bid, view.akwins);
    } else if (view.phase == GamePhase::dealing) {
        _middle = tr2(l10n, u"Distribution", u"التوزيع");
    } else {
        _middle = tr2(l10n, u"Contrat", u"الضمانة");
    }
    // An empty holder name, and any holder outside a contract, are dropped, so paint and key() see
    // no holder at all.
    if (_holder && _holder->isEmpty()) _holder.reset();
    if (!_contract) _holder.reset();

    const QFontMetricsF label(labelFont());
    const QFontMetricsF score(scoreFont());
    // Each side column is as wide as the widest of both labels and both scores, so the two columns
    // match and the plaque stays symmetric.
    _sideWidth = std::max({label.horizontalAdvance(_usLabel), label.horizontalAdvance(_themLabel),
                           score.horizontalAdvance(QString::number(_us)),
                           score.horizontalAdvance(QString::number(_them))});
    const QFontMetricsF middle(_contract ? contractFont() : phaseFont());
    _middleWidth = middle.horizontalAdvance(_middle);
    if (_holder)
        _middleWidth =
            std::max(_middleWidth, QFontMetricsF(holderFont()).horizontalAdvance(*_holder));
    // Capped at 220 so a long bid or holder name cannot stretch the plaque; paint elides the
    // contract texts to this width.
    _middleWidth = std::min(_middleWidth, 220.0);
    // Label over score, overlapping by 4 px as paint draws them, with a 26 px minimum so the 26 px
    // dividers fit.
    const double height = std::max(label.height() + score.height() - 4, 26.0);
    // Padding, two side columns, the middle, a gap on each side of both dividers, and 1 px for
    // each divider: sides of 40 and a middle of 100 give 32 + 80 + 100 + 48 + 2 = 262.
    _size = QSizeF(2 * kPadX + 2 * _sideWidth + _middleWidth + 4 * kGap + 2, height + 2 * kPadY);
}

// The fields are joined with the U+001F separator, so neighbouring texts cannot run together into
// the same key.
QString MatchPlaque::key() const {
    return QStringList{
        QString::number(_us),       QString::number(_them), _middle,  _holder.value_or(QString()),
        QString::number(_contract), _trim.name(),           _usLabel, _themLabel}
        .join(QChar(0x1F));
}

void MatchPlaque::paint(QPainter& painter, const QRectF& box, const VorlenTheme& theme) const {
    paintShadow(painter, box, 14, {QColor(0, 0, 0, 110), 12, {0, 3}});
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0, 0, 0, 178));
    painter.setPen(QPen(withOpacity(_trim, 0.55), 1));
    // Inset by half a pixel so the 1 px border falls on whole pixels inside the box.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);

    const QRectF inner = box.adjusted(kPadX, kPadY, -kPadX, -kPadY);
    // The viewer's team comes first in reading order.
    const QRectF first(inner.left(), inner.top(), _sideWidth, inner.height());
    const QRectF last(inner.right() - _sideWidth, inner.top(), _sideWidth, inner.height());
    // _rtl is set for every language but French, and then the viewer's team takes the right
    // column.
    const QRectF usBox = _rtl ? last : first;
    const QRectF themBox = _rtl ? first : last;
    auto team = [&](const QRectF& area, const QString& label, int score, const QColor& color) {
        const double labelHeight = QFontMetricsF(labelFont()).height();
        painter.setFont(labelFont());
        painter.setPen(color);
        painter.drawText(QRectF(area.left(), area.top(), area.width(), labelHeight),
                         Qt::AlignCenter, label);
        painter.setFont(scoreFont());
        painter.setPen(theme.ivory);
        // The score starts 4 px up into the label's line, the same overlap the constructor's
        // height allows for.
        painter.drawText(QRectF(area.left(), area.top() + labelHeight - 4, area.width(),
                                area.height() - labelHeight + 4),
                         Qt::AlignHCenter | Qt::AlignTop, QString::number(score));
    };
    team(usBox, _usLabel, _us, teamColor(0, theme));
    team(themBox, _themLabel, _them, teamColor(1, theme));

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 60));
    const double dividerTop = inner.center().y() - 13;
    painter.drawRect(QRectF(first.right() + kGap, dividerTop, 1, 26));
    painter.drawRect(QRectF(last.left() - kGap - 1, dividerTop, 1, 26));

    // The middle column starts after the first column, two gaps and the 1 px divider, matching the
    // constructor's width sum.
    const QRectF middle(first.right() + 2 * kGap + 1, inner.top(), _middleWidth, inner.height());
    if (_contract) {
        const QFontMetricsF contract(contractFont());
        const QFontMetricsF holder(holderFont());
        // The bid and holder lines are centred together as one block, with the holder tucked 2 px
        // up under the bid.
        const double total = contract.height() + (_holder ? holder.height() - 2 : 0);
        const double top = middle.center().y() - total / 2;
        painter.setFont(contractFont());
        painter.setPen(theme.ivory);
        painter.drawText(QRectF(middle.left(), top, middle.width(), contract.height()),
                         Qt::AlignCenter,
                         contract.elidedText(_middle, Qt::ElideRight, middle.width()));
        if (_holder) {
            painter.setFont(holderFont());
            painter.setPen(theme.sage);
            painter.drawText(
                QRectF(middle.left(), top + contract.height() - 2, middle.width(), holder.height()),
                Qt::AlignCenter, holder.elidedText(*_holder, Qt::ElideRight, middle.width()));
        }
    } else {
        painter.setFont(phaseFont());
        painter.setPen(theme.ivory);
        painter.drawText(middle, Qt::AlignCenter, _middle);
    }
    painter.restore();
}

void paintTrickWell(QPainter& painter, const QRectF& box) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0, 0, 0, 31));
    painter.setPen(QPen(QColor(255, 255, 255, 26), 1));
    painter.drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

void TableToolButton::paint(QPainter& painter, const QRectF& box, const VorlenTheme& theme,
                            bool pressed) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A pressed button darkens its fill; danger turns both the ring and the icon to the theme's
    // danger colour.
    painter.setBrush(QColor(0, 0, 0, pressed ? 150 : 107));
    painter.setPen(QPen(danger ? theme.danger : QColor(255, 255, 255, 61), 1.2));
    painter.drawEllipse(box.adjusted(0.6, 0.6, -0.6, -0.6));
    painter.restore();
    const QRectF iconBox(box.center().x() - 10, box.center().y() - 10, 20, 20);
    Icons::paint(painter, icon, iconBox, danger ? theme.danger : theme.ivory);
}

}  // namespace vorlen
