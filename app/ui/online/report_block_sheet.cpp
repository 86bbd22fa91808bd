#include "app/ui/online/report_block_sheet.h"

#include <QVBoxLayout>

#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/icon_glyph.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/navigator.h"

namespace vorlen {

ReportBlockPanel::ReportBlockPanel(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("online.reportBlock"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 12, 8, 12);
    const QString who = isolate(name);
    auto* list = new ListView;
    auto* report = list->addRow();
    report->setObjectName(QStringLiteral("online.reportRow"));
    report->setLeading(new IconGlyph(Icon::flag, 22, &VorlenTheme::textPrimary));
    report->setTitle(tr2(u"Signaler %1", u"بلاغ عن %1").arg(who));
    auto* block = list->addRow();
    block->setObjectName(QStringLiteral("online.blockRow"));
    block->setLeading(new IconGlyph(Icon::block, 22, &VorlenTheme::danger));
    block->setTitle(tr2(u"Bloquer %1", u"حظر %1").arg(who));
    block->setSubtitle(
        tr2(u"Vous ne verrez plus ses messages, il ne peut ni vous écrire ni vous inviter.",
            u"لا يصلك كلامه، ولا يراسلك ولا يدعوك."));
    block->subtitleLabel()->setFont(Fonts::sans(12));
    column->addWidget(list);
    connect(report, &ListRow::clicked, this, [this] { Q_EMIT answered(QStringLiteral("report")); });
    connect(block, &ListRow::clicked, this, [this] { Q_EMIT answered(QStringLiteral("block")); });
}

QCoro::Task<std::optional<QString>> askReportOrBlock(Navigator& navigator, QString name) {
    auto* panel = new ReportBlockPanel(name);
    QObject::connect(panel, &ReportBlockPanel::answered, panel,
                     [&navigator, panel](const QString& word) { navigator.close(panel, word); });
    OverlayStyle style = Navigator::sheetStyle();
    style.fill = &VorlenTheme::surface;
    style.radius = 16;
    const QVariant answer = co_await navigator.showSheet(panel, style);
    if (!answer.isValid()) co_return std::nullopt;
    co_return answer.toString();
}

}  // namespace vorlen
