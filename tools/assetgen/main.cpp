// Draws the VIP pictures into assets/VIP:
//   assetgen <repository root>
#include <QApplication>
#include <QDir>
#include <QImageWriter>

#include <cstdio>

#include "pictures.h"

namespace {

// A negative quality leaves the writer's default; on failure the path and Qt's error text go to
// stderr and false comes back.
bool save(const QImage& image, const QString& path, int quality = -1) {
    QImageWriter writer(path);
    if (quality >= 0) writer.setQuality(quality);
    if (writer.write(image)) return true;
    std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path),
                 qPrintable(writer.errorString()));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Set before QApplication is built, so the tool runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QDir root(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    const QDir vip(root.filePath(QStringLiteral("assets/VIP")));
    QDir().mkpath(vip.path());
    using namespace assetgen;
    // JPEG has no alpha channel, so the room is made opaque RGB32 first and written at quality 86.
    bool ok = save(cardRoom({1440, 1800}, false).convertToFormat(QImage::Format_RGB32),
                   vip.filePath(QStringLiteral("room_game_table.jpg")), 86);
    // &= keeps writing the remaining pictures after a failure; any failure makes the exit code 1.
    ok &= save(cardRoom({1200, 800}, true), vip.filePath(QStringLiteral("VIP_room.png")));
    ok &= save(goldFrame(512, false), vip.filePath(QStringLiteral("frame_gold_round.png")));
    ok &= save(goldFrame(512, true), vip.filePath(QStringLiteral("player_frame_vip.png")));
    ok &= save(giftFlower(256), vip.filePath(QStringLiteral("gift_flower.png")));
    ok &= save(giftBox(256), vip.filePath(QStringLiteral("gift_box.png")));
    ok &= save(giftPitcher(256), vip.filePath(QStringLiteral("gift_pitcher.png")));
    return ok ? 0 : 1;
}
