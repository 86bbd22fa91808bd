// The daily cup: champions, the enter-table button, the registration card and the invitation.
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/net/api_client.h"
#include "app/ui/competition/tournament_parts.h"
#include "app/ui/competition/tournament_sections.h"
#include "app/ui/competition/tournament_texts.h"
#include "app/ui/competition/tournaments_screen.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/flow_layout.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/pill.h"
#include "app/ui/players/player_avatar.h"

namespace vorlen {

namespace {

// A registered player: avatar, "Vous" or the name, and the partner; the user's own is gold.
class PlayerChip final : public QWidget {
public:
    // The chip keeps only whether the player is the user, because painting needs nothing else. It
    // shows "Vous" in place of the user's own name. The partner is added only when one is set, and
    // is passed through isolate so that a name in the other script keeps its order beside "avec".
    explicit PlayerChip(const TournamentPlayerView& player) : _you(player.you) {
        setObjectName(QStringLiteral("cup.player"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(4, 3, 10, 3);
        row->setSpacing(6);
        const QString initial = PlayerAvatar::initialOf(player.name, AppText::current());
        row->addWidget(new PlayerAvatarWidget({player.avatar, initial, 22, std::nullopt, 1.2}));
        row->addWidget(makeText(player.you ? tr2(u"Vous", u"أنت") : player.name, 12.5, 500,
                                &VorlenTheme::textPrimary, false));
        if (player.partner)
            row->addWidget(makeText(tr2(u"avec ", u"مع ") + isolate(*player.partner), 11, 400,
                                    &VorlenTheme::textMuted, false));
        // The fixed policy keeps the chip at its natural size in the wrapping row, so it neither
        // stretches nor shrinks.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    bool you() const { return _you; }

protected:
    void paintEvent(QPaintEvent*) override {
        const VorlenTheme& theme = VorlenTheme::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The frame is inset by half a pixel so the 1-pixel pen lands on whole pixels and is not
        // clipped at the widget edge.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(_you ? theme.gold : theme.outline, 1));
        painter.setBrush(_you ? withOpacity(theme.gold, 0.14) : theme.background);
        // A radius of half the height makes both ends fully round, giving a pill shape.
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }

private:
    bool _you;
};

// The new row is attached to the column before it is filled, so the column's layout owns it from
// the start.
QHBoxLayout* buttonRow(QBoxLayout* column) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    column->addLayout(row);
    return row;
}

// Every action button is disabled while the screen reports busy, so a second action cannot be
// started from this card until the screen is rebuilt.
GoldButton* goldAction(const QString& text, const char* name, bool busy) {
    auto* button = new GoldButton(text);
    button->setObjectName(QLatin1String(name));
    button->setFont(Fonts::sans(15, 800));
    button->setFixedHeight(44);
    button->setEnabled(!busy);
    return button;
}

OutlineButton* outlineAction(const QString& text, std::optional<Icon> icon, const char* name,
                             bool busy) {
    auto* button = tournamentButton(text, icon);
    button->setObjectName(QLatin1String(name));
    button->setEnabled(!busy);
    return button;
}

}  // namespace

// The countdown text is the localised prefix followed by minutesSeconds of the remaining seconds.
// The same function builds the first text, so a caller that rewrites the label through
// countdownLine can keep it identical.
QString cupCountdownText(qint64 seconds) {
    return tr2(u"Débute dans ", u"تبدأ خلال ") + minutesSeconds(seconds);
}

QWidget* championsCard(const TournamentState& state) {
    auto* card = new TournamentCard(true);
    card->setObjectName(QStringLiteral("cup.champions"));
    PlainLabel* title = makeText(tr2(u"Champions du dernier tournoi", u"أبطال آخر بطولة"), 14, 800,
                                 &VorlenTheme::textPrimary);
    PlainLabel* names =
        makeText(championsLine(state.lastChampions), 12.5, 400, &VorlenTheme::textSecondary);
    names->setObjectName(QStringLiteral("cup.champions.names"));
    card->column()->addLayout(glyphHead(Glyph::trophy, 30, title, names));
    return card;
}

// The table is captured by value, so the click still has it after the caller's copy is gone. The
// screen is captured by reference; using it as the connection context drops the connection if the
// screen is destroyed first. U+FE0E asks for the text form of the play triangle rather than an
// emoji.
QWidget* enterTableButton(TournamentsScreen& screen, const TournamentTable& table) {
    auto* button = new GoldButton;
    button->setObjectName(QStringLiteral("cup.enter"));
    button->setText(QString::fromUtf16(u"\u25B6\uFE0E  ") +
                    tr2(u"Rejoindre votre table", u"ادخل طاولتك الآن"));
    button->setFont(Fonts::sans(16, 800));
    button->setMinimumHeight(52);
    QObject::connect(button, &QAbstractButton::clicked, &screen,
                     [&screen, table] { screen.enterTable(table); });
    return button;
}

// countdownLine is assigned only when a countdown is given; otherwise the caller's pointer is left
// as it was. The card is built from the state once, so a change of state needs a new card.
QWidget* registrationCard(TournamentsScreen& screen, const TournamentState& state,
                          std::optional<qint64> countdown, QPointer<ElidedLabel>& countdownLine) {
    const bool busy = screen.busy();
    auto* card = new TournamentCard(false);
    card->setObjectName(QStringLiteral("cup.card"));
    QBoxLayout* column = card->column();

    auto* head = new QHBoxLayout;
    head->setSpacing(12);
    // The 52×52 pill, tinted gold, holds the trophy centred with no margins and makes a round
    // badge at the top of the head.
    auto* disc = new Pill;
    disc->setColors(ThemeColor(&VorlenTheme::gold, 0.16), &VorlenTheme::goldLight);
    disc->setBorder(ThemeColor(&VorlenTheme::gold, 0.5), 1);
    disc->setFixedSize(52, 52);
    auto* discRow = new QHBoxLayout(disc);
    discRow->setContentsMargins(0, 0, 0, 0);
    discRow->addWidget(new GlyphView(Glyph::trophy, 26, &VorlenTheme::goldLight), 0,
                       Qt::AlignCenter);
    head->addWidget(disc, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    titleRow->addWidget(
        makeText(tr2(u"Tournoi du jour", u"بطولة اليوم"), 16, 800, &VorlenTheme::textPrimary));
    // The chip names the bracket size, for example "Élimination directe à 8" when state.size is 8.
    Pill* size = makeChip(tr2(u"Élimination directe à %1", u"إقصائيّة %1").arg(state.size));
    size->setObjectName(QStringLiteral("cup.size"));
    titleRow->addWidget(size);
    titleRow->addStretch(1);
    titles->addLayout(titleRow);
    // %1 is the entry fee and %2 the pool so far, filled in that order, in both languages.
    PlainLabel* fees = makeText(tr2(u"Entrée : %1💎 par personne  ·  Cagnotte à ce jour : %2💎",
                                    u"الدخول: %1💎 للشخص  ·  الصندوق حتى الآن: %2💎")
                                    .arg(state.entryFee)
                                    .arg(state.pool),
                                12.5, 400, &VorlenTheme::textSecondary);
    fees->setObjectName(QStringLiteral("cup.fees"));
    titles->addWidget(fees);
    head->addLayout(titles, 1);
    column->addLayout(head);

    column->addWidget(makeText(tr2(u"La paire gagnante se partage la cagnotte — l'IA complète les "
                                   u"places au départ.",
                                   u"الزوج الفائز يقتسم الصندوق — والذكاء يكمل النقص عند البدء."),
                               11.5, 400, &VorlenTheme::textMuted));
    // The countdown line is added only when the caller supplies a countdown.
    if (countdown) {
        ElidedLabel* line = countdownText(cupCountdownText(*countdown));
        line->setObjectName(QStringLiteral("cup.countdown"));
        countdownLine = line;
        column->addWidget(glyphLine(Glyph::timer, line));
    }
    // The count and the chips appear only when someone is registered. The count reads registered
    // players over the bracket size, for example "Inscrits 3/8".
    if (!state.players.isEmpty()) {
        PlainLabel* count = makeText(
            tr2(u"Inscrits %1/%2", u"المسجّلون %1/%2").arg(state.players.size()).arg(state.size), 13,
            700, &VorlenTheme::textSecondary);
        count->setObjectName(QStringLiteral("cup.count"));
        column->addWidget(count);
        auto* chips = new QWidget;
        auto* flow = new FlowLayout(chips, 8);
        for (const TournamentPlayerView& player : state.players)
            flow->addWidget(new PlayerChip(player));
        column->addWidget(chips);
    }
    // One button a line: the withdraw text needs the whole width on a phone.
    QBoxLayout* row = column;
    // A registered user gets withdraw, plus invite when they have no partner yet. Anyone else gets
    // the gold register button showing the fee. Because row is the column, each button takes its
    // own full-width line.
    if (state.registered) {
        OutlineButton* withdraw =
            outlineAction(tr2(u"Se retirer et être remboursé", u"انسحب واسترد رسمك"), std::nullopt,
                          "cup.withdraw", busy);
        QObject::connect(withdraw, &QAbstractButton::clicked, &screen, [&screen] {
            screen.act([](const ApiClient& api) { return api.tournamentUnregister(); });
        });
        row->addWidget(withdraw, 1);
        if (!state.partner) {
            OutlineButton* invite = outlineAction(tr2(u"Inviter un partenaire", u"ادعُ شريكًا"),
                                                  Icon::groupAdd, "cup.invite", busy);
            QObject::connect(invite, &QAbstractButton::clicked, &screen,
                             [&screen] { screen.pickPartner(std::nullopt); });
            row->addWidget(invite);
        }
    } else {
        GoldButton* join = goldAction(tr2(u"S'inscrire — %1💎", u"سجّل — %1💎").arg(state.entryFee),
                                      "cup.register", busy);
        QObject::connect(join, &QAbstractButton::clicked, &screen, [&screen] {
            screen.act([](const ApiClient& api) { return api.tournamentRegister(); });
        });
        row->addWidget(join, 1);
    }
    // The partner line is shown whenever a partner is set, outside the registration branches.
    if (state.partner) {
        column->addWidget(partnerLine(*state.partner, "cup.partner"));
    }
    return card;
}

QWidget* inviteBanner(TournamentsScreen& screen, const TournamentState& state) {
    const bool busy = screen.busy();
    auto* card = new TournamentCard(true);
    card->setObjectName(QStringLiteral("cup.inviteBanner"));
    QBoxLayout* column = card->column();
    // An invitation without a sender name falls back to an empty name before the invite words are
    // appended.
    column->addWidget(makeText(nameFirst(isolate(state.inviteFrom.value_or(QString())) +
                                         tr2(u" vous invite comme partenaire 🤝",
                                             u" يدعوك شريكًا له 🤝")),
                               14, 800, &VorlenTheme::textPrimary));
    // An unregistered user is told that accepting also registers them and charges the entry fee. A
    // registered user is told only that they will be partners.
    const QString explanation =
        state.registered
            ? tr2(u"En acceptant, vous serez partenaires à la même table.",
                  u"بقبولك تُثبَّتان شريكين على طاولةٍ واحدة.")
            : tr2(u"En acceptant, vous vous inscrivez, payez votre mise (%1💎) et devenez "
                  u"partenaires.",
                  u"بقبولك تُسجَّل وتدفع رسمَك (%1💎) وتُثبَّتان شريكين.")
                  .arg(state.entryFee);
    PlainLabel* line = makeText(explanation, 12.5, 400, &VorlenTheme::textSecondary);
    line->setObjectName(QStringLiteral("cup.inviteBanner.text"));
    column->addWidget(line);
    QHBoxLayout* row = buttonRow(column);
    GoldButton* accept = goldAction(tr2(u"Accepter", u"اقبل"), "cup.accept", busy);
    QObject::connect(accept, &QAbstractButton::clicked, &screen, [&screen] {
        screen.act([](const ApiClient& api) { return api.tournamentAccept(); });
    });
    row->addWidget(accept, 1);
    OutlineButton* decline =
        outlineAction(tr2(u"Refuser", u"ارفض"), std::nullopt, "cup.decline", busy);
    QObject::connect(decline, &QAbstractButton::clicked, &screen, [&screen] {
        // Declining passes Diamonds::kept to act, whereas accept, register and withdraw rely on
        // act's default.
        screen.act([](const ApiClient& api) { return api.tournamentDecline(); },
                   TournamentsScreen::Diamonds::kept);
    });
    row->addWidget(decline, 1);
    return card;
}

}  // namespace vorlen
