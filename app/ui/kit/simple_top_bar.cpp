/*
 * Lays out the back button, an elided title and an optional trailing widget in one row.
 * changeEvent keeps the back glyph and its label in step with layout direction and language.
 */
#include "app/ui/kit/simple_top_bar.h"

#include <QEvent>
#include <QHBoxLayout>

#include "app/l10n/app_localizations.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/navigator.h"

namespace vorlen {

SimpleTopBar::SimpleTopBar(const QString& title, QWidget* trailing, QWidget* parent)
    : QWidget(parent), _back(new IconButton(Icon::arrowBack)), _title(new ElidedLabel) {
    setObjectName(QStringLiteral("simpleTopBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 6, 4, 6);
    row->setSpacing(0);
    _back->setObjectName(QStringLiteral("simpleTopBar.back"));
    _back->setColor(&VorlenTheme::textSecondary);
    // The bar keeps no screen of its own: the navigator is looked up from this widget at click
    // time.
    connect(_back, &QAbstractButton::clicked, this, [this] { Navigator::of(this).maybePop(); });
    _title->setFont(Fonts::sans(18, 800));
    _title->setColor(&VorlenTheme::textPrimary);
    _title->setText(title);
    row->addWidget(_back);
    row->addSpacing(4);
    row->addWidget(_title, 1);
    // The gap after the trailing widget is added only when there is one; otherwise the title runs
    // to the row's margin.
    if (trailing) {
        row->addWidget(trailing);
        row->addSpacing(8);
    }
    // Run once here, because the change events only report later changes of direction or language.
    syncGlyph();
}

void SimpleTopBar::setTitle(const QString& title) {
    _title->setText(title);
}

void SimpleTopBar::syncGlyph() {
    // The back arrow points to the leading edge: right in Arabic, left in French.
    _back->setGlyph(isRightToLeft() ? Icon::arrowForward : Icon::arrowBack);
    // Refreshed on a language change too, so the button's label follows the language.
    _back->setLabel(tr2(u"Retour", u"رجوع"));
}

void SimpleTopBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::LanguageChange) {
        syncGlyph();
    }
    QWidget::changeEvent(event);
}

}  // namespace vorlen
