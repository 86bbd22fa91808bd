/*
 * Registers the bundled font files once and builds every text and icon font from fixed family
 * lists. Each font passes through KeptFonts, so equal fonts share loaded engines. Family order
 * decides fallback, since the first listed family that has a glyph draws it. A single-thread pool
 * whose thread never expires serves text painting off the UI thread, and it is drained before the
 * application finishes.
 */
#include "app/ui/kit/fonts.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QThreadPool>

#include "app/core/paths.h"
#include "app/ui/kit/kept_fonts.h"

namespace vorlen {
namespace {

const QStringList kFiles{
    QStringLiteral("NotoSans-Regular.ttf"),       QStringLiteral("NotoSans-Bold.ttf"),
    QStringLiteral("NotoSansArabic-Regular.ttf"), QStringLiteral("NotoSansArabic-Bold.ttf"),
    QStringLiteral("NotoSerif-Regular.ttf"),      QStringLiteral("NotoSerif-Bold.ttf"),
    QStringLiteral("NotoColorEmoji.ttf"),         QStringLiteral("MaterialIcons-Regular.ttf"),
};

// The colour emoji come before DejaVu, whose black-and-white symbols would otherwise win.
const QStringList kSansFamilies{QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans Arabic"),
                                QStringLiteral("Noto Color Emoji"), QStringLiteral("DejaVu Sans")};
const QStringList kSerifFamilies{QStringLiteral("Noto Serif"), QStringLiteral("DejaVu Serif"),
                                 QStringLiteral("Noto Sans Arabic")};

// The pixel size is rounded and kept at least 1, the weight is clamped to 100..900, and hinting is
// turned off.
QFont make(const QStringList& families, qreal px, int weight) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(qMax(1, qRound(px)));
    font.setWeight(QFont::Weight(qBound(100, weight, 900)));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Any Arabic character makes the text non-Latin; empty text counts as Latin.
bool isLatin(const QString& text) {
    for (QChar c : text) {
        if (c.script() == QChar::Script_Arabic) return false;
    }
    return true;
}

}  // namespace

void Fonts::registerAll() {
    // A static flag makes every later call return at once. The application font is set only after
    // the files are added.
    static bool done = false;
    if (done) return;
    done = true;
    for (const QString& file : kFiles) {
        QFontDatabase::addApplicationFont(assetPath(QStringLiteral("fonts/") + file));
    }
    QGuiApplication::setFont(sans(14));
}

QThreadPool& Fonts::textThread() {
    static QThreadPool* const pool = [] {
        auto* made = new QThreadPool;
        // One thread with expiry -1 means the same thread stays alive and keeps the fonts it has
        // loaded.
        made->setMaxThreadCount(1);
        made->setExpiryTimeout(-1);
        // Its work paints with the application's fonts: it ends before the application does.
        qAddPostRoutine([] { textThread().waitForDone(); });
        return made;
    }();
    return *pool;
}

QFont Fonts::sans(qreal px, int weight) {
    return KeptFonts::keep(make(kSansFamilies, px, weight));
}

QFont Fonts::serif(qreal px, int weight) {
    return KeptFonts::keep(make(kSerifFamilies, px, weight));
}

QFont Fonts::emoji(qreal px) {
    // Two emoji families are prepended ahead of the sans list. The result is Noto Color Emoji,
    // then Segoe UI Emoji, then the sans families.
    QFont font = make(kSansFamilies, px, 400);
    QStringList families = font.families();
    families.prepend(QStringLiteral("Segoe UI Emoji"));
    families.prepend(QStringLiteral("Noto Color Emoji"));
    font.setFamilies(families);
    return KeptFonts::keep(font);
}

QFont Fonts::icons(qreal px) {
    QFont font = make({QStringLiteral("Material Icons")}, px, 400);
    // No font merging: a code point the icon font lacks is not drawn from another family.
    font.setStyleStrategy(QFont::NoFontMerging);
    return KeptFonts::keep(font);
}

void Fonts::setLetterSpacing(QFont& font, const QString& text, qreal px) {
    // Non-Latin text gets zero spacing whatever px is asked for.
    font.setLetterSpacing(QFont::AbsoluteSpacing, isLatin(text) ? px : 0);
}

}  // namespace vorlen
