#include "app/ui/kit/picture_screening.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vorlen {

namespace {

constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
constexpr qsizetype kPngSignatureSize = 8;

quint32 bigEndian32(const char* at) {
    const auto* b = reinterpret_cast<const uchar*>(at);
    return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
}

bool isChunk(const char* type, const char* name) {
    return std::memcmp(type, name, 4) == 0;
}

// Every other chunk is metadata: text (zTXt and iTXt inflate), colour profiles (iCCP
// inflates), times, sizes and private chunks; none of them changes what is shown.
bool pixelChunk(const char* type) {
    static constexpr std::array kept = {"IHDR", "PLTE", "tRNS", "gAMA", "sRGB", "IDAT", "IEND"};
    for (const char* name : kept) {
        if (isChunk(type, name)) return true;
    }
    return false;
}

bool asciiLetters(const char* type) {
    for (int i = 0; i < 4; ++i) {
        const char c = type[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    }
    return true;
}

}  // namespace

std::optional<QByteArray> PictureScreening::pngPixelsOnly(const QByteArray& bytes) {
    if (bytes.size() < kPngSignatureSize || !bytes.startsWith(kPngSignature)) return std::nullopt;
    QByteArray kept = bytes.first(kPngSignatureSize);
    qsizetype at = kPngSignatureSize;
    bool first = true;
    while (true) {
        // Length, type, data, check sum.
        if (bytes.size() - at < 12) return std::nullopt;
        const quint32 length = bigEndian32(bytes.constData() + at);
        const char* type = bytes.constData() + at + 4;
        if (length > quint32(bytes.size() - at - 12) || !asciiLetters(type)) return std::nullopt;
        if (first != isChunk(type, "IHDR")) return std::nullopt;
        first = false;
        const qsizetype whole = 12 + qsizetype(length);
        if (pixelChunk(type)) kept.append(bytes.constData() + at, whole);
        at += whole;
        if (isChunk(type, "IEND")) return kept;
    }
}

namespace {

struct JpegOutline {
    int scans = 0;
    bool progressive = false;
    qint64 frameBlocks = 0;  // 8x8 blocks of all components
};

bool frameMarker(uchar marker) {
    // SOF0 to SOF15, less DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

qint64 blocksOf(const uchar* frame, qsizetype length) {
    // Precision, height, width, component count, then three bytes per component.
    if (length < 6) return 0;
    const qint64 height = (qint64(frame[1]) << 8) | frame[2];
    const qint64 width = (qint64(frame[3]) << 8) | frame[4];
    const int components = frame[5];
    if (length < 6 + 3 * components) return 0;
    int hMax = 1;
    int vMax = 1;
    for (int c = 0; c < components; ++c) {
        hMax = std::max(hMax, frame[7 + 3 * c] >> 4);
        vMax = std::max(vMax, frame[7 + 3 * c] & 0x0F);
    }
    qint64 blocks = 0;
    for (int c = 0; c < components; ++c) {
        const int h = std::max(1, frame[7 + 3 * c] >> 4);
        const int v = std::max(1, frame[7 + 3 * c] & 0x0F);
        const qint64 columns = (width * h + hMax - 1) / hMax;
        const qint64 rows = (height * v + vMax - 1) / vMax;
        blocks += ((columns + 7) / 8) * ((rows + 7) / 8);
    }
    return blocks;
}

JpegOutline outlineOf(const QByteArray& bytes) {
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype size = bytes.size();
    JpegOutline outline;
    qsizetype at = 2;  // past the start of image
    while (at < size) {
        if (data[at] != 0xFF) {
            ++at;  // not a marker: a broken file, read on for the next one
            continue;
        }
        while (at < size && data[at] == 0xFF) ++at;  // fill bytes
        if (at >= size) break;
        const uchar marker = data[at++];
        if (marker == 0xD9) break;                                           // end of image
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (at + 2 > size) break;
        const qsizetype length = (qsizetype(data[at]) << 8) | data[at + 1];
        if (frameMarker(marker) && outline.frameBlocks == 0) {
            outline.progressive = (marker & 0x03) == 0x02;  // C2, C6, CA, CE
            outline.frameBlocks = blocksOf(data + at + 2, std::min(length, size - at) - 2);
        }
        at += length;
        if (marker != 0xDA) continue;
        ++outline.scans;
        // The scan's coded data runs to the next marker; 0xFF00 is a stuffed byte and the
        // restart markers belong to the scan.
        while (at + 1 < size) {
            if (data[at] == 0xFF) {
                const uchar next = data[at + 1];
                if (next != 0x00 && !(next >= 0xD0 && next <= 0xD7)) break;
            }
            ++at;
        }
        if (at + 1 >= size) break;
    }
    return outline;
}

}  // namespace

int PictureScreening::jpegScanCount(const QByteArray& bytes) {
    return outlineOf(bytes).scans;
}

qint64 PictureScreening::jpegFrameBytes(const QByteArray& bytes) {
    const JpegOutline outline = outlineOf(bytes);
    const bool wholeFrame = outline.progressive || outline.scans > 1;
    return wholeFrame ? outline.frameBlocks * 64 * qint64(sizeof(short)) : 0;
}

}  // namespace vorlen
