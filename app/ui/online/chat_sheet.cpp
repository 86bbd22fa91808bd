/*
 * Shows a table's chat as a sheet. ChatSheet lays out a header, a scrolling log, a strip of
 * quick-phrase chips and a text field with a send button. Whenever the controller signals a
 * change, it rebuilds the log as one ChatLogBubble per entry of the controller's log and scrolls
 * to the end. Sending goes straight to the controller, as a phrase id or trimmed text, and the
 * sheet shows only what the controller's log then holds. A bubble's report request is passed to
 * the OnReport callback with that bubble's entry, and showChatSheet presents the sheet through the
 * Navigator.
 */
#include "app/ui/online/chat_sheet.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/game/online/quick_chat.h"
#include "app/l10n/app_localizations.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/icon_glyph.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/page_column.h"
#include "app/ui/kit/paint.h"
#include "app/ui/kit/panel.h"
#include "app/ui/kit/reading_icon.h"
#include "app/ui/kit/surface.h"
#include "app/ui/kit/text_field.h"
#include "app/ui/online/online_texts.h"
#include "app/ui/online/sheet_heading.h"

namespace vorlen {
namespace {

// The field takes at most 200 characters.
constexpr int kMaxChat = 200;
// How long a press must be held on a bubble before it asks for a report.
constexpr qint64 kHoldMs = 500;
// A bubble's widest share of the window: a 720-px window gives int(0.72 × 720) = 518 px, never
// below the 120 set in sync().
constexpr qreal kBubbleShare = 0.72;

// A quick phrase chip: it sends at once and the sheet stays open.
class PhraseChip : public QAbstractButton {
public:
    explicit PhraseChip(const QString& text, QWidget* parent = nullptr) : QAbstractButton(parent) {
        setText(text);
        setCursor(Qt::PointingHandCursor);
        setFont(Fonts::sans(12.5));
    }
    QSize sizeHint() const override {
        // A text 76 px wide gets a 100 × 32 hint, 12 px of padding on each side.
        return {QFontMetrics(font()).horizontalAdvance(text()) + 24, 32};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const VorlenTheme& theme = VorlenTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintSurface(p, rect(), 16, isDown() ? theme.outline : theme.surfaceHigh, theme.outline, 1);
        p.setPen(theme.textPrimary);
        p.drawText(rect(), Qt::AlignCenter | Qt::TextDontClip, text());
    }
};

// The filled gold send button.
class SendButton : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;
    QSize sizeHint() const override { return {44, 44}; }

protected:
    void paintEvent(QPaintEvent*) override {
        const VorlenTheme& theme = VorlenTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(isDown() ? theme.goldDark : theme.gold);
        // The disc is inset by 1 px so the antialiased edge is not clipped.
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        // A 20 × 20 icon at 12,12 sits centred in the 44 × 44 hint, since 12 + 20 + 12 = 44.
        paintReadingIcon(p, Icon::send, QRectF(12, 12, 20, 20), theme.onGold, layoutDirection());
    }
};

}  // namespace

ChatLogBubble::ChatLogBubble(const ChatLogEntry& entry, const QString& sender, QWidget* parent)
    : QWidget(parent), _entry(entry), _text(new PlainLabel) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(2);
    auto* name = new PlainLabel(sender);
    name->setFont(Fonts::sans(11, 700));
    name->setColor(&VorlenTheme::goldLight);
    // The text goes through OnlineTexts::shownChat, not straight from the entry.
    _text->setText(shownText());
    _text->setFont(Fonts::sans(13.5));
    _text->setColor(&VorlenTheme::textPrimary);
    _text->setWordWrap(true);
    // Own lines read from the box's start, the others' from its end.
    const Qt::Alignment side = entry.mine ? Qt::AlignLeading : Qt::AlignTrailing;
    name->setAlignment(side);
    _text->setAlignment(side);
    column->addWidget(name);
    column->addWidget(_text);
}

QString ChatLogBubble::shownText() const {
    return OnlineTexts::shownChat(_entry.text);
}

void ChatLogBubble::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintSurface(p, rect(), 14, _entry.mine ? withAlpha(theme.gold, 0.18) : theme.surfaceHigh,
                 _entry.mine ? theme.gold : theme.outline, 1);
}

void ChatLogBubble::mousePressEvent(QMouseEvent* event) {
    // Own lines and lines without a player id ignore every press.
    if (!reportable()) return;
    if (event->button() == Qt::RightButton) {
        Q_EMIT reportRequested();
        return;
    }
    // Any other button starts a 500 ms timer; mouseReleaseEvent cancels it, so only a press held
    // past kHoldMs reports.
    _hold = Scheduler::instance().after(kHoldMs, [this] { Q_EMIT reportRequested(); });
}

void ChatLogBubble::mouseReleaseEvent(QMouseEvent*) {
    _hold.cancel();
}

ChatSheet::ChatSheet(OnlineGameController& controller, OnReport onReport, QWidget* parent)
    : QWidget(parent),
      _controller(controller),
      _onReport(std::move(onReport)),
      _title(new PlainLabel),
      _scroll(new QScrollArea),
      _lines(new QWidget),
      _linesLayout(new QVBoxLayout(_lines)),
      _empty(new PlainLabel),
      _input(new TextField) {
    setObjectName(QStringLiteral("online.chat"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    auto* header = sheetHeading(Icon::chatBubble, 20, 8, _title, 16);
    auto* close = new IconButton(Icon::close);
    close->setObjectName(QStringLiteral("online.chatClose"));
    close->setColor(&VorlenTheme::textMuted);
    closeOnClick(close, this);
    header->addWidget(close);
    column->addLayout(header);
    auto* divider = new Panel;
    divider->setFixedHeight(1);
    divider->setRadius(0);
    divider->setFill(&VorlenTheme::outline);
    column->addWidget(divider);

    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _linesLayout->setContentsMargins(0, 0, 0, 0);
    _linesLayout->setSpacing(8);
    _empty->setFont(Fonts::sans(13));
    _empty->setColor(&VorlenTheme::textMuted);
    _empty->setAlignment(Qt::AlignCenter);
    _empty->setWordWrap(true);
    // _empty takes the stretch and a final stretch follows; sync() inserts rows before that last
    // stretch.
    _linesLayout->addWidget(_empty, 1);
    _linesLayout->addStretch();
    // The log lies on the sheet's own colour.
    setClearContent(_scroll, _lines);
    column->addWidget(_scroll, 1);

    auto* phrases = new QScrollArea;
    phrases->setFixedHeight(42);
    phrases->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    phrases->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* strip = new QWidget;
    auto* chips = new QHBoxLayout(strip);
    chips->setContentsMargins(0, 5, 0, 5);
    chips->setSpacing(6);
    // One chip per phrase of the current language. The init-capture copies the id, and the
    // controller receives the id, not the shown text.
    for (const auto& [id, text] : quickChatPhrasesFor(AppText::current())) {
        auto* chip = new PhraseChip(text);
        connect(chip, &QAbstractButton::clicked, this,
                [this, phrase = id] { _controller.chat(phrase); });
        chips->addWidget(chip);
        _chips.push_back(chip);
    }
    setClearContent(phrases, strip);
    column->addWidget(phrases);

    auto* inputRow = new QHBoxLayout;
    _input->setObjectName(QStringLiteral("online.chatInput"));
    _input->setMaxLength(kMaxChat);
    _input->setBorderless(&VorlenTheme::surfaceHigh, 24);
    _input->editor()->setFont(Fonts::sans(14));
    inputRow->addWidget(_input, 1);
    inputRow->addSpacing(8);
    auto* sendButton = new SendButton;
    sendButton->setObjectName(QStringLiteral("online.chatSend"));
    connect(sendButton, &QAbstractButton::clicked, this, &ChatSheet::send);
    // The send button and the field's submission both end in send().
    connect(_input, &TextField::submitted, this, &ChatSheet::send);
    inputRow->addWidget(sendButton);
    column->addLayout(inputRow);

    // Each notification rebuilds only if the log changed, but it always scrolls to the end.
    connect(&_controller, &OnlineGameController::changed, this, [this] {
        sync();
        scrollToEnd();
    });
    // Fills the texts and the first log before the sheet is shown.
    sync();
}

QString ChatSheet::senderOf(const ChatLogEntry& entry) const {
    const AppLocalizations& l10n = AppText::current();
    if (entry.mine) return tr2(l10n, u"Vous", u"أنت");
    // Seat -1, or seat 4 at a table of 4 seats, falls through to the generic player name.
    const auto seats = _controller.seatPlayers();
    if (entry.seat >= 0 && entry.seat < int(seats.size()))
        return seats[size_t(entry.seat)].displayName;
    return OnlineTexts::player(l10n);
}

QList<ChatLogBubble*> ChatSheet::bubbles() const {
    return _lines->findChildren<ChatLogBubble*>();
}

void ChatSheet::sync() {
    // Texts are set on every call, so a language change shows at the next notification even when
    // the log is unchanged.
    _title->setText(tr2(u"Discussion", u"الدردشة"));
    _input->setHint(tr2(u"Écrivez un message…", u"اكتب رسالةً…"));
    _empty->setText(
        tr2(u"Aucun message — lancez la conversation.", u"لا رسائلَ بعد — ابدأ الحديث."));
    const auto& log = _controller.chatLog();
    // An equal log leaves the bubbles as they are.
    if (log == _shown) return;
    _shown = log;
    for (auto* bubble : bubbles()) {
        // Each bubble sits inside a row widget; the row is taken out of the layout at once and
        // deleted later.
        _linesLayout->removeWidget(bubble->parentWidget());
        bubble->parentWidget()->deleteLater();
    }
    _empty->setVisible(log.empty());
    // Read from the window's width at rebuild time; bubbles that already exist keep their maximum
    // when the window is resized.
    const int widest = int(kBubbleShare * window()->width());
    // After the old rows are removed, the layout holds _empty and the stretch (count 2), so the
    // first row goes in at index 1.
    int at = _linesLayout->count() - 1;  // before the stretch
    for (const auto& entry : log) {
        auto* row = new QWidget;
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 4, 0, 4);
        auto* bubble = new ChatLogBubble(entry, senderOf(entry));
        bubble->setMaximumWidth(std::max(120, widest));
        // The signal comes from the bubble itself, so the captured pointer is alive whenever the
        // slot runs.
        connect(bubble, &ChatLogBubble::reportRequested, this, [this, bubble] {
            if (_onReport) _onReport(bubble->entry());
        });
        // Own lines at the left, the others' at the right, whatever the language.
        rowLayout->addWidget(bubble, 0,
                             (entry.mine ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute);
        _linesLayout->insertWidget(at++, row);
    }
}

void ChatSheet::scrollToEnd() {
    // Delayed by 0 so the new rows are laid out before the scroll bar's maximum is read.
    _scrollLater = Scheduler::instance().after(0, [this] {
        _scroll->verticalScrollBar()->setValue(_scroll->verticalScrollBar()->maximum());
    });
}

void ChatSheet::send() {
    const QString text = _input->text().trimmed();
    if (text.isEmpty()) return;
    // The field is cleared at once; the line appears only when the controller's log carries it.
    _controller.chatText(text);
    _input->setText(QString());
}

QCoro::Task<> showChatSheet(Navigator& navigator, ChatSheet* sheet) {
    OverlayStyle style = Navigator::sheetStyle();
    style.fill = &VorlenTheme::surface;
    style.maxHeightFraction = 0.7;
    // The minimum height makes the sheet open at full height even with an empty log: an 800-px
    // navigator gives 560 px.
    sheet->setMinimumHeight(int(0.7 * navigator.height()));
    co_await navigator.showSheet(sheet, style);
}

}  // namespace vorlen
