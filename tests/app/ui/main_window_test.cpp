#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <memory>

#include "app/ui/cards/card_views.h"
#include "app/ui/main_window.h"

namespace vorlen {
namespace {

// Windows close in any order; a card painted after both are gone reaches neither window's
// pictures (they went with their window).
TEST(MainWindow, WindowsClosedOutOfOrderLeaveNoPicturesBehind) {
    auto first = std::make_unique<MainWindow>();
    auto second = std::make_unique<MainWindow>();
    first.reset();
    second.reset();
    // The windows' card-art loads were under way: each ends with its window.
    QCoreApplication::processEvents();

    QImage image(100, 140, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    CardFace(*cardFromCode("HA")).paint(painter, QRectF(0, 0, 100, 140));
    CardBack().paint(painter, QRectF(0, 0, 100, 140));
}

}  // namespace
}  // namespace vorlen
