/*
 * Draws the knockout from a BracketModel: BracketView stacks, for each round, a heading named from
 * its full size, an optional progress card and one card per match. Each match card holds two
 * BracketSide widgets, one per team, with a MatchSeparator between them. BracketSide lays out its
 * seats in place, which heightForWidth and paintEvent both call, so the measured height and the
 * painted layout agree. Avatar pictures are cached per URL and repaint the side as they arrive and
 * while they fade in.
 */
#include "app/ui/competition/bracket_view.h"

#include <QBoxLayout>
#include <QPainter>

#include <cmath>

#include "app/core/scheduler.h"
#include "app/l10n/app_localizations.h"
#include "app/ui/competition/tournament_parts.h"
#include "app/ui/competition/tournament_texts.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/icons.h"
#include "app/ui/kit/labels.h"
#include "app/ui/players/player_avatar.h"

namespace vorlen {

namespace {

// Side of each seat's avatar or robot mark, in px.
constexpr qreal kMark = 20;
// Gap between a mark and its name, and between the trophy and the seats.
constexpr qreal kMarkGap = 6;
// Gap between two seats on the same line.
constexpr qreal kSeatGap = 10;

// Dereferences progress, so it is called only for rounds that have it.
QString progressText(const BracketRound& round) {
    QString text = tr2(u"%1 matchs sur %2 terminés", u"حُسمت %1 من %2 مباراة")
                       .arg(round.progress->finished)
                       .arg(round.progress->matches);
    if (!round.matches.isEmpty()) text += tr2(u" — votre match est affiché", u" — تُعرَض مباراتُك");
    return text;
}

// A bot is checked before the player's own seat; either gets a fixed word in place of the name.
QString seatLabel(const BracketSeatView& seat) {
    if (seat.bot) return tr2(u"IA", u"ذكاء");
    if (seat.you) return tr2(u"Vous", u"أنت");
    return seat.name;
}

// The row between the two sides: a thin line, "contre" or the live mark, another thin line.
class MatchSeparator final : public QWidget {
public:
    explicit MatchSeparator(bool live) : _live(live) {
        setObjectName(QStringLiteral("cup.bracket.separator"));
        setFixedHeight(20);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const VorlenTheme& theme = VorlenTheme::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        const QString label = _live ? tr2(u"En cours", u"جارية") : tr2(u"contre", u"ضدّ");
        painter.setFont(Fonts::sans(11.5, 600));
        const qreal textWidth = QFontMetricsF(painter.font()).horizontalAdvance(label);
        const qreal dot = _live ? 12 : 0;
        // The 12 is 6 px of padding on each side: a 40 px label while live gives 40 + 12 + 12 =
        // 64, and the lines stop at the edges of that centred box.
        const qreal labelWidth = textWidth + dot + 12;
        const QRectF centre(box.center().x() - labelWidth / 2, box.top(), labelWidth, box.height());
        painter.setPen(QPen(theme.outline, 1));
        const qreal y = box.center().y();
        painter.drawLine(QPointF(box.left(), y), QPointF(centre.left(), y));
        painter.drawLine(QPointF(centre.right(), y), QPointF(box.right(), y));
        QRectF textBox = centre.adjusted(6, 0, -6, 0);
        if (_live) {
            const bool rtl = isRightToLeft();
            // The 8 px disc sits at the reading start, left in left-to-right and right in
            // right-to-left; the text box then loses the 12 px of the dot on that side.
            const QRectF disc(rtl ? textBox.right() - 8 : textBox.left(), y - 4, 8, 8);
            painter.setPen(Qt::NoPen);
            painter.setBrush(theme.goldLight);
            painter.drawEllipse(disc);
            textBox = rtl ? textBox.adjusted(0, 0, -dot, 0) : textBox.adjusted(dot, 0, 0, 0);
        }
        painter.setPen(_live ? theme.goldLight : theme.textMuted);
        painter.drawText(textBox, Qt::AlignCenter, label);
    }

private:
    bool _live;
};

QWidget* matchCard(const BracketMatchView& match) {
    auto* card = new TournamentCard(false);
    card->setObjectName(QStringLiteral("cup.bracket.match"));
    card->column()->setSpacing(4);
    // Team 0 is drawn above team 1.
    card->column()->addWidget(new BracketSide(match, 0));
    card->column()->addWidget(new MatchSeparator(match.live));
    card->column()->addWidget(new BracketSide(match, 1));
    return card;
}

}  // namespace

BracketSide::BracketSide(BracketMatchView match, int side, QWidget* parent)
    : QWidget(parent), _match(std::move(match)), _side(side) {
    setObjectName(QStringLiteral("cup.bracket.side"));
    // Height-for-width lets the layout ask how tall the side is at the width it gives, since seats
    // wrap onto several lines.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

BracketSide::~BracketSide() = default;

bool BracketSide::won() const {
    // With no winner yet, neither side has won.
    return _match.winnerTeam.has_value() && *_match.winnerTeam == _side;
}

QFont BracketSide::labelFont(const BracketSeatView& seat) const {
    // The player's own seat and every seat of the winning side get the heavier weight.
    return Fonts::sans(13, seat.you || won() ? 800 : 500);
}

// Lays out the seats in lines that wrap, in left-to-right coordinates, then mirrors each box for
// right-to-left. A winning side reserves kTrophy + kMarkGap at the start for the trophy.
std::vector<BracketSide::Placed> BracketSide::place(qreal width) const {
    const bool rtl = isRightToLeft();
    const qreal start = won() ? kTrophy + kMarkGap : 0;
    const qreal area = std::max<qreal>(0, width - start);
    auto mirrored = [&](QRectF box) {
        if (rtl) box.moveLeft(width - box.left() - box.width());
        return box;
    };
    std::vector<Placed> placed;
    qreal x = 0;
    qreal y = 0;
    for (const BracketSeatView& seat : _match.team(_side)) {
        const QFontMetricsF metrics(labelFont(seat));
        QString text = seatLabel(seat);
        qreal textWidth = std::ceil(metrics.horizontalAdvance(text));
        qreal seatWidth = kMark + kMarkGap + textWidth;
        // With area 200 and a 300 px name, the seat is cut to 200 and its text to 200 - 26 = 174
        // px, then elided.
        if (seatWidth > area) {
            // A name longer than the whole line is cut.
            textWidth = std::max<qreal>(0, area - kMark - kMarkGap);
            seatWidth = area;
            text = metrics.elidedText(text, Qt::ElideRight, textWidth);
        }
        // A seat moves to a new line only when it is not the first on its line, so a too-wide seat
        // never leaves an empty line.
        if (x > 0 && x + seatWidth > area) {
            x = 0;
            y += kLine;
        }
        // The mark is centred in its line, (kLine - kMark) / 2 below the line's top.
        placed.push_back({mirrored(QRectF(start + x, y + (kLine - kMark) / 2, kMark, kMark)),
                          mirrored(QRectF(start + x + kMark + kMarkGap, y, textWidth, kLine)),
                          text});
        // kSeatGap follows every seat, the last one included; it only matters for the next seat's
        // wrap test.
        x += seatWidth + kSeatGap;
    }
    return placed;
}

int BracketSide::heightForWidth(int width) const {
    const std::vector<Placed> placed = place(width);
    // The last label lies on the last line, so its bottom is the height; a winning side is at
    // least the trophy plus 4 px tall.
    const qreal seats = placed.empty() ? 0 : placed.back().label.bottom();
    return int(std::ceil(std::max(seats, won() ? kTrophy + 4 : 0)));
}

QSize BracketSide::sizeHint() const {
    return {280, heightForWidth(280)};
}

QSize BracketSide::minimumSizeHint() const {
    // The minimum width fits the trophy, its gap and one mark with no name.
    return {int(kTrophy + kMarkGap + kMark), 0};
}

const QImage& BracketSide::picture(const QString& url, qreal& opacity) {
    // operator[] creates an empty slot on first use, so each URL's picture is set up once and its
    // callback repaints the side.
    auto& slot = _pictures[url];
    if (!slot) {
        slot = std::make_unique<AvatarPicture>();
        slot->setPath(url, this, [this] { update(); });
    }
    const qint64 now = Scheduler::instance().nowMs();
    // The opacity is returned through the out parameter; while it fades, the side keeps repainting
    // itself.
    opacity = slot->opacity(now);
    if (slot->fading(now)) slot->repaintWhileFading(this);
    return slot->image();
}

void BracketSide::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setLayoutDirection(layoutDirection());
    const bool rtl = isRightToLeft();
    const bool decided = _match.winnerTeam.has_value();
    if (won()) {
        // The trophy is centred vertically at the reading start.
        const qreal top = (height() - kTrophy) / 2;
        Icons::paint(painter, Glyph::trophy,
                     QRectF(rtl ? width() - kTrophy : 0, top, kTrophy, kTrophy), theme.goldLight);
    }
    const QList<BracketSeatView> seats = _match.team(_side);
    const std::vector<Placed> placed = place(width());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        // place walks the same team list, so seats and placed hold the same count.
        const BracketSeatView& seat = seats[qsizetype(i)];
        if (seat.bot) {
            Icons::paint(painter, Glyph::robot, placed[i].mark.adjusted(2, 2, -2, -2),
                         theme.textMuted);
        } else {
            qreal opacity = 0;
            const QImage& image = picture(seat.avatar, opacity);
            PlayerAvatar::paint(
                painter, placed[i].mark,
                {seat.avatar, PlayerAvatar::initialOf(seat.name, AppText::current()), kMark,
                 std::nullopt, 1.2},
                theme, image, opacity);
        }
        // Before a decision every name is primary; after it the losers are muted, and the player's
        // own seat is gold either way.
        QColor color = (!decided || won()) ? theme.textPrimary : theme.textMuted;
        if (seat.you) color = theme.goldLight;
        painter.setFont(labelFont(seat));
        painter.setPen(color);
        // The label boxes are already mirrored, so the text is aligned to the reading start.
        painter.drawText(placed[i].label, (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                         placed[i].text);
    }
}

BracketView::BracketView(BracketModel model, QWidget* parent)
    : QWidget(parent), _model(std::move(model)) {
    setObjectName(QStringLiteral("cup.bracket"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    for (const BracketRound& round : _model.rounds) {
        // Adds 6 px on top of the column's 10 px spacing before every round but the first.
        if (&round != &_model.rounds.front()) column->addSpacing(6);
        PlainLabel* heading =
            makeText(roundName(round.fullSize), 14, 800, &VorlenTheme::textSecondary);
        heading->setObjectName(QStringLiteral("cup.bracket.round"));
        column->addWidget(heading);
        if (round.progress) {
            auto* progress = new TournamentCard(false);
            progress->setObjectName(QStringLiteral("cup.bracket.progress"));
            progress->column()->addWidget(
                makeText(progressText(round), 12.5, 400, &VorlenTheme::textMuted));
            column->addWidget(progress);
        }
        for (const BracketMatchView& match : round.matches) column->addWidget(matchCard(match));
    }
    // The note stays while the last round is not a single match.
    if (!_model.finalFormed) {
        auto* note = new TournamentCard(false);
        note->setObjectName(QStringLiteral("cup.bracket.note"));
        note->column()->addWidget(
            makeText(tr2(u"Le tour suivant se forme dès que ses matchs qualificatifs sont joués…",
                         u"الجولة التالية تُبنى فور حسم مبارياتها الرافدة…"),
                     12.5, 400, &VorlenTheme::textMuted));
        column->addWidget(note);
    }
}

// Returns a new view with no parent, so the caller's layout must take it.
QWidget* bracketSection(const BracketModel& model) {
    return new BracketView(model);
}

}  // namespace vorlen
