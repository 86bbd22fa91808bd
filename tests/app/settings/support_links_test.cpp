/*
 * Checks the builders that turn a support phone number or mail address into a shown text plus a
 * URL. Each builder returns nothing unless the input has the narrow accepted form. The file also
 * checks the scheme filter in UrlLauncher::allowed. Each rejected input sits in a loop that prints
 * it when an expectation fails.
 */
#include "app/settings/support_links.h"

#include <gtest/gtest.h>

#include "app/platform/url_launcher.h"

namespace vorlen {
namespace {

TEST(SupportLinks, ChatNumberIsDigitsWithAnOptionalPlus) {
    // A leading plus stays in the shown text but is dropped from the URL path, so the forms with
    // and without the plus give equal links.
    const auto link = supportChatLink(QStringLiteral("+22236123456"));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->shown, QStringLiteral("+22236123456"));
    EXPECT_EQ(link->url.toString(),
              QStringLiteral("https://%1/22236123456").arg(supportChatHost()));
    EXPECT_EQ(supportChatLink(QStringLiteral("22236123456")), link);
}

TEST(SupportLinks, HostileOrMalformedNumbersGiveNoLink) {
    // Five digits and sixteen digits are both refused, while the eleven above pass. Spaces, query,
    // fragment and path characters, a doubled plus, non-ASCII digits, a trailing newline and a
    // host-like prefix are also refused.
    for (const char16_t* number :
         {u"", u"+", u"12345", u"1234567890123456", u"222 36 12 34 56", u"22236123456?text=hi",
          u"22236123456#x", u"../22236123456", u"22236123456/evil", u"++22236123456",
          u"٢٢٢٣٦١٢٣٤٥٦", u"22236123456\n", u"evil.example/123456"}) {
        EXPECT_FALSE(supportChatLink(QString::fromUtf16(number)))
            << QString::fromUtf16(number).toStdString();
    }
}

TEST(SupportLinks, MailAddressInAPlainFormOnly) {
    // Dots and a plus in the local part are accepted, and the mailto URL carries the address
    // unchanged.
    const auto link = supportMailLink(QStringLiteral("aide.vorlen+jeu@mail.vorlen.mr"));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->shown, QStringLiteral("aide.vorlen+jeu@mail.vorlen.mr"));
    EXPECT_EQ(link->url.toString(), QStringLiteral("mailto:aide.vorlen+jeu@mail.vorlen.mr"));

    // Refused forms include a missing part or a domain without a dot, an extra @, query and
    // fragment characters, list separators, spaces, control characters and line breaks, and
    // percent escapes. Quotes, angle brackets, leading or doubled dots, a hyphen-led domain label
    // and non-ASCII letters are refused too.
    for (const char16_t* address : {u"",
                                    u"aide",
                                    u"aide@",
                                    u"@vorlen.mr",
                                    u"aide@vorlen",
                                    u"a@b@vorlen.mr",
                                    u"aide@vorlen.mr?attach=/etc/passwd",
                                    u"aide@vorlen.mr&body=x",
                                    u"aide@vorlen.mr#x",
                                    u"aide@vorlen.mr,evil@x.com",
                                    u"aide@vorlen.mr;evil@x.com",
                                    u"aide @vorlen.mr",
                                    u"aide@vorlen.mr\r\nBcc: x@y.z",
                                    u"aide\u0007@vorlen.mr",
                                    u"aide%40x@vorlen.mr",
                                    u"\"a\"@vorlen.mr",
                                    u"<aide@vorlen.mr>",
                                    u".aide@vorlen.mr",
                                    u"ai..de@vorlen.mr",
                                    u"aide@-vorlen.mr",
                                    u"aide@vorlen..mr",
                                    u"اسم@vorlen.mr"}) {
        EXPECT_FALSE(supportMailLink(QString::fromUtf16(address)))
            << QString::fromUtf16(address).toStdString();
    }
    // 250 letters plus the five characters of @x.mr give 255 characters. The form is otherwise
    // plain, so a length limit refuses it.
    EXPECT_FALSE(supportMailLink(QString(250, u'a') + QStringLiteral("@x.mr")));
}

TEST(UrlLauncherGuard, OnlyHttpsAndMailtoPass) {
    EXPECT_TRUE(UrlLauncher::allowed(QUrl(QStringLiteral("https://wa.me/22236123456"))));
    EXPECT_TRUE(UrlLauncher::allowed(QUrl(QStringLiteral("mailto:aide@vorlen.mr"))));
    // Only https with a host and mailto with an address pass. Plain http, other schemes, a bare
    // mailto, https without a host and an empty URL are refused.
    for (const char* url : {"http://wa.me/1", "file:///etc/passwd", "javascript:alert(1)",
                            "smb://host/share", "mailto:", "https:///path", "", "vorlen://x"}) {
        EXPECT_FALSE(UrlLauncher::allowed(QUrl(QString::fromLatin1(url)))) << url;
    }
}

}  // namespace
}  // namespace vorlen
