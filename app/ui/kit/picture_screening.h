#pragma once

#include <QByteArray>

#include <optional>

namespace vorlen {

// Checks on a picture file's bytes before a decoder sees them. A small file can ask a decoder
// for far more work than its pixels: compressed text chunks inflate without bound, and each
// scan of a progressive JPEG is another pass over the whole picture.
namespace PictureScreening {

// More scans than any encoder's progression uses (libjpeg's own uses ten).
constexpr int kMaxJpegScans = 100;

// The PNG in `bytes` with only the chunks that make its pixels (header, palette,
// transparency, gamma, data, end), or nothing when its chunk structure does not hold.
std::optional<QByteArray> pngPixelsOnly(const QByteArray& bytes);

// How many scans the JPEG in `bytes` has, counted from its markers up to the end (or as far as
// the file goes).
int jpegScanCount(const QByteArray& bytes);

}  // namespace PictureScreening

}  // namespace vorlen
