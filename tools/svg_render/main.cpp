// svg_render <in.svg> <out.png> <side>: draws an SVG into a transparent square PNG.
// svg_render <in.svg> <out.ico> <side,side,...>: an icon file with one PNG image per side.
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <cstdio>

namespace {

// A transparent square of the given side with the SVG drawn over the whole image, antialiased.
QImage render(QSvgRenderer& svg, int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();
    return image;
}

// Encodes in memory so each image's byte size is known before the icon directory is written.
QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Writes the value's bytes little-endian, the order the icon format stores numbers in.
template <typename T>
void put(QByteArray& out, T value) {
    const T little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&little), sizeof(T));
}

// The icon file: a header, one directory entry per image, then the PNG images.
QByteArray icon(QSvgRenderer& svg, const QList<int>& sides) {
    QList<QByteArray> images;
    for (int side : sides) images.append(png(render(svg, side)));
    QByteArray out;
    // Header: a reserved zero word, type 1 for an icon, then the image count.
    put<quint16>(out, 0);
    put<quint16>(out, 1);
    put<quint16>(out, static_cast<quint16>(sides.size()));
    // Images start after the 6-byte header and one 16-byte entry per image; with sides 16,32,256
    // the first offset is 6 + 48 = 54.
    quint32 offset = 6 + 16 * static_cast<quint32>(sides.size());
    for (qsizetype i = 0; i < sides.size(); ++i) {
        const auto side = static_cast<quint8>(sides[i] >= 256 ? 0 : sides[i]);  // 0 means 256
        put<quint8>(out, side);
        put<quint8>(out, side);
        // No palette colour count and a reserved zero byte; then 1 plane and 32 bits per pixel.
        put<quint8>(out, 0);
        put<quint8>(out, 0);
        put<quint16>(out, 1);
        put<quint16>(out, 32);
        put<quint32>(out, static_cast<quint32>(images[i].size()));
        put<quint32>(out, offset);
        // The next image starts where this one ends, in the same order the images are appended
        // below.
        offset += static_cast<quint32>(images[i].size());
    }
    for (const auto& image : images) out.append(image);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Needs exactly three arguments.
    if (argc != 4) {
        std::fprintf(stderr, "usage: svg_render <in.svg> <out.png|out.ico> <side[,side...]>\n");
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    const QString out = QString::fromLocal8Bit(argv[2]);
    // An icon file holds images of at most 256 pixels.
    const int largest = out.endsWith(QStringLiteral(".ico")) ? 256 : 16384;
    QList<int> sides;
    // Each comma-separated part must parse to a side from 1 to the limit; a part that is not a
    // number parses to 0 and is rejected.
    for (const auto& part : QByteArray(argv[3]).split(',')) {
        const int side = part.toInt();
        if (side <= 0 || side > largest) {
            std::fprintf(stderr, "svg_render: bad side %s\n", part.constData());
            return 1;
        }
        sides.append(side);
    }
    // Checked after the sides, so a bad side is reported even when the SVG is unreadable.
    if (!svg.isValid()) {
        std::fprintf(stderr, "svg_render: cannot read %s\n", argv[1]);
        return 1;
    }
    bool written = false;
    if (out.endsWith(QStringLiteral(".ico"))) {
        QFile file(out);
        written = file.open(QIODevice::WriteOnly) && file.write(icon(svg, sides)) > 0;
    } else {
        // A non-icon output uses only the first side, and its format comes from the file suffix.
        written = render(svg, sides.front()).save(out);
    }
    if (!written) {
        std::fprintf(stderr, "svg_render: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
