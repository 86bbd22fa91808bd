/*
 * Runs the country picker and provides the button that opens it. pickCountry offers one row per
 * table entry keyed by ISO code and maps the chosen key back to an entry. CountryButton keeps a
 * pointer into the table and paints either flag and dial code, or flag, localised name and
 * chevron. A click spawns the picker, and picked is emitted only when a country was chosen and the
 * button is still shown; the button never changes its own country.
 */
#include "app/ui/account/country_button.h"

#include <QPainter>
#include <QPainterPath>

#include "app/core/spawn.h"
#include "app/l10n/app_localizations.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/icons.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/paint.h"
#include "app/ui/kit/pickers.h"
#include "app/ui/kit/still_shown.h"

namespace vorlen {

namespace {

QString languageCode() {
    return AppText::current().isFrench() ? QStringLiteral("fr") : QStringLiteral("ar");
}

}  // namespace

QCoro::Task<std::optional<Country>> pickCountry(Navigator& navigator) {
    std::vector<PickItem> items;
    const QString language = languageCode();
    for (const Country& country : countries) {
        items.push_back({toQString(country.iso), country.nameIn(language),
                         QStringLiteral("+") + toQString(country.dial), toQString(country.flag)});
    }
    // The whole table in its own order: no heading, no search, no mark on the current choice.
    auto picked = pickFromList(navigator, QString(), std::move(items), QString());
    const auto iso = co_await std::move(picked);
    if (!iso) co_return std::nullopt;
    for (const Country& country : countries) {
        // ISO codes are unique in the table, so the first match is the only one; an unknown key
        // falls through to nullopt.
        if (toQString(country.iso) == *iso) co_return country;
    }
    co_return std::nullopt;
}

CountryButton::CountryButton(Look look, QWidget* parent) : QAbstractButton(parent), _look(look) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    if (look == Look::Dial) setLayoutDirection(Qt::LeftToRight);
    connect(this, &QAbstractButton::clicked, this, [this] { spawn(pick(), "country picker"); });
}

void CountryButton::setCountry(const Country& country) {
    for (const Country& row : countries) {
        // Stores the address of the matching table row, not of the argument, so a temporary
        // Country is never kept; an ISO code not in the table leaves the previous choice.
        if (row.iso == country.iso) _country = &row;
    }
    update();
}

QString CountryButton::shownText() const {
    if (_look == Look::Dial) {
        return toQString(_country->flag) + QStringLiteral(" +") + toQString(_country->dial);
    }
    return toQString(_country->flag) + QStringLiteral("  ") + _country->nameIn(languageCode());
}

QSize CountryButton::sizeHint() const {
    const QFontMetrics metrics(Fonts::sans(16));
    // The dial look is as wide as its text plus 32 of padding; the name look has a fixed width of
    // 200. Both are 52 high.
    const int width = _look == Look::Dial ? metrics.horizontalAdvance(shownText()) + 32 : 200;
    return {width, 52};
}

QCoro::Task<> CountryButton::pick() {
    if (!isEnabled()) co_return;
    const StillShown shown(this);
    const auto country = co_await pickCountry(Navigator::of(this));
    if (!shown || !country) co_return;
    Q_EMIT picked(*country);
}

void CountryButton::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so the 1 px antialiased border is drawn inside the widget instead of
    // being clipped at its edges.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(hasFocus() ? theme.gold : theme.outline, hasFocus() ? 1.6 : 1));
    // Dimmed while the form is busy, as the text fields beside it are.
    painter.setBrush(isEnabled() ? theme.surface : withOpacity(theme.surface, 0.5));
    painter.drawRoundedRect(box, 14, 14);
    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    painter.setFont(Fonts::sans(16));
    painter.setPen(theme.textPrimary);
    if (_look == Look::Dial) {
        painter.drawText(box, Qt::AlignCenter, shownText());
        return;
    }
    const bool rtl = isRightToLeft();
    // The 24 px chevron sits 12 px in from the end edge: box.left() + 12 in right-to-left layouts,
    // otherwise box.right() - 36.
    const QRectF chevron(rtl ? box.left() + 12 : box.right() - 36, box.center().y() - 12, 24, 24);
    Icons::paint(painter, Icon::expandMore, chevron, theme.textSecondary);
    // Text is inset 16 on the start side and 44 on the end side, clearing the 12 + 24 of the
    // chevron with 8 to spare.
    const QRectF text = box.adjusted(rtl ? 44 : 16, 0, rtl ? -16 : -44, 0);
    painter.drawText(text, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), shownText());
}

}  // namespace vorlen
