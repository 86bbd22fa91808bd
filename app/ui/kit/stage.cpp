/*
 * Marks stage widgets with a dynamic property, and finds a widget's stage by walking up its
 * parents.
 */
#include "app/ui/kit/stage.h"

#include <QVariant>
#include <QWidget>

namespace vorlen {

namespace {

constexpr char kStageProperty[] = "_vorlen_stage";

}  // namespace

void Stage::mark(QWidget* widget) {
    widget->setProperty(kStageProperty, true);
}

bool Stage::isStage(const QWidget* widget) {
    return widget->property(kStageProperty).toBool();
}

QSize Stage::sizeOf(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (isStage(w)) return w->size();
    }
    // With no stage above, the top-level window's size is used; a null widget gives an empty
    // QSize.
    return widget ? widget->window()->size() : QSize();
}

}  // namespace vorlen
