/*
 * Builds the sheet for sending a gift at an online table. GiftSheet shows recipient chips, an
 * optional row of VIP gifts and the regular catalogue as tiles whose cost line comes from
 * giftCostOf, followed by a footnote. Choosing a recipient stores its view seat in _to, with -1
 * meaning every target, and rebuilds the whole body, so each cost is recomputed for the new
 * recipient count. Tapping a tile calls onSend with _to and the gift id and emits sent;
 * showGiftSheet closes the sheet on that signal. With no targets, the body holds only a notice.
 */
#include "app/ui/online/gift_sheet.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/game/gift_catalogue.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/bidi.h"
#include "app/ui/kit/flow_layout.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/icon_glyph.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/paint.h"
#include "app/ui/kit/window_pictures.h"
#include "app/ui/online/sheet_fit.h"
#include "app/ui/online/sheet_heading.h"
#include "app/ui/paint/asset_images.h"
#include "app/ui/paint/picture_caches.h"

namespace vorlen {
namespace {

// Tile size and the gap between tiles in both flow layouts.
constexpr int kTileWidth = 84;
constexpr int kTileHeight = 96;
constexpr int kGap = 10;

// A selectable recipient chip.
class RecipientChip : public QAbstractButton {
public:
    RecipientChip(const QString& text, bool everybody, bool selected) : _everybody(everybody) {
        setText(text);
        setCheckable(true);
        setChecked(selected);
        setCursor(Qt::PointingHandCursor);
        setFont(Fonts::sans(13, 700));
    }
    QSize sizeHint() const override {
        // The 28 is the 14-px text inset on each side; the all-players chip adds 24 more for its
        // 18-px icon and a 6-px gap.
        return {QFontMetrics(font()).horizontalAdvance(text()) + (_everybody ? 52 : 28), 34};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const VorlenTheme& theme = VorlenTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPainterPath shape = roundedRect(QRectF(rect()).adjusted(0.7, 0.7, -0.7, -0.7), 17);
        if (isChecked()) p.fillPath(shape, withAlpha(theme.gold, 0.28));
        p.setPen(QPen(isChecked() ? theme.gold : theme.outline, isChecked() ? 1.4 : 1));
        p.drawPath(shape);
        QRect box = rect().adjusted(14, 0, -14, 0);
        if (_everybody) {
            const bool rtl = layoutDirection() == Qt::RightToLeft;
            // The icon goes at the reading start of the box: the left in left-to-right, the right
            // edge minus 18 in right-to-left. The text box then gives up 24 px on that side.
            Icons::paint(p, Icon::group, QRectF(rtl ? box.right() - 18 : box.left(), 8, 18, 18),
                         theme.goldLight);
            box.adjust(rtl ? 0 : 24, 0, rtl ? -24 : 0, 0);
        }
        p.setPen(theme.textPrimary);
        p.drawText(box, Qt::AlignCenter | Qt::TextDontClip, text());
    }

private:
    bool _everybody;
};

// One gift: its picture (emoji or VIP image), its label and a cost line.
class GiftTile : public QAbstractButton {
public:
    GiftTile(QString emoji, QImage picture, QString label, QString cost, QColor costColor,
             bool strong)
        : _emoji(std::move(emoji)),
          _picture(std::move(picture)),
          _cost(std::move(cost)),
          _costColor(costColor),
          _strong(strong) {
        setText(label);
        // The label and the cost are also exposed as the tile's accessible name and description.
        setAccessibleName(label);
        setAccessibleDescription(_cost);
        setCursor(Qt::PointingHandCursor);
    }
    QSize sizeHint() const override { return {kTileWidth, kTileHeight}; }
    const QString& cost() const { return _cost; }

protected:
    void paintEvent(QPaintEvent*) override {
        const VorlenTheme& theme = VorlenTheme::of(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QPainterPath shape = roundedRect(QRectF(rect()).adjusted(0.7, 0.7, -0.7, -0.7), 14);
        p.fillPath(shape, isDown() ? theme.surfaceHigh : theme.surface);
        p.setPen(_strong ? QPen(theme.gold, 1.4) : QPen(theme.outline, 1));
        p.drawPath(shape);
        const QRectF art(0, 8, width(), 36);
        if (!_picture.isNull()) {
            // Scales the picture to 34 px high and keeps its shape: a 68 × 51 image becomes about
            // 45 px wide. The max() keeps a zero height from dividing.
            const qreal w = 34.0 * _picture.width() / std::max(1, _picture.height());
            p.drawImage(QRectF(art.center().x() - w / 2, art.top() + 1, w, 34), _picture);
        } else {
            p.setFont(Fonts::emoji(26));
            p.setPen(theme.textPrimary);
            p.drawText(art, Qt::AlignCenter | Qt::TextDontClip, _emoji);
        }
        p.setFont(Fonts::sans(11.5, 700));
        p.setPen(theme.textPrimary);
        const QRectF labelBox(4, 48, width() - 8, 18);
        p.drawText(labelBox, Qt::AlignCenter,
                   QFontMetricsF(p.font()).elidedText(text(), Qt::ElideRight, labelBox.width()));
        // VIP tiles pass an empty cost, so they draw only the picture and the label.
        if (_cost.isEmpty()) return;
        p.setFont(Fonts::sans(12, 800));
        p.setPen(_costColor);
        QTextOption centred(Qt::AlignCenter);
        // Forced left-to-right so a line such as "×3" keeps its order in Arabic.
        centred.setTextDirection(Qt::LeftToRight);
        p.drawText(QRectF(4, 68, width() - 8, 20), _cost, centred);
    }

private:
    QString _emoji;
    QImage _picture;
    QString _cost;
    QColor _costColor;
    bool _strong;
};

PlainLabel* caption(const QString& text, ThemeColor color = &VorlenTheme::textSecondary) {
    auto* label = new PlainLabel(text);
    label->setFont(Fonts::sans(13, 700));
    label->setColor(color);
    return label;
}

}  // namespace

// The stock covers up to one gift per recipient, and price is charged for the rest. With price 50,
// owned 2 and 3 recipients, the clamp gives 2 and toPay is 50. With owned 5, the clamp gives 3,
// toPay is 0 and times is 3. A negative stock clamps to 0, so the full price is charged. The
// product is taken in qint64.
GiftCost giftCostOf(int price, qint64 owned, int recipients) {
    GiftCost cost;
    cost.owned = owned > 0;
    // A stock from the server may be any number, negative too.
    cost.toPay =
        qint64(price) * (recipients - std::clamp<qint64>(owned, 0, std::max(recipients, 0)));
    // With one recipient, times is the stock held: owned 4 shows as ×4.
    cost.times = recipients > 1 ? recipients : owned;
    return cost;
}

GiftSheet::GiftSheet(GiftSheetArgs args, QWidget* parent)
    : QWidget(parent),
      _args(std::move(args)),
      _to(_args.targets.empty() ? -1 : _args.targets.front().viewSeat),
      _column(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("online.giftSheet"));
    _column->setContentsMargins(20, 18, 20, 18);
    rebuild();
}

int GiftSheet::recipients() const {
    // -1 counts every target: 3 targets give 3.
    return _to == -1 ? int(_args.targets.size()) : 1;
}

void GiftSheet::choose(int viewSeat) {
    _to = viewSeat;
    rebuild();
}

QString GiftSheet::footnote() const {
    if (_to == -1) {
        return tr2(u"Le cadeau part vers %1 joueurs — son prix est débité pour chacun.",
                   u"تصل الهديّةُ إلى %1 لاعبين — ويُخصم ثمنُها لكلٍّ منهم.")
            .arg(ltrIsolate(QString::number(_args.targets.size())));
    }
    return tr2(u"Le prix est débité de vos diamants.", u"يُخصم الثمن من ماسك.");
}

void GiftSheet::send(const QString& giftId) {
    // No local check: the server charges the stock or the diamonds and refuses with a notice.
    if (_args.onSend) _args.onSend(_to, giftId);
    Q_EMIT sent();
}

void GiftSheet::rebuild() {
    const AppLocalizations& l10n = AppText::current();
    // The lists are cleared first because the old body, which held those widgets, is replaced at
    // the end.
    _chips.clear();
    _tiles.clear();
    _vipTiles.clear();
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addLayout(sheetHeading(Icon::cardGiftcard, 22, 0,
                                   new PlainLabel(tr2(l10n, u"Offrir", u"إهداء")), 18));

    if (_args.targets.empty()) {
        auto* row = new QHBoxLayout;
        row->addWidget(new IconGlyph(Icon::info, 20, &VorlenTheme::textSecondary), 0, Qt::AlignTop);
        auto* text = new Paragraph;
        text->setObjectName(QStringLiteral("online.giftNoTarget"));
        text->setColor(&VorlenTheme::textSecondary);
        text->setText(tr2(l10n,
                          u"Les cadeaux sont réservés aux joueurs humains — seule l'IA est à votre "
                          u"table.\nInvitez un ami à une table privée pour lui offrir un cadeau.",
                          u"الهدايا للاعبين البشر — ولا يجلس معك الآن غير الذكاء.\nادعُ صاحبك إلى "
                          u"طاولةٍ خاصّة لتُهديه."));
        row->addWidget(text, 1);
        column->addLayout(row);
        replaceBody(this, _column, _body, body);
        return;
    }

    column->addWidget(caption(tr2(l10n, u"À qui ?", u"إلى مَن؟")));
    // Chips wrap onto new lines: a row that never wraps would widen the sheet past a phone.
    auto* chipRow = new QWidget;
    chipRow->setObjectName(QStringLiteral("online.giftRecipients"));
    auto* chips = new FlowLayout(chipRow, 8);
    for (const auto& target : _args.targets) {
        auto* chip = new RecipientChip(target.name, false, _to == target.viewSeat);
        connect(chip, &QAbstractButton::clicked, this,
                [this, seat = target.viewSeat] { choose(seat); });
        chips->addWidget(chip);
        _chips.push_back(chip);
    }
    // The all-players chip needs at least two targets; it starts unchecked because _to starts at
    // the first target.
    if (_args.targets.size() >= 2) {
        auto* all = new RecipientChip(tr2(l10n, u"À tous", u"للجميع"), true, _to == -1);
        connect(all, &QAbstractButton::clicked, this, [this] { choose(-1); });
        chips->addWidget(all);
        _chips.push_back(all);
    }
    column->addWidget(chipRow);

    // The VIP section appears only while VIP gifts remain; its tiles have a strong border and no
    // cost line.
    if (_args.vipLeft > 0) {
        auto* vipRow = new QHBoxLayout;
        vipRow->addWidget(new IconGlyph(Icon::workspacePremium, 18, &VorlenTheme::gold));
        vipRow->addWidget(caption(tr2(l10n, u"Cadeaux VIP", u"هدايا VIP"), &VorlenTheme::gold));
        vipRow->addStretch();
        auto* left = caption(
            tr2(l10n, u"Reste %1", u"بقيت %1").arg(ltrIsolate(QString::number(_args.vipLeft))));
        vipRow->addWidget(left);
        column->addLayout(vipRow);
        auto* vipFlow = new QWidget;
        auto* vipTiles = new FlowLayout(vipFlow, kGap);
        for (const auto& gift : vipGiftCatalogue()) {
            auto* tile = new GiftTile({}, AssetImages::get(QString::fromLatin1(gift.asset)),
                                      gift.label(l10n), {}, {}, true);
            connect(tile, &QAbstractButton::clicked, this,
                    [this, id = QString::fromLatin1(gift.id)] { send(id); });
            vipTiles->addWidget(tile);
            _vipTiles.push_back(tile);
        }
        column->addWidget(vipFlow);
    }

    column->addWidget(caption(tr2(l10n, u"Quel cadeau ?", u"ماذا تُهدي؟")));
    auto* flow = new QWidget;
    auto* tiles = new FlowLayout(flow, kGap);
    const VorlenTheme& theme = VorlenTheme::of(this);
    for (const auto& gift : giftCatalogue()) {
        const QString id = QString::fromLatin1(gift.id);
        // A gift missing from the stock counts as 0 owned.
        const auto owned = _args.stock.find(id);
        const GiftCost cost =
            giftCostOf(gift.price, owned == _args.stock.end() ? 0 : owned->second, recipients());
        // A tile shows the total to pay when anything is due, and "×" with the covered count
        // otherwise.
        const QString costText = cost.toPay > 0 ? QString::number(cost.toPay)
                                                : QStringLiteral("×") + QString::number(cost.times);
        auto* tile = new GiftTile(QString::fromUtf8(gift.emoji), {}, gift.label(l10n), costText,
                                  cost.toPay > 0 ? theme.goldLight : theme.gold, cost.owned);
        tile->setObjectName(QStringLiteral("online.gift.") + id);
        connect(tile, &QAbstractButton::clicked, this, [this, id] { send(id); });
        tiles->addWidget(tile);
        _tiles.push_back(tile);
    }
    column->addWidget(flow);
    auto* note = new Paragraph;
    note->setObjectName(QStringLiteral("online.giftFootnote"));
    note->setColor(&VorlenTheme::textMuted);
    note->setFont(Fonts::sans(12));
    note->setText(footnote());
    column->addWidget(note);
    replaceBody(this, _column, _body, body);
}

QCoro::Task<> showGiftSheet(Navigator& navigator, GiftSheetArgs args) {
    // The gift pictures come from the window's caches.
    GiftSheet* sheet = nullptr;
    {
        const PictureCaches::Use pictures(picturesOf(&navigator));
        sheet = new GiftSheet(std::move(args));
    }
    // The sheet closes after any tile is sent; closing without sending sends nothing.
    QObject::connect(sheet, &GiftSheet::sent, sheet,
                     [&navigator, sheet] { navigator.close(sheet); });
    OverlayStyle style = Navigator::sheetStyle();
    style.fill = &VorlenTheme::backgroundBottom;
    co_await navigator.showSheet(sheet, style);
}

}  // namespace vorlen
