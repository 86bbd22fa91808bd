/*
 * Builds the views the online page lays over its stages or shows in place of one: a full-page
 * error, a spectator wait, the rounded OnlineBanner with its preset variants, and the invitation
 * banner. The error and wait views share pageHeadColumn for a centred mark and title, and both
 * stand on onPageBackground. The preset builders set only look and mouse behaviour. Texts arrive
 * later through setText, setCode, retext or setInvite, which the page runs again on each change.
 * OnlineBanner::sizeFor lets the page size and place a banner by hand instead of through a layout.
 */
#include "app/ui/online/online_banners.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "app/game/gift_catalogue.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/icon_glyph.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/page_background.h"
#include "app/ui/kit/progress.h"
#include "app/ui/online/online_texts.h"

namespace vorlen {
namespace {

constexpr qreal kPill = 999;  // a radius any banner's height rounds fully

// A banner that stands over the table: on the surface, ringed and marked in `accent`, with a
// soft shadow.
OnlineBanner* raisedOnlineBanner(const QString& name, OnlineBanner::Mark mark, int markSize,
                                 ThemeColor accent, qreal fillOpacity, QWidget* parent) {
    auto* banner = new OnlineBanner(mark, markSize, accent, parent);
    banner->setObjectName(name);
    // The stands-gift banner passes 0.95, so a little of the table shows through; the reconnecting
    // and notice banners pass 1 and are opaque.
    banner->setFill({&VorlenTheme::surface, fillOpacity});
    banner->setBorder(accent, 1);
    banner->setShadow(&VorlenTheme::shadow, 12, {0, 0});
    return banner;
}

}  // namespace

// Building the layout with `view` as its parent installs it on that view, so `mark` and `title`
// are reparented to it when added. The leading stretch and the caller's closing stretch together
// centre the block vertically.
QVBoxLayout* pageHeadColumn(QWidget* view, QWidget* mark, int gap, PlainLabel* title,
                            const QFont& font) {
    auto* column = new QVBoxLayout(view);
    column->addStretch();
    column->addWidget(mark, 0, Qt::AlignHCenter);
    column->addSpacing(gap);
    title->setFont(font);
    title->setColor(&VorlenTheme::textPrimary);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    return column;
}

// The page is returned without a parent; the caller adds it to its stack. Zero margins let `child`
// cover the whole background.
QWidget* onPageBackground(QWidget* child) {
    auto* page = new PageBackground;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    return page;
}

// No text is set here, so the label and the button stay blank until setCode runs.
OnlineErrorView::OnlineErrorView(std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), _text(new PlainLabel), _back(new GoldButton) {
    setObjectName(QStringLiteral("online.error"));
    auto* column = pageHeadColumn(this, new IconGlyph(Icon::errorOutline, 48, &VorlenTheme::danger),
                                  12, _text, Fonts::sans(16));
    column->setContentsMargins(28, 28, 28, 28);
    _text->setWordWrap(true);
    column->addSpacing(20);
    column->addWidget(_back, 0, Qt::AlignHCenter);
    column->addStretch();
    // onBack is moved into the lambda, so the connection holds the only copy of the callback.
    connect(_back, &QAbstractButton::clicked, this, [onBack = std::move(onBack)] { onBack(); });
}

// The button label is set together with the message, so calling setCode again also picks up a
// change of language.
void OnlineErrorView::setCode(const QString& code) {
    _code = code;
    _text->setText(text());
    _back->setText(tr2(u"Retour", u"رجوع"));
}

// Reads AppText::current() on every call, so the result follows the language in use at that
// moment, not the one active when the code was stored.
QString OnlineErrorView::text() const {
    return OnlineTexts::errorText(AppText::current(), _code);
}

SpectateLoading::SpectateLoading(QWidget* parent) : QWidget(parent), _text(new PlainLabel) {
    setObjectName(QStringLiteral("online.spectateLoading"));
    // The trailing stretch balances the one pageHeadColumn puts above the spinner, which keeps the
    // spinner and title centred.
    pageHeadColumn(this, new Spinner(48), 20, _text, Fonts::sans(16, 800))->addStretch();
    // Called at once, so the wait view has its text from the start, unlike the error view.
    retext();
}

void SpectateLoading::retext() {
    _text->setText(tr2(u"Entrée dans les tribunes…", u"جاري الدخول إلى المدرّجات…"));
}

// markSize and markColor are read only for an icon or spinner mark; with Mark::none the row holds
// just the label, which takes all remaining width through its stretch of 1.
OnlineBanner::OnlineBanner(Mark mark, int markSize, ThemeColor markColor, QWidget* parent)
    : Panel(parent), _label(new PlainLabel) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 7, 14, 7);
    row->setSpacing(8);
    if (mark == Mark::icon) {
        _icon = new IconGlyph(Icon::info, markSize, markColor);
        row->addWidget(_icon, 0, Qt::AlignVCenter);
    } else if (mark == Mark::spinner) {
        _spinner = new Spinner(markSize);
        _spinner->setColor(markColor);
        row->addWidget(_spinner, 0, Qt::AlignVCenter);
    }
    _label->setColor(&VorlenTheme::textPrimary);
    _label->setAlignment(Qt::AlignCenter);
    row->addWidget(_label, 1);
    // kPill is larger than any banner's height, so the ends are fully round; the notice banner
    // sets a smaller radius afterwards.
    setRadius(kPill);
}

void OnlineBanner::setText(const QString& text) {
    _label->setText(text);
}

QString OnlineBanner::text() const {
    return _label->text();
}

void OnlineBanner::setIcon(Icon icon) {
    // Has no effect on a banner built without an icon mark.
    if (_icon) _icon->setIcon(icon);
}

void OnlineBanner::setTextFont(const QFont& font, bool wrap) {
    _label->setFont(font);
    _label->setWordWrap(wrap);
}

// Works the size out from fonts and margins rather than the layout. For example, with margins of
// 14, a 16-wide icon (mark 24) and maxWidth 300, room is 248. A text 300 wide gives oneLine 302:
// when wrapping it takes 248 wide at heightForWidth(248); otherwise it is clipped to 248 on one
// line. The height is the taller of text and mark, plus 14.
QSize OnlineBanner::sizeFor(int maxWidth) const {
    const QMargins margins = layout()->contentsMargins();
    const int mark = _icon ? _icon->width() + 8 : _spinner ? _spinner->width() + 8 : 0;
    const int room = maxWidth - margins.left() - margins.right() - mark;
    const QFontMetrics metrics(_label->font());
    // The 2 extra pixels give slack so that text measured to fit does not wrap anyway.
    const int oneLine = metrics.horizontalAdvance(_label->text()) + 2;
    int textWidth = std::min(oneLine, room);
    int textHeight = metrics.height();
    if (_label->wordWrap() && oneLine > room) {
        textHeight = _label->heightForWidth(room);
        textWidth = room;
    }
    const int markHeight = _icon ? _icon->height() : _spinner ? _spinner->height() : 0;
    return {textWidth + mark + margins.left() + margins.right(),
            std::max(textHeight, markHeight) + margins.top() + margins.bottom()};
}

void OnlineBanner::mouseReleaseEvent(QMouseEvent* event) {
    // Emits only when the release lands inside the banner. Of the preset banners, only the notice
    // banner lacks WA_TransparentForMouseEvents, so it is the only one that can emit.
    if (rect().contains(event->position().toPoint())) Q_EMIT clicked();
}

QString watchersText(int count, bool spectating) {
    const QString number = QString::number(count);
    if (!spectating) return number;
    // The number is isolated so that digits keep their order inside right-to-left text.
    return tr2(u"Spectateur · ", u"تشاهد · ") + ltrIsolate(number);
}

OnlineBanner* makeWatchersChip(QWidget* parent) {
    auto* chip = new OnlineBanner(OnlineBanner::Mark::icon, 16, &VorlenTheme::goldLight, parent);
    chip->setObjectName(QStringLiteral("online.watchers"));
    chip->setIcon(Icon::visibility);
    chip->layout()->setSpacing(5);
    chip->setFill({&VorlenTheme::surface, 0.9});
    chip->setBorder(&VorlenTheme::outline, 1);
    chip->setTextFont(Fonts::sans(12.5, 700), false);
    // Taps pass through the chip to the table beneath it.
    chip->setAttribute(Qt::WA_TransparentForMouseEvents);
    return chip;
}

QString standsGiftText(const QString& label, const QString& giftId) {
    // giftEmoji gives no value for an id outside the catalogue, and the fallback covers that case.
    return label + QLatin1Char(' ') + giftEmoji(giftId).value_or(QStringLiteral("🎁"));
}

OnlineBanner* makeStandsGiftBanner(QWidget* parent) {
    auto* banner = raisedOnlineBanner(QStringLiteral("online.standsGift"), OnlineBanner::Mark::none,
                                      0, &VorlenTheme::gold, 0.95, parent);
    banner->setTextFont(Fonts::sans(13, 700), true);
    // The banner only informs, so it must not block taps on the seats below it.
    banner->setAttribute(Qt::WA_TransparentForMouseEvents);
    return banner;
}

OnlineBanner* makeReconnectingBanner(QWidget* parent) {
    auto* banner =
        raisedOnlineBanner(QStringLiteral("online.reconnecting"), OnlineBanner::Mark::spinner, 14,
                           &VorlenTheme::warning, 1, parent);
    banner->setTextFont(Fonts::sans(13, 700), false);
    banner->setAttribute(Qt::WA_TransparentForMouseEvents);
    return banner;
}

OnlineBanner* makeNoticeBanner(QWidget* parent) {
    auto* banner = raisedOnlineBanner(QStringLiteral("online.notice"), OnlineBanner::Mark::icon, 18,
                                      &VorlenTheme::warning, 1, parent);  // the info mark
    // Overrides the pill radius, because this banner's text wraps and it can grow to several
    // lines.
    banner->setRadius(14);
    banner->setTextFont(Fonts::sans(13), true);
    banner->setCursor(Qt::PointingHandCursor);
    return banner;
}

QString inviteText(const QString& name) {
    // Isolating the name stops its own text direction from reordering the rest of the sentence.
    return tr2(u"%1 vous invite à sa table", u"%1 يدعوك إلى طاولته").arg(isolate(name));
}

InviteBanner::InviteBanner(std::function<void()> onAccept, std::function<void()> onDismiss,
                           QWidget* parent)
    : Panel(parent), _label(new PlainLabel), _later(new TextButton), _join(new GoldButton) {
    setObjectName(QStringLiteral("online.invite"));
    setFill(&VorlenTheme::surface);
    setBorder(&VorlenTheme::gold, 1);
    setRadius(16);
    setShadow(&VorlenTheme::shadow, 16, {0, 0});
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->addWidget(new IconGlyph(Icon::mail, 20, &VorlenTheme::goldLight), 0, Qt::AlignVCenter);
    row->addSpacing(10);
    _label->setFont(Fonts::sans(13.5, 700));
    _label->setColor(&VorlenTheme::textPrimary);
    _label->setWordWrap(true);
    row->addWidget(_label, 1);
    _later->setColor(&VorlenTheme::textMuted);
    row->addWidget(_later);
    row->addWidget(_join);
    connect(_later, &QAbstractButton::clicked, this,
            [dismiss = std::move(onDismiss)] { dismiss(); });
    connect(_join, &QAbstractButton::clicked, this, [accept = std::move(onAccept)] { accept(); });
}

// The button labels are set here too, so the buttons stay blank until the first invite arrives;
// each call refreshes them in the current language.
void InviteBanner::setInvite(const InviteEvent& invite) {
    _invite = invite;
    _label->setText(text());
    _later->setText(tr2(u"Plus tard", u"لاحقًا"));
    _join->setText(tr2(u"Rejoindre", u"انضمّ"));
}

QString InviteBanner::text() const {
    return inviteText(_invite.displayName);
}

}  // namespace vorlen
