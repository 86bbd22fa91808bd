#pragma once

#include <QLabel>

#include "app/ui/kit/paint.h"
#include "app/ui/kit/text_measures.h"

namespace vorlen {

// A label that never reads its text as HTML: outside text (names, chat, server words) is
// shown exactly as it came. Its text is painted once per text, font, size and colour, and kept
// in the window's picture caches; it is measured once per text, font and width (QLabel's own
// measures, kept in TextMeasures).
class PlainLabel : public QLabel {
    Q_OBJECT
public:
    explicit PlainLabel(QWidget* parent = nullptr);
    PlainLabel(const QString& text, QWidget* parent = nullptr);

    // The text colour, read from the palette in force at paint time.
    void setColor(ThemeColor color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Plain text with no frame, buddy or selection: what this class paints and measures itself.
    bool plainTextOnly() const;
    // The size QLabel gives its text at `width` (-1: the width it would choose).
    QSize textSizeAt(int width) const;
    // Where QLabel puts its text: the contents less the margin and indent.
    QRect textBox() const;
    Qt::LayoutDirection textDirection() const;
    void paintText(QPainter& painter, const QColor& ink);

    ThemeColor _color{&VorlenTheme::textPrimary};
};

// One line of text cut with an ellipsis at its end, in the text's own direction: a Latin name in
// right-to-left screens keeps its start, and so does an Arabic name in left-to-right ones.
class ElidedLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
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
    int textWidth() const;

    QString _text;
    ThemeColor _color{&VorlenTheme::textPrimary};
    Qt::Alignment _alignment = Qt::AlignLeading | Qt::AlignVCenter;
};

// Wrapped plain text whose lines stand `lineHeight` times the font size apart (1.5 for the body
// of a card); aligned to the reading start, in the direction of the layout.
class Paragraph : public QWidget {
    Q_OBJECT
public:
    explicit Paragraph(QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return _text; }
    void setColor(ThemeColor color);
    void setLineHeight(qreal factor);
    // Where each line stands across the width: at the reading start (the default) or centred.
    void setCentred(bool centred);
    // How many lines the text takes at `width`.
    int lineCount(int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Scroll areas and nested layouts do not always ask for the height at a width: the
    // minimum height keeps every line in view at the width given.
    void fitHeight();
    qreal linePitch() const;
    Qt::Alignment lineAlignment() const;
    // The text laid out at `width`, kept with its measures.
    std::shared_ptr<const TextMeasures::Lines> linesAt(int width) const;

    QString _text;
    // The text as laid out: its "\n" break lines there too.
    QString _laidText;
    ThemeColor _color{&VorlenTheme::textSecondary};
    qreal _lineHeight = 1.5;
    bool _centred = false;
};

}  // namespace vorlen
