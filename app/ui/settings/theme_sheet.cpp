/*
 * Draws each palette of the theme sheet as a checkable row and opens the sheet that lists them.
 * showThemeSheet makes one ThemeRow per entry of VorlenTheme::all(), marking the one that is the
 * very object the ThemeManager currently returns. A click on a row sets that row's palette through
 * the manager and closes the sheet through the Navigator. ThemeRow holds its palette by reference,
 * so the palette must outlive the row; its painting mirrors swatch, text and check mark for
 * right-to-left layouts.
 */
#include "app/ui/settings/theme_sheet.h"

#include <QPainter>
#include <QVBoxLayout>

#include "app/l10n/app_localizations.h"
#include "app/theme/theme_manager.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/icons.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/paint.h"
#include "app/ui/kit/scope.h"
#include "app/ui/settings/setting_sheet.h"

namespace vorlen {

namespace {

// kPadding insets the swatch and the mark from the row's edges, kGap separates swatch, text and
// mark, and kMark is the side of the check mark.
constexpr qreal kPadding = 16;
constexpr qreal kGap = 14;
constexpr qreal kMark = 24;

}  // namespace

ThemeRow::ThemeRow(const VorlenTheme& palette, bool current, QWidget* parent)
    : QAbstractButton(parent), _palette(palette), _current(current) {
    setText(palette.name);
    setAccessibleName(palette.name);
    setCheckable(true);
    setChecked(current);
    setCursor(Qt::PointingHandCursor);
    setFont(Fonts::sans(15, 600));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ThemeRow::sizeHint() const {
    return {240, 56};
}

QRectF ThemeRow::swatchRect() const {
    // The swatch sits at the reading start: on the right in right-to-left, at x = width - 16 - 34.
    const qreal x = isRightToLeft() ? width() - kPadding - kSwatch : kPadding;
    return {x, (height() - kSwatch) / 2, kSwatch, kSwatch};
}

void ThemeRow::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The box is inset by half a pixel so the hover fill and the focus ring stay inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (isDown() || underMouse())
        painter.fillPath(roundedRect(box, 12), withOpacity(theme.gold, 0.08));

    // The swatch shows the row's own palette, whatever palette is in force.
    const QRectF swatch = swatchRect();
    painter.setBrush(_palette.background);
    painter.setPen(QPen(_palette.gold, kRing));
    // A pen is centred on the outline, so shrinking the ellipse by half the ring width keeps the
    // ring inside the 34-pixel square.
    painter.drawEllipse(swatch.adjusted(kRing / 2, kRing / 2, -kRing / 2, -kRing / 2));

    const bool rtl = isRightToLeft();
    const qreal textStart = kPadding + kSwatch + kGap;
    // Text starts 16 + 34 + 14 = 64 from the swatch side and reserves 16 + 24 + 14 = 54 at the
    // other end when the mark is shown, or 16 otherwise.
    const qreal textEnd = kPadding + (_current ? kMark + kGap : 0);
    // In right-to-left the two reserves swap sides.
    const QRectF label =
        rtl ? box.adjusted(textEnd, 0, -textStart, 0) : box.adjusted(textStart, 0, -textEnd, 0);
    painter.setFont(font());
    painter.setPen(theme.textPrimary);
    painter.drawText(
        label, int(Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft)),
        fontMetrics().elidedText(text(), Qt::ElideRight, int(label.width())));
    if (_current) {
        const qreal x = rtl ? kPadding : width() - kPadding - kMark;
        Icons::paint(painter, Icon::checkCircle, QRectF(x, (height() - kMark) / 2, kMark, kMark),
                     theme.gold);
    }
    if (showsFocusRing(this)) paintFocusRing(painter, box, 12, theme);
}

void showThemeSheet(QWidget* context) {
    ThemeManager& themes = ThemeScope::of(context);
    auto* sheet = new QWidget;
    // The heading starts where the rows' swatches do.
    constexpr int kSheetSides = 12;
    // The sheet's sides are 12, so a heading inset of 16 - 12 = 4 lines the heading up with the
    // swatches.
    constexpr int kHeadingInset = int(kPadding) - kSheetSides;
    auto* column = settingSheet(sheet, QStringLiteral("themeSheet"), tr2(u"Thème", u"الثيم"),
                                kSheetSides, 2, {kHeadingInset, 0, kHeadingInset, 8});
    for (const VorlenTheme& palette : VorlenTheme::all()) {
        // Current means the same object as the manager's theme, not a palette with equal fields.
        auto* row = new ThemeRow(palette, &palette == &themes.theme());
        column->addWidget(row);
        // The lambda keeps a reference to the ThemeManager, so the manager must outlive the sheet.
        QObject::connect(row, &QAbstractButton::clicked, sheet, [sheet, row, &themes] {
            themes.setTheme(row->palette());
            Navigator::of(sheet).close(sheet);
        });
    }
    OverlayStyle style = Navigator::sheetStyle();
    // The sheet keeps the colour of the palette it was opened under.
    style.fill = ThemeColor(themes.theme().surface);
    Navigator::of(context).showSheet(sheet, style);
}

}  // namespace vorlen
