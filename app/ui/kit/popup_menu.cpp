/*
 * Builds a popup menu from choices and awaits its answer through the navigator's dialog. Each
 * choice becomes a MenuLine in a column on a panel. Clicking a line closes the panel through its
 * navigator with the line's value, which the await receives. A close without a value yields an
 * invalid QVariant, and so no answer.
 */
#include "app/ui/kit/popup_menu.h"

#include <QPainter>
#include <QVBoxLayout>

#include "app/ui/kit/fonts.h"
#include "app/ui/kit/navigator.h"

namespace vorlen {

namespace {

constexpr int kLineHeight = 44;
constexpr int kPadding = 16;
constexpr int kMinWidth = 168;

}  // namespace

MenuLine::MenuLine(MenuChoice choice, QWidget* parent)
    : QAbstractButton(parent), _choice(std::move(choice)) {
    setFocusPolicy(Qt::StrongFocus);
    setFont(Fonts::sans(14.5, 600));
    setAccessibleName(_choice.text);
    setCursor(Qt::PointingHandCursor);
}

QSize MenuLine::sizeHint() const {
    const int text = fontMetrics().horizontalAdvance(_choice.text);
    // Lines are 44 tall and at least 168 wide: text of 100 px needs 132 and gets 168, while text
    // of 150 px gets 182.
    return {qMax(kMinWidth, text + 2 * kPadding), kLineHeight};
}

void MenuLine::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    if (_hovered || showsFocusRing(this) || isDown()) painter.fillRect(rect(), theme.surfaceHigh);
    painter.setPen(_choice.color.resolve(theme));
    painter.setFont(font());
    const QRect box = rect().adjusted(kPadding, 0, -kPadding, 0);
    // Leading alignment puts the text at the left in left-to-right layouts and at the right
    // otherwise.
    painter.drawText(box, int(Qt::AlignVCenter | Qt::AlignLeading) | Qt::TextSingleLine,
                     _choice.text);
}

void MenuLine::enterEvent(QEnterEvent* event) {
    _hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void MenuLine::leaveEvent(QEvent* event) {
    _hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

QCoro::Task<std::optional<QString>> showMenu(Navigator& navigator, const QWidget* anchor,
                                             QList<MenuChoice> choices) {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("popupMenu"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(0);
    for (MenuChoice& choice : choices) {
        auto* line = new MenuLine(std::move(choice), panel);
        line->setObjectName(QStringLiteral("popupMenu.") + line->choice().value);
        column->addWidget(line);
        // The choice was moved into the line, so the handler reads the value from the line, which
        // the panel owns.
        QObject::connect(line, &QAbstractButton::clicked, panel, [panel, line] {
            Navigator::of(panel).close(panel, line->choice().value);
        });
    }
    OverlayStyle style;
    style.radius = 12;
    style.fitWidth = true;
    if (anchor) {
        // The anchor's top-left corner is mapped into navigator coordinates; without an anchor,
        // style.anchor stays unset.
        style.anchor = QRect(anchor->mapTo(&navigator, QPoint(0, 0)), anchor->size());
    }
    auto shown = navigator.showDialog(panel, style);
    const QVariant chosen = co_await std::move(shown);
    if (!chosen.isValid()) co_return std::nullopt;
    co_return chosen.toString();
}

}  // namespace vorlen
