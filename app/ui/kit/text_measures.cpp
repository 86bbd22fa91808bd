#include "app/ui/kit/text_measures.h"

#include <QCache>
#include <QFont>
#include <QFontMetrics>
#include <QtMath>

namespace vorlen::TextMeasures {
namespace {

// The widths no wrapping measure asks for: an advance's, and the text's own lines' (as wide as a
// widget can be, which the text engine's fixed point still holds).
constexpr int kAdvance = -1;
constexpr int kUnwrapped = (1 << 24) - 1;
constexpr int kWrapping = Qt::TextWordWrap | Qt::TextWrapAnywhere;
// Marks laid-out lines' measures apart from a bounding rectangle's, whose flags never hold it.
constexpr int kLaidOut = 1 << 30;
constexpr int kRightToLeft = 1 << 29;

// A measure's inputs. The font and text are shared copies: a key is as cheap to make as to
// compare, where a font's key() string cost more than the lookup itself. Holding the text, a
// key never takes another text of the same hash for its own.
struct Asked {
    QFont font;
    QString text;
    int width;
    int flags;
    qreal pitch = 0;

    bool operator==(const Asked& other) const {
        return width == other.width && flags == other.flags && pitch == other.pitch &&
               text == other.text && font == other.font;
    }
};

size_t qHash(const Asked& asked, size_t seed = 0) {
    return qHashMulti(seed, asked.font, asked.text, asked.width, asked.flags, asked.pitch);
}

int costOf(const QString& text) {
    return int(1 + text.size() / kCostLetters);
}

struct Kept {
    QCache<Asked, QSize> sizes{kKeptSizes};
    QCache<Asked, std::shared_ptr<const Lines>> lines{kKeptLines};
    qint64 shaped = 0;
};

// Font engines and their measures belong to the thread that loaded them.
Kept& kept() {
    thread_local Kept measures;
    return measures;
}

template <typename Measure>
QSize keptOr(const QFont& font, const QString& text, int width, int flags, Measure measure) {
    Kept& measures = kept();
    const Asked asked{font, text, width, flags};
    if (const QSize* known = measures.sizes.object(asked)) return *known;
    ++measures.shaped;
    const QSize size = measure(QFontMetrics(font));
    measures.sizes.insert(asked, new QSize(size), costOf(text));
    return size;
}

QSize shapedSize(const QFont& font, const QString& text, int width, int flags) {
    return keptOr(font, text, width, flags, [&](const QFontMetrics& metrics) {
        return metrics.boundingRect(0, 0, width, 2000, flags, text).size();
    });
}

Asked linesAsked(const QFont& font, const QString& text, int width, qreal pitch,
                 Qt::Alignment alignment, Qt::LayoutDirection direction) {
    const int flags = kLaidOut | int(alignment) | (direction == Qt::RightToLeft ? kRightToLeft : 0);
    return {font, text, width, flags, pitch};
}

std::shared_ptr<Lines> layOut(const QFont& font, const QString& text, int width, qreal pitch,
                              Qt::Alignment alignment, Qt::LayoutDirection direction) {
    auto laid = std::make_shared<Lines>();
    QTextLayout& layout = laid->layout;
    layout.setText(text);
    layout.setFont(font);
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(qMax(1, width));
        const qreal room = qMax(pitch, line.height());
        line.setPosition(QPointF(0, y + (room - line.height()) / 2));
        laid->widest = qMax(laid->widest, line.naturalTextWidth());
        y += room;
    }
    layout.endLayout();
    laid->height = y;
    return laid;
}

QSize sizeOf(const Lines& laid) {
    return {qCeil(laid.widest), qCeil(laid.height)};
}

}  // namespace

QSize size(const QFont& font, const QString& text, int width, int flags) {
    // Unwrapped, a text is as large at any width.
    if (!(flags & kWrapping)) return shapedSize(font, text, kUnwrapped, flags);
    // Wrapping changes nothing where every line fits with an em to spare (more than any
    // glyph's ink reaches past its advance): the widths a layout tries are mostly such.
    const QSize lines = shapedSize(font, text, kUnwrapped, flags);
    if (lines.width() + QFontMetrics(font).height() <= width) return lines;
    return shapedSize(font, text, width, flags);
}

int advance(const QFont& font, const QString& text) {
    return keptOr(font, text, kAdvance, 0,
                  [&](const QFontMetrics& metrics) {
                      return QSize(metrics.horizontalAdvance(text), 0);
                  })
        .width();
}

std::shared_ptr<const Lines> lines(const QFont& font, const QString& text, int width, qreal pitch,
                                   Qt::Alignment alignment, Qt::LayoutDirection direction) {
    Kept& measures = kept();
    const Asked asked = linesAsked(font, text, width, pitch, alignment, direction);
    if (const auto* known = measures.lines.object(asked)) return *known;
    ++measures.shaped;
    std::shared_ptr<const Lines> laid = layOut(font, text, width, pitch, alignment, direction);
    measures.sizes.insert(asked, new QSize(sizeOf(*laid)), costOf(text));
    measures.lines.insert(asked, new std::shared_ptr<const Lines>(laid), costOf(text));
    return laid;
}

QSize linesSize(const QFont& font, const QString& text, int width, qreal pitch,
                Qt::Alignment alignment, Qt::LayoutDirection direction) {
    const Asked asked = linesAsked(font, text, width, pitch, alignment, direction);
    if (const QSize* known = kept().sizes.object(asked)) return *known;
    return sizeOf(*lines(font, text, width, pitch, alignment, direction));
}

qint64 shaped() {
    return kept().shaped;
}

}  // namespace vorlen::TextMeasures
