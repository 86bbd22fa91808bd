#pragma once

#include <QWidget>

namespace vorlen {

class ElidedLabel;
class IconButton;

// The header of the secondary screens: a back button that pops the screen when it may, the
// title, and an optional trailing widget at the end of the row.
class SimpleTopBar : public QWidget {
    Q_OBJECT
public:
    explicit SimpleTopBar(const QString& title = {}, QWidget* trailing = nullptr,
                          QWidget* parent = nullptr);

    void setTitle(const QString& title);
    IconButton* backButton() const { return _back; }
    ElidedLabel* titleLabel() const { return _title; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void syncGlyph();

    IconButton* _back;
    ElidedLabel* _title;
};

}  // namespace vorlen
