#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace vorlen {

// A support contact as the settings screen shows and opens it.
struct SupportLink {
    QString shown;  // "+22236123456", "aide@vorlen.mr"
    QUrl url;       // https://<chat host>/22236123456, mailto:aide@vorlen.mr

    friend bool operator==(const SupportLink&, const SupportLink&) = default;
};

// The host of the chat service's click-to-chat links, a setting of the build.
QString supportChatHost();

// The chat link of a number from the back end: 6 to 15 Latin digits after an optional leading
// "+". Anything else (letters, separators, a query) gives nothing, so no outside text ever
// shapes the link.
std::optional<SupportLink> supportChatLink(const QString& number);

// The mail link of an address from the back end, accepted only in a plain form: one "@", a
// local part of letters, digits and ". _ + -", and a domain of at least two labels of letters,
// digits and "-". Queries ("?subject=", "&attach="), several recipients, spaces and control
// characters give nothing.
std::optional<SupportLink> supportMailLink(const QString& address);

}  // namespace vorlen
