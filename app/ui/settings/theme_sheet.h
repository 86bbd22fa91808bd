#pragma once

#include <QAbstractButton>

class QWidget;

namespace vorlen {

struct VorlenTheme;

// One palette of the theme sheet: a swatch of the palette's own background ringed in its own
// gold, its name as stored, and a check mark when it is the palette in force.
class ThemeRow : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr qreal kSwatch = 34;
    static constexpr qreal kRing = 2;

    ThemeRow(const VorlenTheme& palette, bool current, QWidget* parent = nullptr);

    const VorlenTheme& palette() const { return _palette; }
    bool current() const { return _current; }
    // Where the swatch is drawn.
    QRectF swatchRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const VorlenTheme& _palette;
    bool _current;
};

// Opens the sheet of the five table palettes over the page of `context` and returns at once. A
// tap makes that palette current (nothing when it already is) and closes the sheet.
void showThemeSheet(QWidget* context);

}  // namespace vorlen
