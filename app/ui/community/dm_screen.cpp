/*
 * Shows one conversation with a friend and sends new messages. The constructor builds a bar with
 * the avatar, name, online line and menu; a StateView around a list holding one BubbleList; and an
 * input row with a SendButton. It then loads the conversation and polls it every `pollEveryMs`.
 * refresh() replaces `_messages` and hands them to the bubbles. sync() maps `_loading`, `_error`
 * and the message count onto the state view. send() uses `_sending` to block a second send, and
 * when an answer is lost it rereads the conversation to learn whether the message was stored. The
 * menu leads to report() or block().
 */
#include "app/ui/community/dm_screen.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "app/core/spawn.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/net/api_client.h"
#include "app/net/api_exception.h"
#include "app/net/social/social_errors.h"
#include "app/net/swallowed_failure.h"
#include "app/ui/community/bubble_list.h"
#include "app/ui/community/player_blocking.h"
#include "app/ui/community/player_names.h"
#include "app/ui/kit/busy_focus.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/dialogs.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/messenger.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/popup_menu.h"
#include "app/ui/kit/reading_icon.h"
#include "app/ui/kit/simple_top_bar.h"
#include "app/ui/kit/state_view.h"
#include "app/ui/kit/still_shown.h"
#include "app/ui/kit/text_field.h"
#include "app/ui/kit/unconfirmed_change.h"
#include "app/ui/players/player_avatar.h"
#include "app/ui/routes.h"

namespace vorlen {

namespace {

constexpr qint64 kSpinPeriodMs = 1000;

}  // namespace

// `_spin` calls update() on each tick, so the spinner redraws while it runs.
SendButton::SendButton(QWidget* parent) : QAbstractButton(parent), _spin([this] { update(); }) {
    setObjectName(QStringLiteral("dm.send"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(48, 48);
}

// While a message is sent, the button is disabled without losing keyboard focus, and the spinner
// loops once per 1000 ms.
void SendButton::setSending(bool sending) {
    if (sending == _sending) return;
    _sending = sending;
    setEnabledKeepingFocus(this, !sending);
    if (sending) {
        _spin.loop(kSpinPeriodMs);
    } else {
        _spin.stop();
    }
    update();
}

void SendButton::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The circle is inset by 1 px on each side so its antialiased edge stays inside the 48 px
    // button.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isDown() ? theme.goldDark : theme.gold);
    painter.drawEllipse(box);
    if (showsFocusRing(this)) paintFocusRing(painter, box, box.width() / 2, theme);
    // While sending, the spinner replaces the plane. If the animation is not running, it is drawn
    // still at 0.3.
    if (_sending) {
        const QRectF spinner(box.center() - QPointF(9, 9), QSizeF(18, 18));
        paintSpinner(painter, spinner, theme.onGold, _spin.running() ? _spin.value() : 0.3, 2);
        return;
    }
    // The paper plane flies the way the text reads, as in the table chat.
    paintReadingIcon(painter, Icon::send, QRectF(box.center() - QPointF(10, 10), QSizeF(20, 20)),
                     theme.onGold, layoutDirection());
}

// `_bar`, `_stateLine` and `_state` start null and are set in the body, once their widgets are
// built.
DmScreen::DmScreen(const AppScope& scope, QString myId, FriendPlayer friendPlayer,
                   qint64 pollEveryMs, QWidget* parent)
    : Screen(scope, parent),
      _api(scope.apiClient()),
      _myId(std::move(myId)),
      _friend(std::move(friendPlayer)),
      _bar(nullptr),
      _stateLine(nullptr),
      _menu(new IconButton(Icon::moreVert)),
      _state(nullptr),
      _list(new ListView),
      _bubbles(new BubbleList),
      _input(new TextField(TextField::Kind::MultiLine)),
      _send(new SendButton) {
    setObjectName(QStringLiteral("DmScreen"));
    const QString name = friendShownName(_friend.displayName);

    // The bar: avatar, name over the online state (as handed over, never refreshed), menu.
    auto* who = new QWidget;
    who->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* whoRow = new QHBoxLayout(who);
    whoRow->setContentsMargins(0, 0, 0, 0);
    whoRow->setSpacing(10);
    auto* avatar = new PlayerAvatarWidget({_friend.avatarUrl,
                                           PlayerAvatar::initialOf(name, AppText::current()), 34,
                                           theme().surfaceHigh, 1.2});
    avatar->setObjectName(QStringLiteral("dm.avatar"));
    whoRow->addWidget(avatar);
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    auto* nameLabel = new ElidedLabel;
    nameLabel->setObjectName(QStringLiteral("dm.name"));
    nameLabel->setFont(Fonts::sans(16, 800));
    nameLabel->setText(name);
    names->addWidget(nameLabel);
    auto* online = new PlainLabel;
    online->setObjectName(QStringLiteral("dm.online"));
    online->setFont(Fonts::sans(11));
    // Only the colour is set here. The online text itself is set in sync().
    online->setColor(_friend.online ? &VorlenTheme::success : &VorlenTheme::textMuted);
    _stateLine = online;
    names->addWidget(online);
    whoRow->addLayout(names, 1);
    _menu->setObjectName(QStringLiteral("dm.menu"));
    _menu->setColor(&VorlenTheme::textSecondary);
    whoRow->addWidget(_menu);
    auto* top = new SimpleTopBar({}, who, this);
    // The title is hidden because the `who` widget carries the friend's name.
    top->titleLabel()->hide();
    _bar = top;

    _list->setObjectName(QStringLiteral("dm.list"));
    // There is no pull to refresh; the poll started at the end of the constructor keeps the list
    // current.
    _list->setRefreshable(false);
    _list->addItem(_bubbles);
    _state = new StateView(_list, this);
    _state->setObjectName(QStringLiteral("dm.body"));
    // A retry runs a first load again, so its failure shows the error view once more.
    connect(_state, &StateView::retry, this, [this] { spawn(refresh(true), "conversation"); });

    _input->setObjectName(QStringLiteral("dm.input"));
    _input->editor()->setFont(Fonts::sans(14));
    // The field grows from one line up to four, then scrolls.
    _input->setLines(1, 4);
    _input->setMaxLength(kTextMax);
    // Enter and the button both run send(), which ignores an empty text or a send already under
    // way.
    _input->setSubmitOnEnter(true);
    _input->setBorderless(&VorlenTheme::surface, 24);
    connect(_input, &TextField::submitted, this, [this] { spawn(send(), "message"); });
    // The conversation opens with the keyboard in the message field.
    setFocusProxy(_input);
    connect(_send, &QAbstractButton::clicked, this, [this] { spawn(send(), "message"); });
    connect(_menu, &QAbstractButton::clicked, this, [this] { spawn(openMenu(), "dm menu"); });
    auto* inputBar = new QHBoxLayout;
    inputBar->setContentsMargins(12, 8, 12, 12);
    inputBar->setSpacing(8);
    inputBar->addWidget(_input, 1, Qt::AlignBottom);
    inputBar->addWidget(_send, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(_state, 1);
    layout->addLayout(inputBar);

    // Only the first load may show an error. Each poll runs refresh(false), whose failures change
    // nothing on screen.
    spawn(refresh(true), "conversation");
    every(pollEveryMs, [this] { spawn(refresh(false), "conversation poll"); });
}

// Run on each scheduled sync. The state view follows this priority: loading first, then error,
// then empty, then content.
void DmScreen::sync() {
    static_cast<PlainLabel*>(_stateLine)
        ->setText(_friend.online ? tr2(u"En ligne", u"متصل") : tr2(u"Hors ligne", u"غير متصل"));
    _menu->setAccessibleName(tr2(u"Options", u"خيارات"));
    _input->setHint(tr2(u"Écrivez un message…", u"اكتب رسالةً…"));
    _send->setSending(_sending);
    _send->setAccessibleName(tr2(u"Envoyer", u"إرسال"));
    if (_loading) {
        _state->showLoading();
    } else if (_error) {
        _state->showError(*_error, tr2(u"Réessayer", u"أعِد المحاولة"));
    } else if (_messages.isEmpty()) {
        _state->showEmpty(
            tr2(u"Aucun message — lancez la conversation.", u"لا رسائلَ بعد — ابدأ الحديث."), {},
            Icon::chatBubbleOutline);
    } else {
        _state->showContent();
    }
}

QCoro::Task<> DmScreen::refresh(bool first) {
    const StillShown shown(this);
    try {
        QList<ChatMessage> items = co_await _api.conversation(_friend.id);
        if (!shown) co_return;
        // The back end lists the newest first; the newest goes at the bottom.
        std::reverse(items.begin(), items.end());
        // The scroll jumps only on the first load or when the count rises. For example, 5 messages
        // followed by a poll of 6 scrolls to the bottom, while a poll of 5 keeps the reader's
        // place.
        const bool grown = items.size() > _messages.size();
        _messages = std::move(items);
        _bubbles->setMessages(_messages, _myId);
        _loading = false;
        _error.reset();
        scheduleSync();
        if (first || grown) scrollToEnd();
        co_return;
    } catch (const ApiException& failure) {
        // A poll's failure is dropped. Only the first load keeps an error, using the server's text
        // for an ApiException and a connection text otherwise.
        if (first && shown) _error = messageErrorText(failure.error());
    } catch (...) {
        logSwallowedFailure("conversation");
        if (first && shown) {
            _error = tr2(u"Connexion au serveur impossible.", u"تعذّر الاتّصال بالخادم.");
        }
    }
    // A failed poll changes nothing and says nothing.
    if (!first || !shown) co_return;
    _loading = false;
    scheduleSync();
}

void DmScreen::scrollToEnd() {
    // Deferred to a later turn of the event loop, so the new bubbles are laid out first. The state
    // view is switched to content if needed, and the column's layout is activated, so the scroll
    // bar's maximum covers the new height.
    after(0, [this] {
        if (_state->state() != StateView::State::Content) syncNow();
        if (QWidget* column = _list->widget()) {
            if (column->layout()) column->layout()->activate();
        }
        _list->verticalScrollBar()->setValue(_list->verticalScrollBar()->maximum());
    });
}

QCoro::Task<> DmScreen::send() {
    // The text is trimmed, so blanks alone send nothing. The trimmed text is what is sent and
    // later compared.
    const QString text = _input->text().trimmed();
    if (text.isEmpty() || _sending) co_return;
    _sending = true;
    // Synced at once, not scheduled, so the button turns into a spinner before the request is
    // awaited.
    syncNow();
    const StillShown shown(this);
    // The failure is held as an exception_ptr so that both a direct failure and one left after the
    // reread reach the same reporting step.
    std::exception_ptr failure;
    try {
        ChatMessage sent = co_await _api.sendMessage(_friend.id, text);
        if (!shown) co_return;
        _input->setText({});
        // The new message is appended to a copy of the list, which is then handed to the bubbles.
        _messages = QList<ChatMessage>(_messages) << sent;
        _bubbles->setMessages(_messages, _myId);
        scrollToEnd();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!shown) co_return;
    if (failure && outcomeUnknown(failure)) {
        // The message may have been stored although its answer was lost: the conversation
        // read again tells, before the user can send it a second time.
        co_await refresh(false);
        if (!shown) co_return;
        // The message counts as delivered if the reread list ends with one of the user's own
        // messages with the same text. For example, "hi" sent with its answer lost, then a list
        // ending in the user's "hi", clears the input and shows no toast.
        const bool arrived =
            !_messages.isEmpty() && _messages.back().from == _myId && _messages.back().text == text;
        if (arrived) {
            _input->setText({});
            failure = nullptr;
        }
    }
    if (failure) {
        try {
            // Rethrown to sort by type: an ApiException shows the server's error text, and
            // anything else is logged and shows a connection toast.
            std::rethrow_exception(failure);
        } catch (const ApiException& e) {
            Messenger::of(this).toast(messageErrorText(e.error()));
        } catch (...) {
            logSwallowedFailure("message");
            Messenger::of(this).toast(tr2(u"Envoi impossible — vérifiez votre connexion.",
                                          u"تعذّر الإرسال — تحقّق من الاتّصال."));
        }
    }
    // Reached on every path where the screen is still shown, so the button always comes back.
    _sending = false;
    scheduleSync();
}

QCoro::Task<> DmScreen::openMenu() {
    const StillShown shown(this);
    QList<MenuChoice> choices{
        {QStringLiteral("report"), tr2(u"Signaler le joueur", u"بلاغ عن اللاعب")},
        {QStringLiteral("block"), tr2(u"Bloquer", u"حظر"), &VorlenTheme::danger}};
    auto menu = showMenu(Navigator::of(this), _menu, choices);
    const std::optional<QString> choice = co_await std::move(menu);
    // A dismissed menu gives no choice and does nothing. Any choice other than "block" opens the
    // report.
    if (!shown || !choice) co_return;
    if (*choice == QStringLiteral("block")) {
        co_await block();
    } else {
        co_await report();
    }
}

QCoro::Task<> DmScreen::report() {
    const StillShown shown(this);
    const QString area = QStringLiteral("message");
    auto reporting =
        showReportDialog(Navigator::of(this), _api, area, _friend.id, _friend.displayName);
    const bool sent = co_await std::move(reporting);
    // The toast appears only if the dialog says the report went out and the screen is still shown.
    if (sent && shown) {
        Messenger::of(this).toast(
            tr2(u"Signalement envoyé — il sera examiné.", u"وصل بلاغك — سيُراجَع."));
    }
}

QCoro::Task<> DmScreen::block() {
    const StillShown shown(this);
    ConfirmText text{
        tr2(u"Bloquer ", u"حظر ") + isolate(_friend.displayName) + tr2(u" ?", u"؟"),
        tr2(u"Il est retiré de vos amis, ne peut plus vous écrire ni vous inviter, et ses "
            u"messages ne vous parviennent plus à la table.",
            u"يُحذف من أصدقائك، ولا يراسلك ولا يدعوك، ولا يصلك كلامه على الطاولة."),
        tr2(u"Retour", u"تراجع"), tr2(u"Bloquer", u"احظر")};
    auto asking = confirm(Navigator::of(this), text, ConfirmLook::dangerText);
    const std::optional<bool> sure = co_await std::move(asking);
    // Only an explicit yes goes on; a dismissed dialog or "Retour" stops here.
    if (!shown || sure != true) co_return;
    auto blocking = blockAndConfirm(_api, _friend.id);
    const Settled<Json> end = co_await std::move(blocking);
    if (!shown) co_return;
    // Success closes the conversation with true. A refusal shows the server's text. Any other
    // failure shows the unconfirmed-block text.
    if (!end.failure) {
        Navigator::of(this).close(this, true);
    } else if (const auto refusal = refusalOf(end.failure)) {
        Messenger::of(this).toast(messageErrorText(refusal->error()));
    } else {
        Messenger::of(this).toast(unconfirmedChangeText(ChangeTouched::block));
    }
}

void DmScreen::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), theme().backgroundBottom);
    // The bar's band, as tall as the bar, gets the top colour over the bottom fill.
    painter.fillRect(QRect(0, 0, width(), _bar->height()), theme().backgroundTop);
}

}  // namespace vorlen
