#pragma once

#include <QAbstractButton>
#include <QImage>

namespace vorlen {

class PlayerAvatarWidget;
class Spinner;

// The player's own avatar on the profile, as one button: a gold glow and ring around the
// picture (the ring gives way to the gold VIP frame for members), a camera badge at the
// bottom trailing corner, and a dimmed disc with a spinner while the picture changes. It takes
// no press while busy.
class ProfileAvatar : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kAvatar = 88;
    static constexpr int kRing = 3;
    static constexpr int kFrame = 132;  // the VIP frame, centred on the avatar
    static constexpr int kBadge = 30;

    explicit ProfileAvatar(QWidget* parent = nullptr);

    // `fallback` stands while there is no picture.
    void show(const QString& avatarUrl, const QString& fallback, bool vip);
    void setBusy(bool busy);
    bool busy() const { return _busy; }
    bool vip() const { return _vip; }

    // Where the pieces are, in this widget's coordinates.
    QRectF avatarRect() const;
    QRectF badgeRect() const;
    PlayerAvatarWidget* picture() const { return _picture; }

    QSize sizeHint() const override { return {kFrame, kFrame}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class Overlay;

    PlayerAvatarWidget* _picture;
    Overlay* _overlay;
    Spinner* _spinner;
    bool _busy = false;
    bool _vip = false;
};

}  // namespace vorlen
