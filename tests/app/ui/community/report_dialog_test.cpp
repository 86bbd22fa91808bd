/*
 * Tests the report dialog. Its request body carries a trimmed reason only when one remains after
 * trimming, together with the session's bearer token. Cancelling or tapping beside the dialog
 * answers false and sends nothing. A refusal, a server error and a dropped reply all answer false,
 * but only the dropped reply shows a message, since that report may still have arrived. The reason
 * field stops at kReasonMax characters, and a name holding markup appears literally in the title.
 * open records the dialog task into outcome and settles until the dialog is present, so each case
 * must reset outcome before reopening.
 */
#include <QPlainTextEdit>

#include "app/ui/community/report_dialog.h"
#include "app/ui/kit/dialogs.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/text_field.h"
#include "app/ui/routes.h"
#include "tests/app/ui/community/community_fixture.h"

namespace vorlen::test {
namespace {

class ReportDialogTest : public CommunityTest {
protected:
    // Opens the dialog for player "p/2" (an id that must stay one path segment elsewhere).
    void open(const QString& name = QStringLiteral("Sidi")) {
        // The task lives in flow so it outlives open; outcome receives the dialog's boolean
        // answer.
        flow = record(showReportDialog(navigator(), backend, QStringLiteral("message"),
                                       QStringLiteral("p2"), name),
                      outcome);
        settle();
        // A fatal assertion here returns only from open, not from the calling test.
        ASSERT_NE(find("reportDialog"), nullptr);
    }

    void typeReason(const QString& text) {
        auto* field = find<TextField>("reportDialog.reason");
        field->setText(text);
    }

    Outcome<bool> outcome;
    QCoro::Task<> flow;
};

TEST_F(ReportDialogTest, SendsTheTrimmedReasonOnlyWhenThereIsOne) {
    backend.on("POST", "/me/reports", ok(R"({"received": true})"));
    struct Case {
        QString typed;
        QByteArray body;
    };
    // Both an empty reason and a blank one omit the reason key; "  spam \n" is trimmed to "spam".
    const Case cases[] = {
        {{}, R"({"playerId":"p2","area":"message"})"},
        {QStringLiteral("   "), R"({"playerId":"p2","area":"message"})"},
        {QStringLiteral("  spam \n"), R"({"playerId":"p2","area":"message","reason":"spam"})"},
    };
    for (const Case& c : cases) {
        // Counting requests beforehand checks that each send adds exactly one.
        const qsizetype before = backend.requests().size();
        open();
        typeReason(c.typed);
        click("reportDialog.send");
        waitUntil([&] { return outcome.done(); });
        EXPECT_TRUE(*outcome.value) << c.typed.toStdString();
        ASSERT_EQ(backend.requests().size(), before + 1);
        EXPECT_EQ(backend.requests().last().body, c.body);
        // The request is authorized with the signed-in session's token.
        EXPECT_EQ(backend.requests().last().header("authorization"), "Bearer tok");
        // Reset so the next open starts with no recorded answer.
        outcome = {};
    }
}

TEST_F(ReportDialogTest, LeavingOrAFailureAnswersFalseAndOnlyALostAnswerIsTold) {
    // Retour and a tap beside send nothing.
    open();
    click("reportDialog.cancel");
    ASSERT_TRUE(outcome.done());
    EXPECT_FALSE(*outcome.value);
    outcome = {};
    open();
    tapBeside();
    ASSERT_TRUE(outcome.done());
    EXPECT_FALSE(*outcome.value);
    EXPECT_TRUE(backend.requests().isEmpty());

    // Refused, a server error, and no answer at all: only the last may have arrived, and says so.
    const struct {
        ScriptedReply reply;
        const char16_t* message;
    } failures[] = {{ScriptedReply::json(404, R"({"error": "block_notFound"})"), nullptr},
                    {ScriptedReply::json(500, R"({"error": "boom"})"), nullptr},
                    {ScriptedReply::drop(), u"تعذّر تأكيد البلاغ — ربّما وصل"}};
    for (const auto& c : failures) {
        SCOPED_TRACE(c.reply.status);
        backend.on("POST", "/me/reports", c.reply);
        outcome = {};
        open();
        click("reportDialog.send");
        waitUntil([&] { return outcome.done(); });
        EXPECT_FALSE(*outcome.value);
        // The messenger shows something exactly when a message is expected, so the two error
        // replies must stay silent.
        EXPECT_EQ(messenger().showing(), c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(messenger().currentText(), QString::fromUtf16(c.message));
        }
    }
}

TEST_F(ReportDialogTest, ReasonStopsAtThreeHundredCharactersAndTheNameStaysPlain) {
    useLanguage(true);
    open(QStringLiteral("<b>x</b>"));
    auto* title = find<Paragraph>("dialog.title");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->text().startsWith(QStringLiteral("Signaler ")));
    EXPECT_TRUE(title->text().contains(QStringLiteral("<b>x</b>")));
    QTest::keyClicks(find<TextField>("reportDialog.reason")->editor(),
                     QString(kReasonMax + 1, QLatin1Char('a')));
    EXPECT_EQ(find<TextField>("reportDialog.reason")->text().size(), kReasonMax);
    // Cancelling closes the dialog so the test ends with no open flow.
    click("reportDialog.cancel");
}

}  // namespace
}  // namespace vorlen::test
