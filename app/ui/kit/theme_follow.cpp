#include "app/ui/kit/theme_follow.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include "app/theme/theme_manager.h"
#include "app/ui/kit/paint.h"
#include "app/ui/kit/scope.h"

namespace vorlen {

namespace {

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
        palette.setColor(group, QPalette::PlaceholderText, theme.textMuted);
        palette.setColor(group, QPalette::Highlight, withOpacity(theme.gold, 0.35));
        palette.setColor(group, QPalette::HighlightedText, theme.textPrimary);
    }
    palette.setColor(QPalette::Disabled, QPalette::Text, theme.textMuted);
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Window, Qt::transparent);
    editor->setPalette(palette);
}

}  // namespace vorlen
