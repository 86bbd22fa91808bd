#pragma once

#include <algorithm>

#include <QString>
#include <QStringView>

namespace vorlen {

// Unicode direction marks used around text of mixed direction.
inline constexpr QChar kFirstStrongIsolate = QChar(0x2068);
inline constexpr QChar kLeftToRightIsolate = QChar(0x2066);
inline constexpr QChar kPopDirectionalIsolate = QChar(0x2069);
inline constexpr QChar kRightToLeftMark = QChar(0x200F);

// A name or other outside text inserted into a sentence, kept from reordering its neighbours.
inline QString isolate(const QString& text) {
    return kFirstStrongIsolate + text + kPopDirectionalIsolate;
}

// A number, code or tag that must read left to right inside right-to-left text.
inline QString ltrIsolate(const QString& text) {
    return kLeftToRightIsolate + text + kPopDirectionalIsolate;
}

// A right-to-left label that begins with an isolate would otherwise take its direction from
// what follows; the mark fixes it as right to left.
inline QString rtlStart(const QString& text) {
    return kRightToLeftMark + text;
}

// The direction of a text's first strong letter outside isolates, `otherwise` for a text
// without one: a name laid out in its own direction keeps its start at its start when it is cut.
inline Qt::LayoutDirection ownDirection(QStringView text, Qt::LayoutDirection otherwise) {
    int isolated = 0;
    for (const char32_t letter : text.toUcs4()) {
        switch (QChar::direction(letter)) {
            case QChar::DirLRI:
            case QChar::DirRLI:
            case QChar::DirFSI:
                ++isolated;
                break;
            case QChar::DirPDI:
                isolated = std::max(0, isolated - 1);
                break;
            case QChar::DirL:
                if (isolated == 0) return Qt::LeftToRight;
                break;
            case QChar::DirR:
            case QChar::DirAL:
                if (isolated == 0) return Qt::RightToLeft;
                break;
            default:
                break;
        }
    }
    return otherwise;
}

// The drawing flag that lays a line out in the text's own direction (see ownDirection).
inline int ownDirectionFlag(QStringView text, Qt::LayoutDirection otherwise) {
    return ownDirection(text, otherwise) == Qt::RightToLeft ? Qt::TextForceRightToLeft
                                                            : Qt::TextForceLeftToRight;
}

}  // namespace vorlen
