// Renders the card pictures, the tables and a fanned hand into PNG sheets for a look by eye:
//   card_sheet <output folder>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <QCoro/QCoroTask>

#include "app/ui/cards/card_art.h"
#include "app/ui/cards/card_views.h"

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

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    QDir().mkpath(out.path());
    QCoro::waitFor(preloadCardArt());
    cardsSheet().save(out.filePath(QStringLiteral("cards.png")));
    return 0;
}
