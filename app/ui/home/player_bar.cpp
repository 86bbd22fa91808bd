/*
 * Builds and updates the home screen's top bar. The constructor nests one tappable identity block
 * (an avatar in a fixed square under a VIP frame, the name with its VIP pill, a rating chip and a
 * second line) beside the purse, sign-in, bell and settings controls. It forwards each button's
 * click as a PlayerBar signal. Every child of the identity block passes mouse events through, so
 * the block answers as a single button. setState, which may be called any number of times, sets
 * the avatar's size, the visibility of each control and most texts from a PlayerBarState.
 */
#include "app/ui/home/player_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QTextDocument>
#include <QVBoxLayout>

#include "app/l10n/app_localizations.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/home/home_nav.h"
#include "app/ui/home/home_texts.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/paint.h"
#include "app/ui/kit/pill.h"
#include "app/ui/kit/surface.h"
#include "app/ui/kit/window_pictures.h"
#include "app/ui/paint/asset_images.h"
#include "app/ui/paint/picture_caches.h"
#include "app/ui/players/diamonds_pill.h"
#include "app/ui/players/player_avatar.h"

namespace vorlen {
namespace {

// Asset path of the gold frame; FrameOverlay fetches it only once it is first shown.
constexpr QLatin1StringView kVipFrame{"assets/VIP/frame_gold_round.png"};
// Side of the square avatar box, larger than either avatar size so the frame fits around it;
// setState centres the avatar inside it.
constexpr int kFrameSide = 68;

// The tappable identity block; its children only show.
class IdentityButton final : public QAbstractButton {
public:
    // TabFocus: only the keyboard puts the focus here, so a tap opens the profile without focusing
    // the block.
    explicit IdentityButton(QWidget* parent) : QAbstractButton(parent) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    // Paints nothing but the keyboard focus ring with radius 14; the child widgets draw the avatar
    // and texts.
    void paintEvent(QPaintEvent*) override {
        if (!showsFocusRing(this)) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintFocusRing(painter, rect(), 14, VorlenTheme::of(this));
    }
};

// The VIP frame drawn over the avatar; lets taps through.
class FrameOverlay final : public QWidget {
public:
    explicit FrameOverlay(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();  // until a VIP's state shows it
    }

protected:
    // Decoded when first shown: a player without VIP never holds the large frame picture.
    void showEvent(QShowEvent*) override {
        // showEvent runs on every show, so this flag lets the fetch start only once.
        if (_fetched) return;
        _fetched = true;
        const PictureCaches::Use pictures(picturesOf(parentWidget()));
        // Until the callback stores the image, paintEvent draws nothing; update() then repaints
        // with it.
        AssetImages::fetch(QString(kVipFrame), this, [this](QImage image) {
            _frame = std::move(image);
            update();
        });
    }

    void paintEvent(QPaintEvent*) override {
        if (_frame.isNull()) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The image is stretched over the whole 68 by 68 box.
        painter.drawImage(QRectF(rect()), _frame);
    }

private:
    QImage _frame;
    bool _fetched = false;
};

// Lets presses on the widget fall through to the IdentityButton behind it.
void passTapsThrough(QWidget* widget) {
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
}

}  // namespace

BellButton::BellButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    // The fixed 44 by 44 size comes from sizeHint.
    setFixedSize(sizeHint());
}

void BellButton::setCount(int count) {
    // An unchanged count skips the repaint.
    if (count == _count) return;
    _count = count;
    update();
}

void BellButton::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // At least one unread notification turns the ink gold and picks the active bell icon.
    const bool ringing = _count >= 1;
    const QColor ink = ringing ? theme.gold : theme.textSecondary;
    // Pressed or hovered: a round halo in the ink colour at 12% opacity.
    if (isDown() || underMouse()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(ink, 0.12));
        painter.drawEllipse(QRectF(rect()));
    }
    // Radius of half the width (22) gives a round ring.
    if (showsFocusRing(this)) paintFocusRing(painter, rect(), width() / 2.0, theme);
    Icons::paint(painter, ringing ? Icon::notificationsActive : Icon::notifications,
                 QRectF(10, 10, 24, 24), ink);
    // Zero or a negative count shows no badge.
    if (_count <= 0) return;
    // The badge stays at the physical top left in both languages.
    const QString text = badgeCount(_count);
    const QFont font = Fonts::sans(10, 700);
    // Badge at x 4, y 6, 17 high; a radius of 8.5 is half the height, so both ends are fully
    // round.
    paintCountPill(painter, QRectF(4, 6, countPillWidth(text, font, 17), 17), 8.5, 1.5, text, font,
                   theme);
}

PlayerBar::PlayerBar(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 8, 8);
    row->setSpacing(8);

    _identity = new IdentityButton(this);
    auto* identityRow = new QHBoxLayout(_identity);
    identityRow->setContentsMargins(0, 0, 0, 0);
    identityRow->setSpacing(10);
    // A fixed square without a layout: the avatar and frame inside it are placed by hand with
    // setGeometry.
    _avatarBox = new QWidget(_identity);
    _avatarBox->setFixedSize(kFrameSide, kFrameSide);
    passTapsThrough(_avatarBox);
    _avatar = new PlayerAvatarWidget({}, _avatarBox);
    passTapsThrough(_avatar);
    // Created after the avatar, so as the later sibling it stacks above it.
    auto* frame = new FrameOverlay(_avatarBox);
    frame->setGeometry(0, 0, kFrameSide, kFrameSide);
    // Named so that setState can find it with findChild.
    frame->setObjectName(QStringLiteral("vipFrame"));
    identityRow->addWidget(_avatarBox);

    auto* lines = new QVBoxLayout;
    lines->setSpacing(4);
    auto* first = new QHBoxLayout;
    first->setSpacing(6);
    _name = new ElidedLabel(_identity);
    QFont nameFont = Fonts::sans(15, 700);
    _name->setFont(nameFont);
    _vipPill = new Pill(QStringLiteral("VIP"), _identity);
    _vipPill->setFont(Fonts::sans(10, 800));
    // The pill follows the name; the name gives way on a narrow bar.
    first->addWidget(_name);
    first->addWidget(_vipPill);
    first->addStretch(1);
    auto* second = new QHBoxLayout;
    second->setSpacing(6);
    _rating = new Pill({}, _identity);
    _rating->setColors(ThemeColor(&VorlenTheme::gold, 0.16), &VorlenTheme::goldLight);
    _rating->setBorder(&VorlenTheme::gold, 1);
    _rating->setFont(Fonts::sans(11.5, 700));
    // Keeps the star before the number in a right-to-left bar.
    _rating->setLayoutDirection(Qt::LeftToRight);
    _secondLine = new ElidedLabel(_identity);
    _secondLine->setFont(Fonts::sans(12.5, 600));
    _secondLine->setColor(&VorlenTheme::textSecondary);
    second->addWidget(_rating);
    second->addWidget(_secondLine, 1);
    lines->addLayout(first);
    lines->addLayout(second);
    identityRow->addLayout(lines, 1);
    // All four labels and pills pass taps through to the identity button.
    for (QWidget* child : {static_cast<QWidget*>(_name), static_cast<QWidget*>(_vipPill),
                           static_cast<QWidget*>(_rating), static_cast<QWidget*>(_secondLine)}) {
        passTapsThrough(child);
    }
    // Stretch 1: the identity block takes the width left over by the buttons.
    row->addWidget(_identity, 1);

    _purse = new DiamondsPill(this);
    _signIn = new GoldButton(this);
    _signIn->setFont(Fonts::sans(14, 800));
    _bell = new BellButton(this);
    _settings = new IconButton(Icon::settings, this);
    row->addWidget(_purse, 0, Qt::AlignVCenter);
    row->addWidget(_signIn);
    row->addWidget(_bell);
    row->addWidget(_settings);

    connect(_identity, &QAbstractButton::clicked, this, &PlayerBar::profileRequested);
    connect(_signIn, &QAbstractButton::clicked, this, &PlayerBar::signInRequested);
    connect(_bell, &QAbstractButton::clicked, this, &PlayerBar::notificationsRequested);
    connect(_settings, &QAbstractButton::clicked, this, &PlayerBar::settingsRequested);
}

void PlayerBar::setState(const PlayerBarState& state) {
    _framed = state.vip;
    PlayerAvatarSpec spec;
    spec.avatarUrl = state.avatarUrl;
    spec.fallback = PlayerAvatar::initialOf(state.name, AppText::current());
    // A VIP gets a 44 avatar with a transparent ring inside the gold frame; anyone else a 46
    // avatar with a 2 wide gold ring.
    if (state.vip) {
        spec.size = 44;
        spec.ringColor = QColor(Qt::transparent);
        spec.ringWidth = 1.2;
    } else {
        spec.size = 46;
        spec.ringColor = VorlenTheme::of(this).gold;
        spec.ringWidth = 2;
    }
    _avatar->setSpec(spec);
    // Centred in the 68 box: 44 gives an offset of (68 - 44) / 2 = 12, 46 gives 11.
    const int side = int(spec.size);
    _avatar->setGeometry((kFrameSide - side) / 2, (kFrameSide - side) / 2, side, side);
    // Showing the frame for the first time starts its image fetch.
    _avatarBox->findChild<QWidget*>(QStringLiteral("vipFrame"))->setVisible(state.vip);

    _name->setText(state.name);
    _vipPill->setVisible(state.vip);
    // Shown only when signed in with a rating; the text is still refreshed while the chip is
    // hidden.
    _rating->setVisible(state.signedIn && state.rating.has_value());
    if (state.rating) _rating->setText(QStringLiteral("★ ") + QString::number(*state.rating));
    if (state.signedIn) {
        // The tag is shown left to right in either language, with "#" in front or empty; the
        // alignment is set by hand to the reading-start side.
        _secondLine->setText(state.tag.isEmpty() ? QString() : u'#' + state.tag);
        _secondLine->setLayoutDirection(Qt::LeftToRight);
        _secondLine->setAlignment(isRightToLeft() ? Qt::AlignRight | Qt::AlignVCenter
                                                  : Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        // Signed out, the localized text follows the bar's own direction and aligns to its leading
        // edge.
        _secondLine->setText(tr2(u"Hors ligne", u"غير متصل"));
        _secondLine->setLayoutDirection(layoutDirection());
        _secondLine->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    }
    _purse->setVisible(state.signedIn);
    // The balance is updated even while the purse is hidden.
    _purse->setBalance(state.diamonds, state.diamondsChecked);
    _signIn->setVisible(!state.signedIn);
    _signIn->setText(tr2(u"Connexion", u"دخول"));
    _signIn->setFixedHeight(38);
    // Fixed to the width that the current language's text needs.
    _signIn->setFixedWidth(_signIn->sizeHint().width());
    _bell->setVisible(state.signedIn);
    // The count is kept while the bell is hidden, ready for when it shows.
    _bell->setCount(state.unread);
    const QString bellLabel = tr2(u"Notifications", u"الإشعارات");
    // convertFromPlainText turns the label into rich text for the tooltip.
    _bell->setToolTip(Qt::convertFromPlainText(bellLabel));
    _bell->setAccessibleName(bellLabel);
    _settings->setLabel(tr2(u"Paramètres", u"الإعدادات"));
    _identity->setAccessibleName(state.name);
}

// The bar's panel: a rounded surface with radius 20 and a 1 wide outline.
void PlayerBar::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSurface(painter, rect(), 20, theme.surface, theme.outline, 1);
}

}  // namespace vorlen
