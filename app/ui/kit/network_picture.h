#pragma once

#include <QImage>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "app/core/scheduler.h"
#include "app/ui/kit/icons.h"

namespace vorlen {

class NetworkImages;

// One picture as it arrives from the network: empty until it is there, then fading in over
// kFadeMs. Changing the address drops the old picture at once; `onChange` runs when a picture
// arrives. Avatars and the picture view both load through it.
class RemotePicture {
public:
    static constexpr qint64 kFadeMs = 180;

    RemotePicture() = default;
    // A pending download refers back to this object, so it stays where it was made.
    RemotePicture(const RemotePicture&) = delete;
    RemotePicture& operator=(const RemotePicture&) = delete;

    // Loads `url` through `images`, or when null through the loader of the services `context`
    // (a widget) is under, decoded for a box of `box` device pixels (the loader's default when
    // empty). Returns false when there is no loader yet (call again once shown).
    bool setUrl(const QUrl& url, QObject* context, std::function<void()> onChange,
                NetworkImages* images = nullptr, QSize box = {});
    const QUrl& url() const { return _url; }
    const QImage& image() const { return _image; }
    // 0 before the picture arrives, then up to 1 over the fade.
    double opacity(qint64 nowMs) const;
    bool fading(qint64 nowMs) const { return !_image.isNull() && nowMs - _arrivedMs < kFadeMs; }
    // Repaints `widget`, which shows this picture, on every frame until the fade is over.
    void repaintWhileFading(QWidget* widget);

private:
    QUrl _url;
    QImage _image;
    qint64 _arrivedMs = 0;
    TimerHandle _fadeTicks;
    std::shared_ptr<int> _generation = std::make_shared<int>(0);
};

// Runs `load` once the paint of `widget` in progress is over: a picture already at hand would
// otherwise ask for a repaint from inside the paint. `posted` (a member of the widget) keeps
// it to one call however many paints come first.
void loadAfterPaint(QWidget* widget, bool& posted, std::function<void()> load);

// A picture from the network in a rounded box: a placeholder (surface fill and a glyph) until
// it arrives, then the picture cropped to fill the box, fading in. A picture that never comes
// (error, time-out, too large) leaves the placeholder. It is asked for when the view is first
// painted, at the view's size: a view never on screen asks nothing.
class NetworkPictureView : public QWidget {
    Q_OBJECT
public:
    explicit NetworkPictureView(QWidget* parent = nullptr);

    void setUrl(const QUrl& url);
    void setRadius(qreal radius);
    // The glyph over the placeholder box; none leaves the box plain.
    void setPlaceholder(std::optional<Icon> icon);
    bool loaded() const { return !_picture.image().isNull(); }
    // Asks for the picture now at the view's present size, before it is painted (the next page
    // of a carousel, before it slides in).
    void loadNow();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void load();

    QUrl _wanted;
    RemotePicture _picture;
    qreal _radius = 14;
    std::optional<Icon> _placeholder = Icon::style;
    bool _painted = false;
    bool _loadPosted = false;
};

}  // namespace vorlen
