#include "app/ui/kit/theme_follow.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>

#include "app/theme/theme_manager.h"
#include "app/ui/kit/contrast.h"
#include "app/ui/kit/paint.h"
#include "app/ui/kit/scope.h"

namespace vorlen {

namespace {

// The least contrast of a hint with the field under it: the light palette's muted text is a
// little too pale for it.
constexpr double kHintContrast = 3.2;

// Lives as a child of the widget: finds the scope once the widget is in the window, and
// follows that scope's theme manager.
class ThemeFollower : public QObject {
public:
    ThemeFollower(QWidget* widget, std::function<void(const VorlenTheme&)> apply)
        : QObject(widget), _widget(widget), _apply(std::move(apply)) {
        widget->installEventFilter(this);
        attach();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == _widget &&
            (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)) {
            attach();
        }
        return false;
    }

private:
    void attach() {
        const AppScope* scope = AppScope::maybeOf(_widget);
        ThemeManager* manager = scope ? scope->theme : nullptr;
        if (manager != _manager) {
            if (_manager) disconnect(_manager, nullptr, this, nullptr);
            _manager = manager;
            if (manager) connect(manager, &ThemeManager::changed, this, [this] { run(); });
        }
        run();
    }
    void run() {
        const VorlenTheme* theme = &VorlenTheme::of(_widget);
        if (theme == _applied) return;
        _applied = theme;
        _apply(*theme);
    }

    QWidget* _widget;
    std::function<void(const VorlenTheme&)> _apply;
    QPointer<ThemeManager> _manager;
    const VorlenTheme* _applied = nullptr;
};

}  // namespace

void followTheme(QWidget* widget, std::function<void(const VorlenTheme&)> apply) {
    new ThemeFollower(widget, std::move(apply));
}

void applyEditorPalette(QWidget* editor, const VorlenTheme& theme) {
    QPalette palette = editor->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Text, theme.textPrimary);
        palette.setColor(group, QPalette::PlaceholderText,
                         legibleOn(theme.textMuted, theme.surface, kHintContrast));
        palette.setColor(group, QPalette::Highlight, withOpacity(theme.gold, 0.35));
        palette.setColor(group, QPalette::HighlightedText, theme.textPrimary);
    }
    palette.setColor(QPalette::Disabled, QPalette::Text, theme.textMuted);
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Window, Qt::transparent);
    editor->setPalette(palette);
    // A multi-line editor's scroll bar in the palette's surfaces, not the application's dark
    // ones.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(editor)) {
        QPalette bar = area->verticalScrollBar()->palette();
        for (auto role : {QPalette::Window, QPalette::Base}) bar.setColor(role, theme.surface);
        bar.setColor(QPalette::Button, theme.surfaceHigh);
        for (auto role : {QPalette::ButtonText, QPalette::WindowText})
            bar.setColor(role, theme.textSecondary);
        for (auto role : {QPalette::Dark, QPalette::Mid, QPalette::Shadow})
            bar.setColor(role, theme.textMuted);
        area->verticalScrollBar()->setPalette(bar);
    }
}

}  // namespace vorlen
