/*
 * Exposes the painted table to Qt accessibility as one widget whose children are its access items.
 * The widget interface creates an item interface the first time an index is asked for. It
 * registers that interface with Qt and keeps its id by index, then deletes every one it made when
 * it is destroyed. Each item interface holds only the table and an index, and re-reads the table's
 * list on every query, so a changed list changes what it reports. A factory lets Qt build the
 * widget interface for any table canvas, and it is installed once.
 */
#include "app/ui/table/table_accessible.h"

#include <QAccessibleWidget>

#include <map>

#include "app/ui/table/table_canvas.h"

namespace vorlen {
namespace {

// A piece of the table by its place in the table's current list; it reads the list afresh on
// every question, so it stays right while the table changes.
class TableItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The table is held through QPointer, so after the table is destroyed it reads as null and the
    // item turns invalid.
    TableItemAccessible(TableCanvas* table, int index) : _table(table), _index(index) {}

    // The item is valid only while the table lives and its index still falls inside the current
    // list.
    bool isValid() const override { return _table && item() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return _table ? _table->window()->windowHandle() : nullptr; }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return _table ? QAccessible::queryAccessibleInterface(_table) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    // Both the name and the description report the item's name; every other text is empty.
    QString text(QAccessible::Text t) const override {
        const auto* i = item();
        return i && (t == QAccessible::Name || t == QAccessible::Description) ? i->name : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const auto* i = item();
        if (!i) return {};
        // The top-left corner is mapped from table coordinates to the screen; the size is rounded
        // to whole pixels.
        return QRect(_table->mapToGlobal(i->rect.topLeft().toPoint()), i->rect.size().toSize());
    }
    QAccessible::Role role() const override {
        const auto* i = item();
        return i ? i->role : QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        const auto* i = item();
        if (!i) {
            s.invalid = true;
            return s;
        }
        s.disabled = !i->enabled;
        // An item can take focus only if it has a press and is a Tab stop.
        s.focusable = bool(i->press) && i->tabStop;
        // The item counts as focused when the table has focus and the table's focused index is
        // this one.
        s.focused = _table->hasFocus() && _table->focusedItem() == _index;
        return s;
    }
    // The action interface is the only extra interface offered.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override {
        const auto* i = item();
        // A single press action is listed only for enabled items that have a press.
        return i && i->press && i->enabled ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& action) override {
        const auto* i = item();
        if (!i || action != pressAction() || !i->press || !i->enabled) return;
        auto press = i->press;  // the press may rebuild the list
        press();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    const TableAccessItem* item() const {
        if (!_table) return nullptr;
        // Each call copies the whole list into _items, so the pointer it returns stays good only
        // until the next call.
        _items = _table->accessItems();
        return _index < int(_items.size()) ? &_items[size_t(_index)] : nullptr;
    }

    QPointer<TableCanvas> _table;
    int _index;
    mutable std::vector<TableAccessItem> _items;
};

class TableCanvasAccessible final : public QAccessibleWidget {
public:
    explicit TableCanvasAccessible(TableCanvas* table)
        : QAccessibleWidget(table, QAccessible::Client), _table(table) {}
    // Every child interface registered by child() is deleted with the table's interface.
    ~TableCanvasAccessible() override {
        for (const auto& [index, id] : _children) QAccessible::deleteAccessibleInterface(id);
    }

    // The count is read live, so children follow the table's current list.
    int childCount() const override { return int(_table->accessItems().size()); }
    QAccessibleInterface* focusChild() const override {
        if (_table->hasFocus()) {
            if (const auto index = _table->focusedItem()) return child(*index);
        }
        return QAccessibleWidget::focusChild();
    }
    // Out-of-range indexes give null. An index's interface is made once and then found by its id.
    // Map entries past a list that has shrunk stay in the map but are never returned.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        auto found = _children.find(index);
        if (found == _children.end()) {
            auto* child = new TableItemAccessible(_table, index);
            found = _children.emplace(index, QAccessible::registerAccessibleInterface(child)).first;
        }
        return QAccessible::accessibleInterface(found->second);
    }
    // Only interfaces already made by child() are found; any other gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (const auto& [index, id] : _children) {
            if (QAccessible::accessibleInterface(id) == child) return index;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPointF local = _table->mapFromGlobal(QPoint(x, y));
        const auto items = _table->accessItems();
        // The search runs from the last item to the first, so where rects overlap the item listed
        // later wins.
        for (int i = int(items.size()) - 1; i >= 0; --i) {
            if (items[size_t(i)].rect.contains(local)) return child(i);
        }
        return nullptr;
    }

private:
    TableCanvas* _table;
    mutable std::map<int, QAccessible::Id> _children;
};

QAccessibleInterface* tableFactory(const QString&, QObject* object) {
    // The factory returns null for anything that is not a TableCanvas.
    if (auto* table = qobject_cast<TableCanvas*>(object)) return new TableCanvasAccessible(table);
    return nullptr;
}

}  // namespace

void installTableAccessibility() {
    // The static initialiser runs once per process, so the factory is installed once however many
    // tables call this.
    static const bool installed = [] {
        QAccessible::installFactory(&tableFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace vorlen
