#pragma once

#include <QWidget>

#include "app/ui/kit/icons.h"

class QAbstractButton;
class QStackedLayout;

namespace vorlen {

class IconGlyph;
class PlainLabel;
class Spinner;

// The one scaffold of a screen's asynchronous body: a gold spinner while loading, an error
// text with a retry button, an empty text (with an optional retry), or the content. The
// texts are the screen's own; retry() fires on the button.
class StateView : public QWidget {
    Q_OBJECT
public:
    enum class State { Loading, Error, Empty, Content };

    // Takes ownership of `content`.
    explicit StateView(QWidget* content, QWidget* parent = nullptr);

    void showLoading();
    void showError(const QString& text, const QString& retryText, Icon icon = Icon::errorOutline);
    // An empty `retryText` shows no button.
    void showEmpty(const QString& text, const QString& retryText = {}, Icon icon = Icon::info);
    void showContent();

    State state() const { return _state; }
    QString message() const;
    QWidget* content() const { return _content; }
    QAbstractButton* retryButton() const { return _retry; }
    // The retry as an outlined button with a refresh icon instead of the gold one.
    void useOutlinedRetry();

Q_SIGNALS:
    void retry();

private:
    void placeRetry(QAbstractButton* button);
    void showMessage(State state, const QString& text, const QString& retryText, Icon icon);

    State _state = State::Loading;
    QStackedLayout* _stack;
    QWidget* _content;
    Spinner* _spinner;
    QWidget* _messagePage;
    PlainLabel* _text;
    QAbstractButton* _retry;
    IconGlyph* _glyph;
};

}  // namespace vorlen
