/*
 * Offers two choices about a chat speaker, report or block, and returns the chosen word. AnswerRow
 * is a painted button with an icon, a coloured title and an optional wrapping note.
 * ReportBlockPanel stacks two of these rows and emits answered with "report" or "block".
 * askReportOrBlock shows the panel through the navigator and closes it with the emitted word as
 * the result. If the sheet is closed without an answer, it returns nullopt.
 */
#include "app/ui/online/report_block_sheet.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/icon_glyph.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/paint.h"
#include "app/ui/kit/surface.h"

namespace vorlen {
namespace {

// One answer of the sheet: an icon and a title in one colour, and an optional note that wraps
// under the title (a cut note would hide what blocking does).
class AnswerRow : public QAbstractButton {
public:
    // The title is also the accessible name, so assistive tools announce the same words as shown.
    AnswerRow(Icon icon, ThemeColor color, const QString& title, const QString& note = {}) {
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(title);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 12, 16, 12);
        row->setSpacing(14);
        row->addWidget(new IconGlyph(icon, 22, color), 0, Qt::AlignVCenter);
        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        auto* titleLabel = new PlainLabel(title);
        titleLabel->setFont(Fonts::sans(15, 700));
        titleLabel->setColor(color);
        column->addWidget(titleLabel);
        // An empty note adds no label, so the report row stays a single line.
        if (!note.isEmpty()) {
            auto* noteLabel = new PlainLabel(note);
            noteLabel->setFont(Fonts::sans(12));
            noteLabel->setColor(&VorlenTheme::textMuted);
            noteLabel->setWordWrap(true);
            column->addWidget(noteLabel);
        }
        row->addLayout(column, 1);
    }

protected:
    // Only the rounded background and outline are painted here; the child icon and labels draw
    // themselves on top. A pressed row uses the higher surface colour.
    void paintEvent(QPaintEvent*) override {
        const VorlenTheme& theme = VorlenTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintSurface(p, rect(), 14, isDown() ? theme.surfaceHigh : theme.surface, theme.outline, 1);
    }
};

}  // namespace

ReportBlockPanel::ReportBlockPanel(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("online.reportBlock"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(10);
    // The name goes through the bidi helper isolate once, and that result fills %1 in both titles.
    const QString who = isolate(name);
    auto* report = new AnswerRow(Icon::flag, &VorlenTheme::textPrimary,
                                 tr2(u"Signaler %1", u"بلاغ عن %1").arg(who));
    report->setObjectName(QStringLiteral("online.reportRow"));
    auto* block = new AnswerRow(
        Icon::block, &VorlenTheme::danger, tr2(u"Bloquer %1", u"حظر %1").arg(who),
        tr2(u"Vous ne verrez plus ses messages, il ne peut ni vous écrire ni vous inviter.",
            u"لا يصلك كلامه، ولا يراسلك ولا يدعوك."));
    block->setObjectName(QStringLiteral("online.blockRow"));
    column->addWidget(report);
    column->addWidget(block);
    connect(report, &QAbstractButton::clicked, this,
            [this] { Q_EMIT answered(QStringLiteral("report")); });
    connect(block, &QAbstractButton::clicked, this,
            [this] { Q_EMIT answered(QStringLiteral("block")); });
}

QCoro::Task<std::optional<QString>> askReportOrBlock(Navigator& navigator, QString name) {
    auto* panel = new ReportBlockPanel(name);
    // The panel is the connection's context, so the connection goes away with the panel. The
    // navigator is captured by reference and must outlive the sheet.
    QObject::connect(panel, &ReportBlockPanel::answered, panel,
                     [&navigator, panel](const QString& word) { navigator.close(panel, word); });
    OverlayStyle style = Navigator::sheetStyle();
    style.fill = &VorlenTheme::surface;
    style.radius = 16;
    const QVariant answer = co_await navigator.showSheet(panel, style);
    // An invalid QVariant means the sheet closed without an answer, so nullopt is returned;
    // otherwise the word is "report" or "block".
    if (!answer.isValid()) co_return std::nullopt;
    co_return answer.toString();
}

}  // namespace vorlen
