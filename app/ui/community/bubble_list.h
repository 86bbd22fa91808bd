#pragma once

#include <QList>
#include <QWidget>

#include <vector>

#include "app/net/social/message_records.h"

namespace vorlen {

// The messages of a conversation as painted bubbles, oldest at the top: the user's own against
// the left edge and the friend's against the right edge in both languages. Only the bubbles in
// the exposed area are drawn; their places are measured once per width.
class BubbleList : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kMaxShare = 0.75;
    static constexpr int kPadding = 12;

    explicit BubbleList(QWidget* parent = nullptr);

    // `myId` tells own messages (sender equal to it) from the friend's.
    void setMessages(QList<ChatMessage> messages, const QString& myId);
    const QList<ChatMessage>& messages() const { return _messages; }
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
    // The bubbles' places at `width`, kept until the messages or the width change.
    const std::vector<Placed>& placed(int width) const;
    QSize textSize(const QString& text, int maxWidth) const;
    void paintText(QPainter& painter, const QString& text, const QRect& box) const;

    QList<ChatMessage> _messages;
    QString _myId;
    mutable std::vector<Placed> _placed;
    mutable int _placedWidth = -1;
};

}  // namespace vorlen
