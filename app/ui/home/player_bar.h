#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <optional>

namespace vorlen {

class DiamondsPill;
class ElidedLabel;
class GoldButton;
class IconButton;
class Pill;
class PlayerAvatarWidget;

// What the player bar shows.
struct PlayerBarState {
    QString name;
    bool signedIn = false;
    bool vip = false;
    QString tag;
    std::optional<qint64> rating;
    qint64 diamonds = 0;
    // False while a change whose answer was lost has not been read back.
    bool diamondsChecked = true;
    int unread = 0;
    QString avatarUrl;
};

// The bell of the player bar: ringing and gold with unread notifications, with a count badge
// over its physical top-left corner that takes no taps.
class BellButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit BellButton(QWidget* parent = nullptr);
    void setCount(int count);
    int count() const { return _count; }
    QSize sizeHint() const override { return {44, 44}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int _count = 0;
};

// The top panel of the home screen: who plays (tap for the profile), the purse or the sign-in
// button, the bell when signed in and the settings button.
class PlayerBar : public QWidget {
    Q_OBJECT
public:
    explicit PlayerBar(QWidget* parent = nullptr);
    void setState(const PlayerBarState& state);

    QAbstractButton* identity() const { return _identity; }
    ElidedLabel* nameLabel() const { return _name; }
    Pill* vipPill() const { return _vipPill; }
    Pill* ratingChip() const { return _rating; }
    ElidedLabel* secondLine() const { return _secondLine; }
    DiamondsPill* purse() const { return _purse; }
    GoldButton* signInButton() const { return _signIn; }
    BellButton* bell() const { return _bell; }
    IconButton* settingsButton() const { return _settings; }
    PlayerAvatarWidget* avatar() const { return _avatar; }
    // Whether the gold VIP frame is drawn around the avatar.
    bool framed() const { return _framed; }

Q_SIGNALS:
    void profileRequested();
    void signInRequested();
    void notificationsRequested();
    void settingsRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QAbstractButton* _identity;
    QWidget* _avatarBox;
    PlayerAvatarWidget* _avatar;
    ElidedLabel* _name;
    Pill* _vipPill;
    Pill* _rating;
    ElidedLabel* _secondLine;  // a narrow bar shortens the tag with an ellipsis
    DiamondsPill* _purse;
    GoldButton* _signIn;
    BellButton* _bell;
    IconButton* _settings;
    bool _framed = false;
};

}  // namespace vorlen
