/*
 * Shows the first online screen: two large tiles for a quick match and for creating a private
 * table, then a code field with a join button. Each one calls the matching `OnlineGameController`
 * method, and the view moves on only through the controller. The free functions `makeGoldOutline`,
 * `makeLeaveButton` and `makeTitledColumn` build the outlined button, the leave button and the
 * title row. The lobby view uses `makeLeaveButton` and `makeTitledColumn` too, so both screens
 * share that header. `retext` sets every visible string and is called once by the constructor.
 */
#include "app/ui/online/online_menu.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "app/game/online/online_game_controller.h"
#include "app/l10n/app_localizations.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/paint.h"
#include "app/ui/kit/surface.h"
#include "app/ui/kit/text_field.h"

namespace vorlen {
namespace {

// The tile's corner radius, the diameter of the icon disc, and the padding between the tile edge
// and the disc or chevron.
constexpr qreal kTileRadius = 18;
constexpr qreal kDisc = 50;
constexpr qreal kTilePad = 18;

}  // namespace

// Width grows with the layout; height stays at `sizeHint`.
BigAction::BigAction(Icon icon, QWidget* parent) : QAbstractButton(parent), _icon(icon) {
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The title is stored as the button's own text, which `paintEvent` reads back through `text()`,
// and it is also the accessible name.
void BigAction::setTexts(const QString& title, const QString& subtitle) {
    setText(title);
    setAccessibleName(title);
    _subtitle = subtitle;
    updateGeometry();
    update();
}

// The height is 2·18 + 50 + 8 = 94 px: the disc plus padding and a little extra room. The 320
// width is only a hint, since the width expands.
QSize BigAction::sizeHint() const {
    return {320, int(2 * kTilePad + kDisc + 8)};
}

// A gold overlay is added over the gradient fill: alpha 0.12 while pressed, 0.05 on hover.
void BigAction::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6);
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, theme.surfaceHigh);
    fill.setColorAt(1, theme.surface);
    const QPainterPath shape = roundedRect(box, kTileRadius);
    p.fillPath(shape, fill);
    if (isDown() || underMouse())
        p.fillPath(shape, withAlpha(theme.goldLight, isDown() ? 0.12 : 0.05));
    p.setPen(QPen(theme.gold, 1.2));
    p.drawPath(shape);

    // In right-to-left the disc moves to the right edge and the chevron to the left, pointing
    // left.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const qreal y = box.center().y();
    QRectF disc(0, y - kDisc / 2, kDisc, kDisc);
    disc.moveLeft(rtl ? box.right() - kTilePad - kDisc : box.left() + kTilePad);
    p.setBrush(withAlpha(theme.gold, 0.16));
    p.setPen(QPen(withAlpha(theme.gold, 0.5), 1));
    p.drawEllipse(disc);
    Icons::paint(p, _icon, QRectF(0, 0, 26, 26).translated(disc.center() - QPointF(13, 13)),
                 theme.goldLight);
    QRectF chevron(0, y - 12, 24, 24);
    chevron.moveLeft(rtl ? box.left() + kTilePad : box.right() - kTilePad - 24);
    Icons::paint(p, rtl ? Icon::chevronLeft : Icon::chevronRight, chevron, theme.textMuted);

    // The text box starts 18 + 50 + 14 = 82 px from the disc side and ends 18 + 24 + 8 = 50 px
    // from the chevron side. A 320 px tile therefore leaves about 187 px for the text.
    const qreal start = kTilePad + kDisc + 14;
    const qreal end = kTilePad + 24 + 8;
    QRectF text(rtl ? box.left() + end : box.left() + start, box.top(), box.width() - start - end,
                box.height());
    const QFont titleFont = Fonts::sans(18, 800);
    const QFont subFont = Fonts::sans(12.5);
    const QFontMetricsF titleMetrics(titleFont);
    const QFontMetricsF subMetrics(subFont);
    const Qt::Alignment side = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
    QTextOption option(side);
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(layoutDirection());
    // Heights of the laid-out texts, not of the primary font: an Arabic line falls back to a
    // font with a deeper descent, and a box cut to the Latin height would clip its dots.
    const QString title = titleMetrics.elidedText(this->text(), Qt::ElideRight, text.width());
    // The title is elided to one line. The subtitle wraps, so its height depends on the width.
    const qreal titleHeight = titleMetrics.boundingRect(text, int(side), title).height();
    const qreal subHeight =
        _subtitle.isEmpty()
            ? 0
            : subMetrics.boundingRect(text, int(side) | Qt::TextWordWrap, _subtitle).height();
    // The title, a 2 px gap and the subtitle are centred together on the tile's middle. Without a
    // subtitle, only the title is centred.
    const qreal total = titleHeight + (subHeight > 0 ? 2 + subHeight : 0);
    const qreal top = y - total / 2;
    p.setFont(titleFont);
    p.setPen(theme.textPrimary);
    p.drawText(QRectF(text.left(), top, text.width(), titleHeight), title, option);
    p.setFont(subFont);
    p.setPen(theme.textSecondary);
    p.drawText(QRectF(text.left(), top + titleHeight + 2, text.width(), subHeight), _subtitle,
               option);
}

// The caller sets the text; this only gives the gold ink, the 1.4 px border and the fixed 46 px
// minimum height.
OutlineButton* makeGoldOutline() {
    auto* button = new OutlineButton;
    button->setInk(&VorlenTheme::goldLight);
    button->setBorder(&VorlenTheme::gold, 1.4);
    button->setMinimumHeight(46);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

// The callback moves into the lambda. The connection's context is the button, so it ends when the
// button is destroyed.
IconButton* makeLeaveButton(std::function<void()> onBack) {
    auto* button = new IconButton(Icon::logout);
    button->setObjectName(QStringLiteral("online.leave"));
    button->setColor(&VorlenTheme::textSecondary);
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [back = std::move(onBack)] { back(); });
    return button;
}

// Installs the layout on `view`, with 22 px margins and no spacing. The title's stretch pushes the
// leave button to the row's end, and callers add their own content below the returned column.
QVBoxLayout* makeTitledColumn(QWidget* view, PlainLabel* title, IconButton* leave) {
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(22, 22, 22, 22);
    column->setSpacing(0);
    auto* titleRow = new QHBoxLayout;
    title->setFont(Fonts::sans(22, 800));
    title->setColor(&VorlenTheme::textPrimary);
    titleRow->addWidget(title, 1);
    titleRow->addWidget(leave);
    column->addLayout(titleRow);
    return column;
}

OnlineMenuView::OnlineMenuView(OnlineGameController& controller, std::function<void()> onBack,
                               QWidget* parent)
    : QWidget(parent),
      _controller(controller),
      _title(new PlainLabel),
      _leave(makeLeaveButton(std::move(onBack))),
      _quick(new BigAction(Icon::bolt)),
      _create(new BigAction(Icon::add)),
      _code(new TextField),
      _join(makeGoldOutline()) {
    setObjectName(QStringLiteral("online.menu"));
    QVBoxLayout* column = makeTitledColumn(this, _title, _leave);
    column->addSpacing(24);
    column->addWidget(_quick);
    column->addSpacing(12);
    column->addWidget(_create);
    column->addSpacing(24);
    _code->setObjectName(QStringLiteral("online.code"));
    // The code field stays left to right whatever the language.
    _code->setLeftToRight(true);
    if (auto* line = qobject_cast<QLineEdit*>(_code->editor())) {
        line->setAlignment(Qt::AlignCenter);
        // Letter spacing for the typed code only: it would break the joins of an Arabic hint.
        const auto space = [line] {
            QFont font = Fonts::sans(18);
            // The 3 px spacing is reapplied on every text change. It drops back to 0 once the
            // field is empty, so the hint is shown without spacing.
            font.setLetterSpacing(QFont::AbsoluteSpacing, line->text().isEmpty() ? 0 : 3);
            line->setFont(font);
        };
        space();
        connect(line, &QLineEdit::textChanged, line, space);
    }
    column->addWidget(_code);
    column->addSpacing(10);
    column->addWidget(_join);
    column->addStretch();
    // Each tile calls the controller directly. Both the join button and the field's submit go
    // through `join`.
    connect(_quick, &QAbstractButton::clicked, this, [this] { _controller.quickMatch(); });
    connect(_create, &QAbstractButton::clicked, this, [this] { _controller.createPrivate(); });
    connect(_join, &QAbstractButton::clicked, this, &OnlineMenuView::join);
    connect(_code, &TextField::submitted, this, &OnlineMenuView::join);
    retext();
}

// Every visible string of the menu is set here, in the current language.
void OnlineMenuView::retext() {
    _title->setText(tr2(u"Jouer en ligne", u"اللعب أونلاين"));
    _leave->setLabel(tr2(u"Déconnexion", u"خروج"));
    _quick->setTexts(tr2(u"Partie rapide", u"لعب سريع"),
                     tr2(u"Prenez la première table libre avec d'autres joueurs",
                         u"اجلس على أول طاولة متاحة مع لاعبين"));
    _create->setTexts(
        tr2(u"Créer une table privée", u"إنشاء طاولة خاصّة"),
        tr2(u"Invitez vos amis avec le code de la table", u"ادعُ أصدقاءك برمز الطاولة"));
    _code->setHint(tr2(u"Code de la table", u"رمز الطاولة"));
    _join->setText(tr2(u"Rejoindre avec un code", u"انضمام برمز"));
}

void OnlineMenuView::join() {
    // Sent as typed: no change of case and no length check; the field keeps its text.
    const QString code = _code->text().trimmed();
    // A code that is empty after trimming sends nothing.
    if (!code.isEmpty()) _controller.joinByCode(code);
}

}  // namespace vorlen
