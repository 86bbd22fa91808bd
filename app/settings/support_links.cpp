/*
 * Checks support contacts sent by the back end and builds links only from those that pass. A phone
 * number becomes an https click-to-chat URL on the build's chat host, and an email address becomes
 * a mailto URL. The helpers check length limits and ASCII character sets one part at a time. On
 * any failed check the public functions return nothing rather than altering the text.
 */
#include "app/settings/support_links.h"

#include <QStringList>

#include <algorithm>

namespace vorlen {

namespace {

constexpr qsizetype kMinDigits = 6;
constexpr qsizetype kMaxDigits = 15;  // the longest international number
// These bound the whole address, its local part and each domain label.
constexpr qsizetype kMaxAddress = 254;
constexpr qsizetype kMaxLocalPart = 64;
constexpr qsizetype kMaxLabel = 63;

// Compares against ASCII ranges only, so non-Latin letters and digits fail.
bool isAsciiLetterOrDigit(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// Empty text gives true, so callers must check the length first, as supportChatLink does.
bool allDigits(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool validLocalPart(QStringView local) {
    if (local.isEmpty() || local.size() > kMaxLocalPart) return false;
    if (local.startsWith(u'.') || local.endsWith(u'.') || local.contains(u"..")) return false;
    return std::all_of(local.begin(), local.end(), [](QChar c) {
        return isAsciiLetterOrDigit(c) || c == u'.' || c == u'_' || c == u'+' || c == u'-';
    });
}

bool validDomain(const QString& domain) {
    const QStringList labels = domain.split(u'.');
    // "a.b" gives two labels and passes this step. "localhost" gives one label and fails. "a.b."
    // ends in an empty label, which the check below rejects.
    if (labels.size() < 2) return false;
    return std::all_of(labels.begin(), labels.end(), [](const QString& label) {
        if (label.isEmpty() || label.size() > kMaxLabel) return false;
        if (label.startsWith(u'-') || label.endsWith(u'-')) return false;
        return std::all_of(label.begin(), label.end(),
                           [](QChar c) { return isAsciiLetterOrDigit(c) || c == u'-'; });
    });
}

}  // namespace

QString supportChatHost() {
    return QStringLiteral(VORLEN_CHAT_HOST);
}

std::optional<SupportLink> supportChatLink(const QString& number) {
    // Drops at most one leading '+'. "+22236123456" leaves 11 digits; "++1234567" leaves a '+'
    // that allDigits rejects.
    const QStringView digits = QStringView(number).mid(number.startsWith(u'+') ? 1 : 0);
    if (digits.size() < kMinDigits || digits.size() > kMaxDigits || !allDigits(digits)) {
        return std::nullopt;
    }
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(supportChatHost());
    url.setPath(QLatin1Char('/') + digits.toString());
    // The shown form always gets a '+', whether or not the input had one.
    return SupportLink{QLatin1Char('+') + digits.toString(), url};
}

std::optional<SupportLink> supportMailLink(const QString& address) {
    // Counting first guarantees that indexOf finds the only '@', so "a@b@c" never reaches the
    // split.
    if (address.size() > kMaxAddress || address.count(u'@') != 1) return std::nullopt;
    const qsizetype at = address.indexOf(u'@');
    if (!validLocalPart(QStringView(address).left(at)) || !validDomain(address.mid(at + 1))) {
        return std::nullopt;
    }
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // DecodedMode takes the address literally and leaves any needed percent-encoding to QUrl.
    url.setPath(address, QUrl::DecodedMode);
    return SupportLink{address, url};
}

}  // namespace vorlen
