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

// The bytes a decoder holds for the coefficients of the whole JPEG frame before it shows any
// (128 per 8x8 block of each component) when the file is progressive or has several scans;
// 0 when it is decoded scan line by scan line or has no frame header. Read from the frame
// header alone: a file of a few hundred kilobytes can name a frame of gigabytes.
qint64 jpegFrameBytes(const QByteArray& bytes);

}  // namespace PictureScreening

}  // namespace vorlen
