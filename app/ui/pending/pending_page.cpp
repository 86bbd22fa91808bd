/*
 * Builds the placeholder screen: a top bar over a state view showing a coming-soon message, with
 * an optional centred action button below, all on the theme's vertical background gradient. Texts
 * are set in sync() rather than in the constructor, each chosen between French and Arabic through
 * tr2.
 */
#include "app/ui/pending/pending_page.h"

#include <QPainter>
#include <QVBoxLayout>

#include "app/l10n/app_localizations.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/state_view.h"
#include "app/ui/layout/simple_top_bar.h"

namespace vorlen {

PendingPage::PendingPage(const AppScope& scope, QString screenName, QStringView titleFr,
                         QStringView titleAr, QVariantMap arguments, QWidget* parent)
    : Screen(scope, parent),
      _titleFr(titleFr.toString()),
      _titleAr(titleAr.toString()),
      _arguments(std::move(arguments)),
      _top(new SimpleTopBar({}, nullptr, this)),
      _state(new StateView(new QWidget, this)) {
    setObjectName(screenName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_top);
    layout->addWidget(_state, 1);
}

// Each call adds a new button and 32 pixels of spacing under it; _action and the stored texts
// refer to the latest button only.
GoldButton* PendingPage::addAction(QStringView textFr, QStringView textAr) {
    _actionFr = textFr.toString();
    _actionAr = textAr.toString();
    _action = new GoldButton(this);
    _action->setMinimumHeight(48);
    layout()->addWidget(_action);
    layout()->setAlignment(_action, Qt::AlignHCenter);
    static_cast<QVBoxLayout*>(layout())->addSpacing(32);
    // The button's text and width are only set in sync(), so one is scheduled for the new button.
    scheduleSync();
    return _action;
}

void PendingPage::sync() {
    _top->setTitle(tr2(_titleFr, _titleAr));
    _state->showEmpty(tr2(u"Cet écran arrive bientôt.", u"هذه الشاشة قادمة قريبًا."), {},
                      Icon::info);
    if (_action) {
        _action->setText(tr2(_actionFr, _actionAr));
        // The width is at least 240 and grows with the text: a label whose size hint is 300 wide
        // gets 300.
        _action->setFixedWidth(std::max(240, _action->sizeHint().width()));
    }
}

void PendingPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, theme().backgroundTop);
    gradient.setColorAt(1, theme().backgroundBottom);
    painter.fillRect(rect(), gradient);
}

}  // namespace vorlen
