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

// A measure's inputs. The font and text are shared copies: a key is as cheap to make as to
// compare, where a font's key() string cost more than the lookup itself.
struct Asked {
    QFont font;
    QString text;
    int width;
    int flags;

    bool operator==(const Asked& other) const {
        return width == other.width && flags == other.flags && text == other.text &&
               font == other.font;
    }
};

size_t qHash(const Asked& asked, size_t seed = 0) {
    return qHashMulti(seed, asked.font, asked.text, asked.width, asked.flags);
}

struct Kept {
    QCache<Asked, QSize> sizes{kKept};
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
    const Asked asked{font, text, width, flags};
    if (keep) {
        if (const QSize* known = measures.sizes.object(asked)) return *known;
    }
    ++measures.shaped;
    const QSize size = measure(QFontMetrics(font));
    if (keep) measures.sizes.insert(asked, new QSize(size));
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
