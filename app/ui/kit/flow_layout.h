#pragma once

#include <QLayout>
#include <QList>

namespace vorlen {

// Lays its widgets out in lines from the reading start, wrapping to a new line when the next
// one does not fit (chips, badges, tiles). Lines are `spacing` apart, items `spacing` apart in
// a line; each line may be centred. Its height follows its width.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr, int spacing = 8);
    ~FlowLayout() override;

    void setCentered(bool centered) { _centered = centered; }

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int spacing() const override { return _spacing; }
    void setSpacing(int spacing) override { _spacing = spacing; }

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items in `rect` (only measures when `apply` is false); gives the height used.
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> _items;
    int _spacing;
    bool _centered = false;
};

}  // namespace vorlen
