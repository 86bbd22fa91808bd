#pragma once

#include <QLabel>

#include "app/ui/kit/paint.h"

namespace vorlen {

// A label that never reads its text as HTML: outside text (names, chat, server words) is
// shown exactly as it came.
class PlainLabel : public QLabel {
    Q_OBJECT
public:
    explicit PlainLabel(QWidget* parent = nullptr);
    PlainLabel(const QString& text, QWidget* parent = nullptr);

    // The text colour, read from the palette in force at paint time.
    void setColor(ThemeColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThemeColor _color{&VorlenTheme::textPrimary};
};

// One line of text cut with an ellipsis at its end (the left in right-to-left text).
class ElidedLabel : public QWidget {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return _text; }
    void setColor(ThemeColor color);
    void setAlignment(Qt::Alignment alignment);
    // The text as drawn at the current width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _text;
    ThemeColor _color{&VorlenTheme::textPrimary};
    Qt::Alignment _alignment = Qt::AlignLeading | Qt::AlignVCenter;
};

}  // namespace vorlen
