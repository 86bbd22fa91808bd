#pragma once

#include <QImage>
#include <QSize>

// The VIP pictures of the application, drawn from code with fixed seeds: the same files on
// every run.
namespace assetgen {

// A dim card room seen from above: mahogany, zellij lattice, gold light pools, emerald baize.
QImage cardRoom(QSize size, bool lounge);
// A gold ring frame with a transparent centre for an avatar.
QImage goldFrame(int side, bool ornate);
// The three VIP gifts, rendered from SVG sources.
QImage giftFlower(int side);
QImage giftBox(int side);
QImage giftPitcher(int side);

}  // namespace assetgen
