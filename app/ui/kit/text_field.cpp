#include "app/ui/kit/text_field.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QValidator>

#include "app/l10n/app_localizations.h"
#include "app/ui/kit/buttons.h"
#include "app/ui/kit/contrast.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/theme_follow.h"

namespace vorlen {

namespace {

constexpr qreal kRadius = 14;
constexpr int kPadX = 14;
constexpr int kPadY = 10;
// The least contrast of the error line with the page: small text, it must read.
constexpr double kErrorContrast = 4.5;

// Applies the digits filter and the length cap while the user types or pastes.
class FieldValidator : public QValidator {
public:
    // `before` is the text as it was before the edit being checked (the line edit already
    // holds the edited text when it asks).
    FieldValidator(QLineEdit* line, bool digits, const int& maxLength, const QString& before)
        : QValidator(line), _digits(digits), _maxLength(maxLength), _before(before) {}

    State validate(QString& input, int& pos) const override {
        if (_digits) {
            const QString before = input.left(pos);
            input = digitsOnly(input);
            pos = int(digitsOnly(before).size());
        }
        input = capLength(input, pos, _before, _maxLength);
        return Acceptable;
    }

private:
    bool _digits;
    const int& _maxLength;
    const QString& _before;
};

}  // namespace

QString digitsOnly(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        const int value = c.digitValue();
        if (value >= 0 && value <= 9 &&
            (c.unicode() < 0x80 || (c >= u'\u0660' && c <= u'\u0669') ||
             (c >= u'\u06F0' && c <= u'\u06F9'))) {
            digits.append(QChar(u'0' + value));
        }
    }
    return digits;
}

QString capLength(const QString& edited, int& cursor, const QString& before, int maxLength) {
    if (maxLength <= 0) return edited;
    const qsizetype limit = qMax<qsizetype>(maxLength, before.size());
    const qsizetype excess = edited.size() - limit;
    if (excess <= 0) return edited;
    const qsizetype from = qMax<qsizetype>(0, cursor - excess);
    QString capped = edited;
    capped.remove(from, qMin(excess, qsizetype(cursor) - from));
    if (capped.size() > limit) capped.truncate(limit);
    cursor = int(qMin<qsizetype>(from, capped.size()));
    return capped;
}

TextField::TextField(Kind kind, QWidget* parent)
    : QWidget(parent),
      _kind(kind),
      _label(new PlainLabel),
      _frame(new QWidget),
      _error(new PlainLabel),
      _radius(kRadius) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    _label->setFont(Fonts::sans(13.5, 700));
    _label->setColor(&VorlenTheme::textSecondary);
    _label->hide();
    column->addWidget(_label);

    auto* row = new QHBoxLayout(_frame);
    row->setContentsMargins(kPadX, kPadY, kPadX - 4, kPadY);
    row->setSpacing(4);
    if (kind == Kind::MultiLine) {
        _area = new QPlainTextEdit;
        _area->setFrameShape(QFrame::NoFrame);
        _area->setTabChangesFocus(true);
        _area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        _area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // lines wrap
        _area->document()->setDocumentMargin(0);
        _area->installEventFilter(this);
        connect(_area, &QPlainTextEdit::textChanged, this, [this] {
            capMultiLine();
            fitLines();
            Q_EMIT textChanged(_area->toPlainText());
        });
        row->addWidget(_area);
    } else {
        _line = new QLineEdit;
        _line->setFrame(false);
        _line->setValidator(new FieldValidator(_line, kind == Kind::Digits, _maxLength, _lastText));
        if (kind == Kind::Digits) _line->setInputMethodHints(Qt::ImhDigitsOnly);
        if (kind == Kind::Password) _line->setEchoMode(QLineEdit::Password);
        _line->installEventFilter(this);
        connect(_line, &QLineEdit::textChanged, this, [this](const QString& text) {
            _lastText = text;
            Q_EMIT textChanged(text);
        });
        row->addWidget(_line);
    }
    editor()->setFont(Fonts::sans(15.5, 500));
    editor()->setAttribute(Qt::WA_MacShowFocusRect, false);
    if (kind == Kind::Password) {
        _reveal = new IconButton(Icon::visibilityOff);
        _reveal->setGlyphSize(20);
        _reveal->setFocusPolicy(Qt::TabFocus);
        connect(_reveal, &QAbstractButton::clicked, this, [this] { setRevealed(!_revealed); });
        row->addWidget(_reveal);
        // A gap as wide as the eye at the other end, and even margins (the layout does not
        // mirror them), so that centred bullets sit in the middle of the box in both directions.
        row->insertSpacing(0, _reveal->width() + row->spacing());  // no spacing after a spacer
        row->setContentsMargins(kPadX - 4, kPadY, kPadX - 4, kPadY);
        setRevealed(false);
    }
    _frame->installEventFilter(this);
    _frame->setAttribute(Qt::WA_TranslucentBackground);
    column->addWidget(_frame);

    _error->setObjectName(QStringLiteral("field.error"));
    _error->setFont(Fonts::sans(12.5, 600));
    _error->setWordWrap(true);
    _error->hide();
    column->addWidget(_error);

    setFocusProxy(editor());
    followTheme(this, [this](const VorlenTheme& theme) {
        applyEditorPalette(editor(), theme);
        // Small text: the danger colour is lightened (or darkened) until it reads on the page.
        _error->setColor(QColor(legibleOn(theme.danger, theme.surface, kErrorContrast)));
    });
    fitLines();
}

QWidget* TextField::editor() const {
    return _line ? static_cast<QWidget*>(_line) : _area;
}

void TextField::setLabel(const QString& label) {
    _label->setText(label);
    _label->setVisible(!label.isEmpty());
}

void TextField::setHint(const QString& hint) {
    if (_line) _line->setPlaceholderText(hint);
    if (_area) _area->setPlaceholderText(hint);
}

void TextField::setError(const QString& error) {
    _error->setText(error);
    _error->setVisible(!error.isEmpty());
    _frame->update();
}

QString TextField::error() const {
    return _error->text();
}

void TextField::setMaxLength(int length) {
    _maxLength = qMax(0, length);
}

void TextField::setLeftToRight(bool on) {
    if (on) {
        editor()->setLayoutDirection(Qt::LeftToRight);
    } else {
        editor()->unsetLayoutDirection();
    }
}

void TextField::setLines(int minLines, int maxLines) {
    _minLines = qMax(1, minLines);
    _maxLines = qMax(_minLines, maxLines);
    fitLines();
}

void TextField::setBorderless(ThemeColor fill, qreal radius) {
    _bordered = false;
    _fill = fill;
    _radius = radius;
    // The text keeps clear of a round end.
    const int padX = qMax(kPadX, qRound(radius * 0.6));
    if (auto* row = _frame->layout()) row->setContentsMargins(padX, kPadY, padX - 4, kPadY);
    _frame->update();
}

void TextField::setRevealed(bool revealed) {
    if (!_line || _kind != Kind::Password) return;
    _revealed = revealed;
    _line->setEchoMode(revealed ? QLineEdit::Normal : QLineEdit::Password);
    // The eye shows the state: crossed out while the text is hidden, open while it shows.
    _reveal->setGlyph(revealed ? Icon::visibility : Icon::visibilityOff);
    _reveal->setLabel(revealed ? tr2(u"Masquer le mot de passe", u"إخفاء كلمة المرور")
                               : tr2(u"Afficher le mot de passe", u"إظهار كلمة المرور"));
}

QString TextField::text() const {
    return _line ? _line->text() : _area->toPlainText();
}

void TextField::setText(const QString& text) {
    // A value set by the screen is kept whole, even past the maximum length.
    if (_line) {
        const QString shown = _kind == Kind::Digits ? digitsOnly(text) : text;
        _line->setValidator(nullptr);
        _lastText = shown;
        _line->setText(shown);
        _line->setValidator(
            new FieldValidator(_line, _kind == Kind::Digits, _maxLength, _lastText));
    } else {
        _lastText = text;
        _area->setPlainText(text);
    }
}

void TextField::capMultiLine() {
    const QString now = _area->toPlainText();
    int cursor = _area->textCursor().position();
    const QString capped = capLength(now, cursor, _lastText, _maxLength);
    _lastText = capped;
    if (capped == now) return;
    const QSignalBlocker block(_area);
    _area->setPlainText(capped);
    QTextCursor at = _area->textCursor();
    at.setPosition(cursor);
    _area->setTextCursor(at);
}

void TextField::fitLines() {
    if (!_area) return;
    // Lines are measured as laid out: Arabic ones, drawn in a fallback font, stand taller than
    // the field's own font says.
    const qreal lineHeight = QFontMetricsF(_area->font()).lineSpacing();
    QList<qreal> heights;
    for (QTextBlock block = _area->document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const int count = layout ? layout->lineCount() : 0;
        if (count == 0) heights.append(lineHeight);
        for (int i = 0; i < count; ++i)
            heights.append(qMax(lineHeight, layout->lineAt(i).height()));
    }
    const int shown = qBound(_minLines, int(heights.size()), _maxLines);
    qreal height = 0;
    for (int i = 0; i < shown; ++i) height += i < heights.size() ? heights[i] : lineHeight;
    _area->setFixedHeight(qCeil(height) + 4);
}

QRectF TextField::frameRect() const {
    return QRectF(_frame->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
}

bool TextField::eventFilter(QObject* watched, QEvent* event) {
    // Lines wrap at the width the editor finally gets: a text set before it was laid out is
    // counted again then.
    if (watched == _area && event->type() == QEvent::Resize) fitLines();
    if (watched == _frame && event->type() == QEvent::Paint) {
        const VorlenTheme& theme = VorlenTheme::of(this);
        QPainter painter(_frame);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPainterPath path = roundedRect(frameRect(), _radius);
        const QColor fill = _fill.resolve(theme);
        painter.fillPath(path, isEnabled() ? fill : withOpacity(fill, 0.5));
        const bool failed = !_error->text().isEmpty();
        if (!_bordered && !failed) return true;
        const bool focused = editor()->hasFocus();
        QColor border = focused ? theme.gold : theme.outlineStrong;
        if (failed) border = theme.danger;
        painter.setPen(QPen(border, focused || failed ? 1.6 : 1));
        painter.drawPath(path);
        return true;
    }
    if (watched == editor()) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) _frame->update();
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (enter && _area) {
                if (!_submitOnEnter || key->modifiers() & Qt::ShiftModifier) return false;
                Q_EMIT submitted();
                return true;
            }
            // The field's own Enter: a dialog around it does not press its main action too.
            if (enter && isSignalConnected(QMetaMethod::fromSignal(&TextField::submitted))) {
                Q_EMIT submitted();
                return true;
            }
        }
        if (_area && event->type() == QEvent::Resize) fitLines();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace vorlen
