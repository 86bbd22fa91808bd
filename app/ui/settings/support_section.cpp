/*
 * Shows a support heading and two contact rows, chat and mail, whose links are fetched from the
 * API after construction. The constructor starts with no contacts, so both rows and the section
 * itself are hidden. fetch awaits the request and, if the widget is still shown and contacts came
 * back, setContacts turns each available link into a visible row. Tapping a row opens its link
 * through the scope's URL opener, or posts a short message when that fails.
 */
#include "app/ui/settings/support_section.h"

#include <QVBoxLayout>

#include "app/core/spawn.h"
#include "app/l10n/app_localizations.h"
#include "app/net/api_client.h"
#include "app/platform/url_launcher.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/icon_glyph.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/messenger.h"
#include "app/ui/kit/scope.h"
#include "app/ui/kit/still_shown.h"

namespace vorlen {

namespace {

// Subtitles hold numbers and addresses, so they are laid out left to right and pinned to the right
// edge whatever the page's direction.
ListRow* contactRow(Icon icon, const char* name) {
    auto* row = new ListRow;
    row->setObjectName(QLatin1String(name));
    row->setLeading(new IconGlyph(icon, 24, &VorlenTheme::gold));
    row->addTrailing(new IconGlyph(Icon::openInNew, 20, &VorlenTheme::textMuted));
    ElidedLabel* subtitle = row->subtitleLabel();
    subtitle->setColor(&VorlenTheme::textMuted);
    subtitle->setLayoutDirection(Qt::LeftToRight);
    subtitle->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    return row;
}

}  // namespace

SupportSection::SupportSection(QWidget* parent)
    : QWidget(parent),
      _heading(new PlainLabel),
      _chatRow(contactRow(Icon::chat, "support.chat")),
      _mailRow(contactRow(Icon::mail, "support.mail")) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(8);
    _heading->setFont(Fonts::sans(13.5, 700));
    _heading->setColor(&VorlenTheme::textSecondary);
    _heading->setContentsMargins(4, 0, 4, 0);
    column->addWidget(_heading);
    column->addWidget(_chatRow);
    column->addWidget(_mailRow);
    connect(_chatRow, &QAbstractButton::clicked, this, [this] {
        // A tap on a row with no link does nothing.
        if (_chat) spawn(open(_chat->url), "support chat");
    });
    connect(_mailRow, &QAbstractButton::clicked, this, [this] {
        if (_mail) spawn(open(_mail->url), "support mail");
    });
    setContacts({});
}

void SupportSection::load(const ApiClient& api) {
    spawn(fetch(api.support()), "support contacts");
}

QCoro::Task<> SupportSection::fetch(QCoro::Task<SupportContacts> request) {
    // shown is checked after the await; once it reports false, the coroutine returns without
    // touching this widget.
    const StillShown shown(this);
    _loading = true;
    std::optional<SupportContacts> contacts;
    try {
        contacts = co_await std::move(request);
    } catch (const std::exception&) {
        // No contacts, no message: the section stays hidden.
    }
    if (!shown) co_return;
    _loading = false;
    if (contacts) setContacts(*contacts);
}

// Each link is optional: a row shows only when its link exists, the whole section only when at
// least one does, and retext then refreshes the titles and subtitles.
void SupportSection::setContacts(const SupportContacts& contacts) {
    _chat = supportChatLink(contacts.whatsapp);
    _mail = supportMailLink(contacts.email);
    _chatRow->setVisible(_chat.has_value());
    _mailRow->setVisible(_mail.has_value());
    setVisible(_chat || _mail);
    retext();
}

void SupportSection::retext() {
    _heading->setText(tr2(u"Assistance", u"الدعم الفنّي"));
    _chatRow->setTitle(tr2(u"WhatsApp", u"واتساب"));
    _chatRow->setSubtitle(_chat ? _chat->shown : QString());
    _mailRow->setTitle(tr2(u"E-mail", u"البريد الإلكتروني"));
    _mailRow->setSubtitle(_mail ? _mail->shown : QString());
}

QCoro::Task<> SupportSection::open(QUrl url) {
    const AppScope& scope = AppScope::of(this);
    const StillShown shown(this);
    // When scope.urls is absent or opening fails, the message below is posted, unless shown
    // reports false by then.
    if (scope.urls && co_await scope.urls->open(std::move(url))) co_return;
    if (!shown) co_return;
    Messenger::of(this).post(
        {tr2(u"Impossible d'ouvrir sur cet appareil.", u"تعذّر الفتح على هذا الجهاز."),
         Messenger::Style::Floating, 4000, true},
        true);
}

}  // namespace vorlen
