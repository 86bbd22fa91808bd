#pragma once

#include <QWidget>

#include "app/ui/kit/paint.h"

class QLineEdit;
class QPlainTextEdit;

namespace vorlen {

class IconButton;
class PlainLabel;

// A labelled text input with an error line under it, painted from the palette in force.
// Single-line kinds (text, digits, password with a show/hide button) or a multi-line one that
// grows from `minLines` to `maxLines` and then scrolls. A maximum length refuses typing and
// pasting past it but keeps a longer value that was already there (a stored name of 24
// characters in a 16-character field). Enter emits submitted() when something listens (else a
// dialog's main action takes it); in the multi-line kind only with submitOnEnter (Shift+Enter
// then starts a new line), otherwise Enter starts a new line.
class TextField : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Text, Digits, Password, MultiLine };

    explicit TextField(Kind kind = Kind::Text, QWidget* parent = nullptr);

    Kind kind() const { return _kind; }
    void setLabel(const QString& label);
    void setHint(const QString& hint);
    // An empty error hides the line; a non-empty one also colours the frame.
    void setError(const QString& error);
    QString error() const;
    void setMaxLength(int length);
    int maxLength() const { return _maxLength; }
    // Forces left-to-right text (codes, phone numbers, e-mail) in both languages.
    void setLeftToRight(bool on);
    void setLines(int minLines, int maxLines);
    void setSubmitOnEnter(bool on) { _submitOnEnter = on; }
    // A filled box without a border line (chat and message inputs), in place of the bordered
    // one; an error still draws its line.
    void setBorderless(ThemeColor fill, qreal radius);
    bool bordered() const { return _bordered; }
    // Password kind: whether the characters are shown.
    void setRevealed(bool revealed);
    bool revealed() const { return _revealed; }

    QString text() const;
    void setText(const QString& text);

    // The editor inside, for focus and tests: a QLineEdit or a QPlainTextEdit.
    QWidget* editor() const;

Q_SIGNALS:
    void textChanged(const QString& text);
    void submitted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What an edit left in a multi-line editor, cut back to the maximum length.
    void capMultiLine();
    void fitLines();
    QRectF frameRect() const;

    Kind _kind;
    PlainLabel* _label;
    QWidget* _frame;
    QLineEdit* _line = nullptr;
    QPlainTextEdit* _area = nullptr;
    IconButton* _reveal = nullptr;
    PlainLabel* _error;
    int _maxLength = 0;  // 0: no limit
    int _minLines = 1;
    int _maxLines = 4;
    bool _submitOnEnter = false;
    bool _revealed = false;
    bool _bordered = true;
    ThemeColor _fill{&VorlenTheme::surface};
    qreal _radius;
    QString _lastText;  // the text before the edit being checked
};

// Keeps only Latin digits, turning Arabic-Indic and Eastern Arabic-Indic digits into them
// (pasted "06 12 34" or "٠٦١٢" become "061234").
QString digitsOnly(const QString& text);

// The text after an edit, cut so that it is no longer than `maxLength`, or than `before` when
// that was longer already. The excess is taken from what was just inserted (before `cursor`).
QString capLength(const QString& edited, int& cursor, const QString& before, int maxLength);

}  // namespace vorlen
