#pragma once

#include <QWidget>

#include <deque>

#include "app/core/scheduler.h"
#include "app/ui/kit/motion.h"

namespace vorlen {

// The window's one place for short messages. A message either floats near the bottom edge
// (rounded, inset) or lies along it as a bar. One message shows at a time: a message that
// does not hide the current one waits behind it. A burst stays short: a message equal to one
// showing or waiting is not queued again, and at most kMaxWaiting wait (the oldest goes).
class Messenger : public QWidget {
    Q_OBJECT
public:
    enum class Style { Floating, Bar };
    struct Message {
        QString text;
        Style style = Style::Floating;
        qint64 durationMs = 4000;
        bool centered = false;

        bool operator==(const Message&) const = default;
    };

    static constexpr int kMaxWaiting = 3;

    explicit Messenger(QWidget* parent = nullptr);

    // The messenger of the window `widget` is in; throws without one.
    static Messenger& of(const QWidget* widget);

    // Shows `message` now when `hideCurrentFirst`, else after those already waiting.
    void post(Message message, bool hideCurrentFirst);

    // The toast: centred and floating for 2 s, first hiding the message shown at that moment.
    void toast(const QString& text);
    // A floating message of 4 s.
    void floating(const QString& text, bool hideCurrentFirst = false);
    // A bar along the bottom edge.
    void bar(const QString& text, qint64 durationMs, bool hideCurrentFirst = false);

    void hideCurrent();

    bool showing() const { return _current.has_value(); }
    QString currentText() const { return _current ? _current->text : QString(); }
    Style currentStyle() const { return _current ? _current->style : Style::Floating; }
    int waiting() const { return int(_queue.size()); }
    // Where the current message is drawn.
    QRectF messageRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showNext();

    std::optional<Message> _current;
    std::deque<Message> _queue;
    TimerHandle _expiry;
    Animation _entrance;
};

}  // namespace vorlen
