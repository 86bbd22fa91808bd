#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

#include <array>
#include <vector>

#include "app/net/social/message_records.h"

namespace vorlen {

// The messages of a conversation as painted bubbles, oldest at the top: the user's own against
// the left edge and the friend's against the right edge in both languages. Only the bubbles in
// the exposed area are drawn. Each text is measured once per width and kept while it is shown,
// so a poll that brings the same messages measures nothing and a new message only itself.
class BubbleList : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kMaxShare = 0.75;
    static constexpr int kPadding = 12;

    explicit BubbleList(QWidget* parent = nullptr);

    // `myId` tells own messages (sender equal to it) from the friend's.
    void setMessages(QList<ChatMessage> messages, const QString& myId);
    const QList<ChatMessage>& messages() const { return _messages; }
    // How many times a text was laid out to be measured.
    qsizetype measures() const { return _measures; }
    // Where bubble `index` is drawn at the current width.
    QRect bubbleRect(int index) const;
    bool isOwn(int index) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Placed {
        QRect box;
        bool own;
    };
    // The texts' sizes at one text width.
    struct Measured {
        int textWidth = -1;
        QHash<QString, QSize> sizes;
    };
    // The bubbles' places at `width`, kept until the messages or the width change.
    const std::vector<Placed>& placed(int width) const;
    // The sizes at `textWidth`, holding the texts shown and no other.
    const QHash<QString, QSize>& measuredAt(int textWidth) const;
    // The width a bubble's lines are laid out at, in a list `width` wide.
    static int lineWidth(int width);
    QSize textSize(const QString& text, int maxWidth) const;
    void paintText(QPainter& painter, const QString& text, const QRect& box) const;

    QList<ChatMessage> _messages;
    QString _myId;
    mutable std::vector<Placed> _placed;
    mutable int _placedWidth = -1;
    // The two widths measured last: a scroll bar that comes and goes makes the list lay out at
    // two widths by turns.
    mutable std::array<Measured, 2> _measured;
    mutable qsizetype _measures = 0;
};

}  // namespace vorlen
