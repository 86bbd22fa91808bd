// The events players create: one card per event and the card that creates one.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/net/api_client.h"
#include "app/ui/competition/tournament_parts.h"
#include "app/ui/competition/tournament_sections.h"
#include "app/ui/competition/tournament_texts.h"
#include "app/ui/competition/tournaments_screen.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/pill.h"

namespace vorlen {

namespace {

// Playing is tested first, so a running player event reads "En cours". Otherwise a non-empty
// creator name marks a player-created event, and anything else is a plain event.
QString statusOf(const EventView& event) {
    if (event.phase == QLatin1String("playing")) return tr2(u"En cours", u"جارية الآن");
    if (!event.creatorName.isEmpty()) return tr2(u"Tournoi de joueur", u"مسابقة لاعب");
    return tr2(u"Événement", u"فعاليّة");
}

// named sets the object name and enables the button only when not busy, then returns the same
// pointer so it can wrap a constructor call.
template <typename Button>
Button* named(Button* button, const char* name, bool busy) {
    button->setObjectName(QLatin1String(name));
    button->setEnabled(!busy);
    return button;
}

// Only a minimum height is set here, so the button can still grow with its layout.
GoldButton* goldButton(const QString& text, int height) {
    auto* button = new GoldButton(text);
    button->setFont(Fonts::sans(15, 800));
    button->setMinimumHeight(height);
    return button;
}

// Accept or refuse an invitation to be somebody's partner in the event.
void addInvitation(TournamentsScreen& screen, QBoxLayout* column, const EventView& event,
                   bool busy) {
    column->addWidget(makeText(
        nameFirst(isolate(*event.inviteFrom) +
                  tr2(u" vous invite comme partenaire pour cet événement 🤝",
                      u" يدعوك شريكًا له في هذه الفعاليّة 🤝")),
        13.5, 700, &VorlenTheme::textPrimary));
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    // The id is copied so the click handlers keep only the id, not a reference to the event.
    const QString id = event.id;
    auto* accept = named(goldButton(tr2(u"Accepter", u"اقبل"), 44), "event.accept", busy);
    QObject::connect(accept, &QAbstractButton::clicked, &screen, [&screen, id] {
        screen.act([id](const ApiClient& api) { return api.tournamentAccept(id); });
    });
    row->addWidget(accept, 1);
    auto* decline = named(tournamentButton(tr2(u"Refuser", u"ارفض")), "event.decline", busy);
    QObject::connect(decline, &QAbstractButton::clicked, &screen, [&screen, id] {
        screen.act([id](const ApiClient& api) { return api.tournamentDecline(id); },
                   TournamentsScreen::Diamonds::kept);
    });
    row->addWidget(decline, 1);
    column->addLayout(row);
}

}  // namespace

// The event countdown uses eventCountdown, whereas the daily cup formats its time with
// minutesSeconds.
QString eventStartText(qint64 seconds) {
    return tr2(u"Débute dans ", u"تبدأ بعد ") + eventCountdown(seconds);
}

// The buttons are chosen in a fixed order. A pending invitation wins over everything else. Before
// play, an unregistered user gets register, and a registered one gets withdraw plus invite when
// partnerless. While playing, no action is offered. The eventId property tags the card with its
// event.
QWidget* eventCard(TournamentsScreen& screen, const EventView& event) {
    const bool busy = screen.busy();
    const bool playing = event.phase == QLatin1String("playing");
    const QString id = event.id;
    auto* card = new TournamentCard(true);
    card->setObjectName(QStringLiteral("event.card"));
    card->setProperty("eventId", id);
    QBoxLayout* column = card->column();

    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    head->addWidget(new GlyphView(Glyph::celebration, 24, &VorlenTheme::goldLight));
    head->addWidget(makeText(event.title, 16, 800, &VorlenTheme::textPrimary), 1);
    Pill* status = makeChip(statusOf(event));
    status->setObjectName(QStringLiteral("event.status"));
    head->addWidget(status);
    column->addLayout(head);

    if (!event.creatorName.isEmpty()) {
        PlainLabel* organiser =
            makeText(tr2(u"Organisé par : ", u"ينظّمها: ") + isolate(event.creatorName), 12.5, 700,
                     &VorlenTheme::goldLight);
        organiser->setObjectName(QStringLiteral("event.organiser"));
        column->addWidget(organiser);
    }
    PlainLabel* figures = makeText(tr2(u"Entrée : %1💎  ·  Inscrits : %2/%3  ·  Cagnotte : %4💎",
                                       u"الدخول: %1💎  ·  المسجّلون: %2/%3  ·  الصندوق: %4💎")
                                       .arg(event.entryFee)
                                       .arg(event.players)
                                       .arg(event.size)
                                       .arg(event.pool),
                                   12.5, 400, &VorlenTheme::textSecondary);
    figures->setObjectName(QStringLiteral("event.figures"));
    column->addWidget(figures);
    // A start countdown only makes sense before play, so running events have none.
    if (!playing) {
        ElidedLabel* start = countdownText(eventStartText(event.startsInSeconds));
        start->setObjectName(QStringLiteral("event.countdown"));
        column->addWidget(glyphLine(Glyph::timer, start));
    }

    if (event.inviteFrom) {
        addInvitation(screen, column, event, busy);
    } else if (!playing && !event.registered) {
        auto* join =
            named(goldButton(tr2(u"S'inscrire — %1💎", u"سجّل — %1💎").arg(event.entryFee), 44),
                  "event.register", busy);
        QObject::connect(join, &QAbstractButton::clicked, &screen, [&screen, id] {
            screen.act([id](const ApiClient& api) { return api.tournamentRegister(id); });
        });
        column->addWidget(join);
    } else if (!playing) {
        // A vertical box keeps withdraw and invite on separate full-width lines.
        auto* row = new QVBoxLayout;
        row->setSpacing(8);
        auto* withdraw =
            named(tournamentButton(tr2(u"Se retirer et être remboursé", u"انسحب واسترد رسمك")),
                  "event.withdraw", busy);
        QObject::connect(withdraw, &QAbstractButton::clicked, &screen, [&screen, id] {
            screen.act([id](const ApiClient& api) { return api.tournamentUnregister(id); });
        });
        row->addWidget(withdraw, 1);
        if (!event.partner) {
            auto* invite =
                named(tournamentButton(tr2(u"Inviter un partenaire", u"ادعُ شريكًا"), Icon::groupAdd),
                      "event.invite", busy);
            QObject::connect(invite, &QAbstractButton::clicked, &screen,
                             [&screen, id] { screen.pickPartner(id); });
            row->addWidget(invite);
        }
        column->addLayout(row);
    }
    if (event.partner) {
        column->addWidget(partnerLine(*event.partner, "event.partner"));
    }
    // Only the creator's own event can be cancelled, and only before it starts. The whole event is
    // copied into the handler for cancelEvent.
    if (event.mine && !playing) {
        auto* cancel = named(tournamentButton(tr2(u"Annuler mon tournoi", u"ألغِ مسابقتك"),
                                              Icon::cancel, &VorlenTheme::danger),
                             "event.cancel", busy);
        QObject::connect(cancel, &QAbstractButton::clicked, &screen,
                         [&screen, event] { screen.cancelEvent(event); });
        column->addWidget(cancel);
    }
    return card;
}

QWidget* createEventCard(TournamentsScreen& screen) {
    auto* card = new TournamentCard(false);
    card->setObjectName(QStringLiteral("event.createCard"));
    PlainLabel* title =
        makeText(tr2(u"Créez votre tournoi", u"أنشئ مسابقتك"), 15, 800, &VorlenTheme::textPrimary);
    PlainLabel* note = makeText(tr2(u"À votre nom, avec la mise de votre choix — création 50💎",
                                    u"باسمك وبرسمٍ تحدّده — رسم الإنشاء 50💎"),
                                12, 400, &VorlenTheme::textSecondary);
    QHBoxLayout* row = glyphHead(Glyph::addCircle, 24, title, note);
    GoldButton* create =
        named(goldButton(tr2(u"Créer", u"أنشئ"), 40), "event.create", screen.busy());
    create->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The width is 16 less than the natural hint, but never under 96. For example, a hint of 130
    // gives 114, and a hint of 100 gives 96.
    create->setFixedWidth(qMax(96, create->sizeHint().width() - 16));
    QObject::connect(create, &QAbstractButton::clicked, &screen,
                     [&screen] { screen.createEvent(); });
    row->addWidget(create);
    card->column()->addLayout(row);
    return card;
}

}  // namespace vorlen
