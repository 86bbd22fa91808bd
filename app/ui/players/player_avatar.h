#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include "app/core/scheduler.h"
#include "app/ui/kit/network_picture.h"

class QPainter;

namespace vorlen {

class AppLocalizations;
struct VorlenTheme;

// A round avatar: the player's picture, or a fallback character while there is none.
struct PlayerAvatarSpec {
    QString avatarUrl = {};  // the server's path; empty when the player has none
    QString fallback = {};   // usually PlayerAvatar::initialOf(name)
    double size = 40;
    std::optional<QColor> ringColor = std::nullopt;  // the palette's outline when absent
    double ringWidth = 1.2;
};

namespace PlayerAvatar {

constexpr qint64 kFadeMs = RemotePicture::kFadeMs;

// The address of an avatar path under the API base of the services `within` is under (the
// built-in base outside them); nothing for an empty path or a value that names a host of its own.
std::optional<QString> absolute(const QString& path, const QObject* within);
// The first user-perceived character of a name; "?" (Arabic "؟") for a blank name.
QString initialOf(const QString& name, const AppLocalizations& l10n);

// Paints the avatar into `box`: disc, picture (faded in by `pictureOpacity`) or fallback, ring.
void paint(QPainter& p, const QRectF& box, const PlayerAvatarSpec& spec, const VorlenTheme& theme,
           const QImage& picture = {}, double pictureOpacity = 1);

}  // namespace PlayerAvatar

// The picture of one avatar as it loads: the canvas (per seat) and the avatar widget each own
// one. Changing the address drops the old picture; `onChange` runs when a picture arrives.
class AvatarPicture {
public:
    // Loads through `images`, or when null the loader of the services `context` (a widget) is
    // under, decoded for a box of `box` device pixels (the loader's default when empty);
    // without a loader the fallback stays until a later call.
    void setPath(const QString& avatarUrl, QObject* context, std::function<void()> onChange,
                 NetworkImages* images = nullptr, QSize box = {});
    // Whether `avatarUrl` is the path asked for last.
    bool asked(const QString& avatarUrl) const { return _path == avatarUrl; }
    const QImage& image() const { return _remote.image(); }
    // 0 before the picture arrives, then up to 1 over the fade.
    double opacity(qint64 nowMs) const { return _remote.opacity(nowMs); }
    bool fading(qint64 nowMs) const { return _remote.fading(nowMs); }
    void repaintWhileFading(QWidget* widget) { _remote.repaintWhileFading(widget); }

private:
    std::optional<QString> _path;  // the path asked for, once a loader took it
    RemotePicture _remote;
};

// The avatar as a widget for the screens outside the table. Its picture is asked for when it is
// first painted, at its size: an avatar in a list asks only once it scrolls into view.
class PlayerAvatarWidget : public QWidget {
    Q_OBJECT
public:
    explicit PlayerAvatarWidget(PlayerAvatarSpec spec, QWidget* parent = nullptr);
    void setSpec(PlayerAvatarSpec spec);
    const PlayerAvatarSpec& spec() const { return _spec; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void load();

    PlayerAvatarSpec _spec;
    AvatarPicture _picture;
    bool _painted = false;
    bool _loadPosted = false;
};

}  // namespace vorlen
