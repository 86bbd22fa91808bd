#include "app/ui/kit/text_measures.h"

#include <QCache>
#include <QFont>
#include <QFontMetrics>

namespace vorlen::TextMeasures {
namespace {

// The widths no wrapping measure asks for: an advance's, and the text's own lines' (as wide as a
// widget can be, which the text engine's fixed point still holds).
constexpr int kAdvance = -1;
constexpr int kUnwrapped = (1 << 24) - 1;
constexpr int kWrapping = Qt::TextWordWrap | Qt::TextWrapAnywhere;

struct Kept {
    QCache<QString, QSize> sizes{kKept};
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
    const bool keep = text.size() <= kLongestKept;
    const QString key = keep ? font.key() + u'|' + QString::number(width) + u'|' +
                                   QString::number(flags) + u'|' + text
                             : QString();
    if (keep) {
        if (const QSize* known = measures.sizes.object(key)) return *known;
    }
    ++measures.shaped;
    const QSize size = measure(QFontMetrics(font));
    if (keep) measures.sizes.insert(key, new QSize(size));
    return size;
}

QSize shapedSize(const QFont& font, const QString& text, int width, int flags) {
    return keptOr(font, text, width, flags, [&](const QFontMetrics& metrics) {
        return metrics.boundingRect(0, 0, width, 2000, flags, text).size();
    });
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

qint64 shaped() {
    return kept().shaped;
}

}  // namespace vorlen::TextMeasures
