// Renders the card pictures, the tables and a fanned hand into PNG sheets for a look by eye:
//   card_sheet <output folder>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <QCoro/QCoroTask>

#include "app/core/virtual_scheduler.h"
#include "app/ui/cards/card_art.h"
#include "app/ui/cards/card_views.h"
#include "app/ui/paint/asset_images.h"
#include "app/ui/table/player_hand_fan.h"
#include "app/ui/table/table_surface.h"
#include "app/ui/vip/vip_room.h"

using namespace vorlen;

namespace {

QImage cardsSheet() {
    const auto deck = buildDeck();
    const double small = 60, large = 120;
    QImage sheet(8 * (large + 16) + 16, 4 * (large * 1.4 + 16) + 4 * (small * 1.4 + 16) + 40 + 200,
                 QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0x1B, 0x6B, 0x4A));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    double y = 16;
    for (const double width : {large, small}) {
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 8; ++col) {
                const QRectF box(16 + col * (width + 16), y, width, width * 1.4);
                CardFace(deck[row * 8 + col]).paint(p, box);
            }
            y += width * 1.4 + 16;
        }
    }
    CardBack().paint(p, QRectF(16, y, large, large * 1.4));
    CardBack().paint(p, QRectF(32 + large, y, small, small * 1.4));
    return sheet;
}

// A table of `size` on the page backdrop, the VIP one inside its margin, with an emblem opacity.
QImage tableSheet(const TableConfig& config, QSize size, double emblemOpacity) {
    QImage sheet(size, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0x10, 0x18, 0x14));
    QPainter p(&sheet);
    const bool vip = config.feltImage.has_value();
    double inset = 0;
    if (vip) {
        VipRoom::image(0.58).paint(p, QRectF(QPointF(0, 0), QSizeF(size)));
        inset = VipRoom::inset(std::min(size.width(), size.height()));
    }
    // The felt picture is decoded synchronously here; the screen decodes it on a worker.
    TableSurface surface(config.withEmblemOpacity(emblemOpacity),
                         [](const QString& path, QObject*, std::function<void(QImage)> done) {
                             done(AssetImages::get(path));
                         });
    p.translate(inset, inset);
    surface.paint(p, QSizeF(size) - QSizeF(2 * inset, 2 * inset));
    return sheet;
}

// A hand of eight with two legal cards (the rest dimmed), one card hovered, mid-way through and
// after the entry.
QImage fanSheet() {
    VirtualScheduler clock;
    ScopedScheduler installed(clock);
    const auto deck = buildDeck();
    const std::vector<Card> hand{deck[0],  deck[5],  deck[9],  deck[14],
                                 deck[19], deck[23], deck[28], deck[31]};
    QImage sheet(900, 560, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0x0A, 0x55, 0x38));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    double y = 10;
    for (const qint64 at : {200, 1000}) {
        PlayerHandFan fan;
        fan.setParams({hand, 100, 860, true, {hand[2], hand[5]}, {}});
        clock.advance(at);
        const QSizeF size = fan.size();
        fan.mouseMove(QPointF(size.width() / 2 + 20, size.height() - 60), false);
        clock.advance(200);
        p.save();
        p.translate((sheet.width() - size.width()) / 2, y);
        fan.paint(p);
        p.restore();
        y += size.height() + 20;
    }
    return sheet;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    QDir().mkpath(out.path());
    // The run's pictures, in use for everything it draws.
    PictureCaches pictures;
    const PictureCaches::Use usePictures(&pictures);
    QCoro::waitFor(preloadCardArt(pictures.art));
    cardsSheet().save(out.filePath(QStringLiteral("cards.png")));
    fanSheet().save(out.filePath(QStringLiteral("fan.png")));
    const QSize phone(390, 700), desktop(1000, 1000);
    tableSheet(TableConfig::normal(), phone, 1.0)
        .save(out.filePath(QStringLiteral("table_normal_phone.png")));
    tableSheet(TableConfig::normal(), desktop, 0.34)
        .save(out.filePath(QStringLiteral("table_normal_desktop.png")));
    tableSheet(TableConfig::vip(), phone, 1.0)
        .save(out.filePath(QStringLiteral("table_vip_phone.png")));
    tableSheet(TableConfig::vip(), desktop, 1.0)
        .save(out.filePath(QStringLiteral("table_vip_desktop.png")));
    return 0;
}
