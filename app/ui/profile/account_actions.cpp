#include "app/ui/profile/account_actions.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

#include "app/l10n/app_localizations.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/panel.h"

namespace vorlen {

namespace {

constexpr qreal kIcon = 18;
constexpr qreal kSpace = 8;

}  // namespace

ActionButton::ActionButton(Look look, Icon icon, ThemeColor iconColor, ThemeColor textColor,
                           QWidget* parent)
    : QAbstractButton(parent),
      _look(look),
      _icon(icon),
      _iconColor(iconColor),
      _textColor(textColor) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFont(Fonts::sans(15, look == Look::Flat ? 700 : 600));
}

void ActionButton::setAtStart(bool atStart) {
    _atStart = atStart;
    update();
}

QSize ActionButton::sizeHint() const {
    const qreal text = QFontMetricsF(font()).horizontalAdvance(this->text());
    return {int(std::ceil(kIcon + kSpace + text + 32)), 48};
}

void ActionButton::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    constexpr qreal kRadius = 14;
    if (_look == Look::Outlined) {
        p.setPen(QPen(theme.outline, 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(roundedRect(box, kRadius));
    }
    if (isDown() || underMouse()) {
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(_textColor.resolve(theme), isDown() ? 0.12 : 0.06));
        p.drawPath(roundedRect(box, kRadius));
    }
    // Icon and text together, the icon at the reading start.
    const qreal textWidth = QFontMetricsF(font()).horizontalAdvance(text());
    const qreal content = kIcon + kSpace + textWidth;
    const bool rtl = isRightToLeft();
    constexpr qreal kPad = 16;
    const qreal start = !_atStart ? box.center().x() - content / 2
                        : rtl     ? box.right() - kPad - content
                                  : box.left() + kPad;
    const qreal iconX = rtl ? start + textWidth + kSpace : start;
    const qreal textX = rtl ? start : start + kIcon + kSpace;
    Icons::paint(p, _icon, QRectF(iconX, box.center().y() - kIcon / 2, kIcon, kIcon),
                 _iconColor.resolve(theme));
    p.setFont(font());
    p.setPen(_textColor.resolve(theme));
    p.drawText(QRectF(textX, box.top(), textWidth + 2, box.height()), Qt::AlignCenter, text());
    if (showsFocusRing(this)) paintFocusRing(p, box, kRadius, theme);
}

AccountActions::AccountActions(QWidget* parent)
    : QWidget(parent),
      _signOut(new ActionButton(ActionButton::Look::Outlined, Icon::logout,
                                &VorlenTheme::textSecondary, &VorlenTheme::textPrimary)),
      _delete(new ActionButton(ActionButton::Look::Flat, Icon::deleteForever, &VorlenTheme::danger,
                               &VorlenTheme::danger)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(10);
    _signOut->setObjectName(QStringLiteral("profile.signOut"));
    column->addWidget(_signOut);
    auto* divider = new Panel;
    divider->setFill(&VorlenTheme::outline);
    divider->setRadius(0);
    divider->setFixedHeight(1);
    column->addWidget(divider);
    _delete->setObjectName(QStringLiteral("profile.delete"));
    column->addWidget(_delete, 0, Qt::AlignHCenter);
}

void AccountActions::retranslate() {
    _signOut->setText(tr2(u"Se déconnecter", u"تسجيل الخروج"));
    _delete->setText(tr2(u"Supprimer définitivement le compte", u"حذف الحساب نهائيًّا"));
    _delete->setFixedWidth(_delete->sizeHint().width());
}

}  // namespace vorlen
