#include "app/ui/competition/bracket_view.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

#include "app/core/scheduler.h"
#include "app/l10n/app_localizations.h"
#include "app/ui/competition/tournament_parts.h"
#include "app/ui/competition/tournament_texts.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"
#include "app/ui/players/player_avatar.h"

namespace vorlen {

namespace {

constexpr qreal kSeatLine = 23;
constexpr qreal kSeparator = 20;
constexpr qreal kPadding = 8;
constexpr qreal kRadius = 14;

// The match's row within its round: its index when the round holds it, else its order.
qint64 slotOf(const BracketRound& round, qsizetype order) {
    const qint64 index = round.matches[order].index;
    return index >= 0 && index < std::max<qint64>(round.fullSize, round.matches.size()) ? index
                                                                                        : order;
}

QString progressText(const BracketRound& round) {
    QString text = tr2(u"%1 matchs sur %2 terminés", u"حُسمت %1 من %2 مباراة")
                       .arg(round.progress->finished)
                       .arg(round.progress->matches);
    if (!round.matches.isEmpty()) text += tr2(u" — votre match est affiché", u" — تُعرَض مباراتُك");
    return text;
}

}  // namespace

BracketGeometry BracketGeometry::of(const BracketModel& model, bool rightToLeft) {
    BracketGeometry g;
    const auto count = model.rounds.size();
    bool anyProgress = false;
    for (const BracketRound& round : model.rounds) anyProgress |= round.progress.has_value();
    const qreal top = kHeadingHeight + (anyProgress ? kProgressHeight : 0);
    const qreal width =
        count == 0 ? 0 : qreal(count) * kColumnWidth + qreal(count - 1) * kColumnGap;
    const qreal unit = kCardHeight + kCardGap;
    qreal height = top;
    for (std::size_t r = 0; r < count; ++r) {
        const BracketRound& round = model.rounds[r];
        const qreal x0 = qreal(r) * (kColumnWidth + kColumnGap);
        const qreal x = rightToLeft ? width - x0 - kColumnWidth : x0;
        const qreal slot = unit * std::pow(2.0, qreal(r));
        std::vector<QRectF> cards;
        for (qsizetype i = 0; i < round.matches.size(); ++i) {
            const qreal y = top + qreal(slotOf(round, i)) * slot + (slot - unit) / 2;
            cards.emplace_back(x, y, kColumnWidth, kCardHeight);
            height = std::max(height, y + kCardHeight);
        }
        g.matches.push_back(std::move(cards));
        g.headings.emplace_back(x, 0, kColumnWidth, kHeadingHeight);
        g.progress.push_back(round.progress
                                 ? QRectF(x, kHeadingHeight, kColumnWidth, kProgressHeight - 8)
                                 : QRectF());
    }
    g.size = QSizeF(width, height + 4);
    for (std::size_t r = 0; r < count; ++r)
        g.columns.emplace_back(g.headings[r].x(), 0, kColumnWidth, g.size.height());
    return g;
}

BracketView::BracketView(BracketModel model, QWidget* parent)
    : QWidget(parent), _model(std::move(model)) {
    setObjectName(QStringLiteral("cup.bracket"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

BracketView::~BracketView() = default;

QSize BracketView::sizeHint() const {
    return geometry().size.toSize();
}

const QImage& BracketView::picture(const QString& url, qreal& opacity) {
    auto& slot = _pictures[url];
    if (!slot) {
        slot = std::make_unique<AvatarPicture>();
        slot->setPath(url, this, [this] { update(); });
    }
    opacity = slot->opacity(Scheduler::instance().nowMs());
    return slot->image();
}

void BracketView::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    const BracketGeometry g = geometry();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setLayoutDirection(layoutDirection());
    const bool rtl = isRightToLeft();
    const Qt::Alignment start = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;

    // The lines from two matches to the one their winners meet in.
    painter.setPen(QPen(theme.outlineStrong, 1.5));
    for (std::size_t r = 1; r < _model.rounds.size(); ++r) {
        const BracketRound& round = _model.rounds[r];
        const BracketRound& before = _model.rounds[r - 1];
        for (qsizetype i = 0; i < round.matches.size(); ++i) {
            const QRectF to = g.matches[r][std::size_t(i)];
            for (qsizetype j = 0; j < before.matches.size(); ++j) {
                if (before.matches[j].index / 2 != round.matches[i].index) continue;
                const QRectF from = g.matches[r - 1][std::size_t(j)];
                const qreal x1 = rtl ? from.left() : from.right();
                const qreal x2 = rtl ? to.right() : to.left();
                const qreal mid = (x1 + x2) / 2;
                QPainterPath path(QPointF(x1, from.center().y()));
                path.lineTo(mid, from.center().y());
                path.lineTo(mid, to.center().y());
                path.lineTo(x2, to.center().y());
                painter.drawPath(path);
            }
        }
    }

    for (std::size_t r = 0; r < _model.rounds.size(); ++r) {
        const BracketRound& round = _model.rounds[r];
        painter.setFont(Fonts::sans(14, 800));
        painter.setPen(theme.textSecondary);
        painter.drawText(g.headings[r], start, roundName(round.fullSize));
        if (round.progress) {
            const QRectF box = g.progress[r];
            painter.setPen(QPen(theme.outline, 1));
            painter.setBrush(theme.surface);
            painter.drawPath(roundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 10));
            painter.setFont(Fonts::sans(11.5));
            painter.setPen(theme.textMuted);
            painter.drawText(box.adjusted(8, 2, -8, -2), int(start) | Qt::TextWordWrap,
                             progressText(round));
        }
        for (qsizetype i = 0; i < round.matches.size(); ++i)
            paintMatch(painter, g.matches[r][std::size_t(i)], round.matches[i]);
    }
}

void BracketView::paintMatch(QPainter& painter, const QRectF& box, const BracketMatchView& match) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, theme.surfaceHigh);
    fill.setColorAt(1, theme.surface);
    painter.setPen(QPen(theme.outline, 1));
    painter.setBrush(fill);
    painter.drawPath(roundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kRadius));

    const QRectF inner = box.adjusted(10, kPadding, -10, -kPadding);
    const QRectF side0(inner.left(), inner.top(), inner.width(), 2 * kSeatLine);
    const QRectF separator(inner.left(), side0.bottom(), inner.width(), kSeparator);
    const QRectF side1(inner.left(), separator.bottom(), inner.width(), 2 * kSeatLine);
    paintSide(painter, side0, match, 0);
    paintSide(painter, side1, match, 1);

    // A thin line, the centre label, another thin line.
    const QString label = match.live ? tr2(u"En cours", u"جارية") : tr2(u"contre", u"ضدّ");
    painter.setFont(Fonts::sans(11.5, 600));
    const qreal textWidth = QFontMetricsF(painter.font()).horizontalAdvance(label);
    const qreal dot = match.live ? 12 : 0;
    const qreal labelWidth = textWidth + dot + 12;
    const QRectF centre(separator.center().x() - labelWidth / 2, separator.top(), labelWidth,
                        separator.height());
    painter.setPen(QPen(theme.outline, 1));
    const qreal y = separator.center().y();
    painter.drawLine(QPointF(separator.left(), y), QPointF(centre.left(), y));
    painter.drawLine(QPointF(centre.right(), y), QPointF(separator.right(), y));
    QRectF textBox = centre.adjusted(6, 0, -6, 0);
    if (match.live) {
        const bool rtl = isRightToLeft();
        const QRectF disc(rtl ? textBox.right() - 8 : textBox.left(), y - 4, 8, 8);
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.goldLight);
        painter.drawEllipse(disc);
        textBox = rtl ? textBox.adjusted(0, 0, -dot, 0) : textBox.adjusted(dot, 0, 0, 0);
    }
    painter.setPen(match.live ? theme.goldLight : theme.textMuted);
    painter.drawText(textBox, Qt::AlignCenter, label);
}

void BracketView::paintSide(QPainter& painter, const QRectF& box, const BracketMatchView& match,
                            int side) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    const bool rtl = isRightToLeft();
    const bool decided = match.winnerTeam.has_value();
    const bool won = decided && *match.winnerTeam == side;
    qreal from = 0;  // distance from the reading start
    if (won) {
        const QRectF trophy(rtl ? box.right() - 16 : box.left(), box.center().y() - 8, 16, 16);
        Glyph::paint(painter, Glyph::trophy, trophy, theme.goldLight);
        from = 22;
    }
    const QList<BracketSeatView> seats = match.team(side);
    for (qsizetype i = 0; i < seats.size(); ++i) {
        const BracketSeatView& seat = seats[i];
        const QRectF line(box.left(), box.top() + qreal(i) * kSeatLine, box.width(), kSeatLine);
        const QRectF mark(rtl ? line.right() - from - 20 : line.left() + from,
                          line.center().y() - 10, 20, 20);
        if (seat.bot) {
            Glyph::paint(painter, Glyph::robot, mark.adjusted(2, 2, -2, -2), theme.textMuted);
        } else {
            qreal opacity = 0;
            const QImage& image = picture(seat.avatar, opacity);
            PlayerAvatar::paint(
                painter, mark,
                {seat.avatar, PlayerAvatar::initialOf(seat.name, AppText::current()), 20,
                 std::nullopt, 1.2},
                theme, image, opacity);
        }
        QColor color = (!decided || won) ? theme.textPrimary : theme.textMuted;
        int weight = won ? 800 : 500;
        if (seat.you) {
            color = theme.goldLight;
            weight = 800;
        }
        const QString label = seat.bot   ? tr2(u"IA", u"ذكاء")
                              : seat.you ? tr2(u"Vous", u"أنت")
                                         : seat.name;
        painter.setFont(Fonts::sans(13, weight));
        painter.setPen(color);
        const qreal textStart = from + 26;
        const QRectF text =
            rtl ? QRectF(line.left(), line.top(), line.width() - textStart, line.height())
                : QRectF(line.left() + textStart, line.top(), line.width() - textStart,
                         line.height());
        const QString shown =
            QFontMetricsF(painter.font()).elidedText(label, Qt::ElideRight, text.width());
        painter.drawText(text, (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, shown);
    }
}

QWidget* bracketSection(const BracketModel& model) {
    auto* section = new QWidget;
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    if (!model.rounds.empty()) {
        auto* view = new BracketView(model);
        auto* scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("cup.bracket.scroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(false);
        scroll->setAlignment(Qt::AlignLeading | Qt::AlignTop);
        scroll->viewport()->setAutoFillBackground(false);
        scroll->setWidget(view);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The page scrolls up and down; the bracket only sideways.
        scroll->setFixedHeight(view->sizeHint().height() +
                               scroll->horizontalScrollBar()->sizeHint().height());
        column->addWidget(scroll);
    }
    if (!model.finalFormed) {
        auto* note = new TournamentCard(false);
        note->setObjectName(QStringLiteral("cup.bracket.note"));
        note->column()->addWidget(
            makeText(tr2(u"Le tour suivant se forme dès que ses matchs qualificatifs sont joués…",
                         u"الجولة التالية تُبنى فور حسم مبارياتها الرافدة…"),
                     12.5, 400, &VorlenTheme::textMuted));
        column->addWidget(note);
    }
    return section;
}

}  // namespace vorlen
