#pragma once

#include <QImage>
#include <QWidget>

#include "app/ui/kit/motion.h"

namespace vorlen {

// What the window shows while the application starts: the icon, the product name and an
// endless progress bar, entering once with a short fade and growth. It takes no input.
class SplashScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kIconSide = 132;
    static constexpr qint64 kEntranceMs = 420;

    static constexpr const char* kIconAsset = "icon/icon.png";

    explicit SplashScreen(QWidget* parent = nullptr,
                          const QString& iconAsset = QString::fromLatin1(kIconAsset));

    // "Vorlen" in French, "فورلن" in Arabic.
    static QString productName();
    bool hasIcon() const { return !_icon.isNull(); }
    // The entrance value 0..1 (1 once it has played).
    qreal entrance() const { return _entrance.value(); }
    bool barMoving() const { return _bar.running(); }
    // Where the centre column is drawn at full size.
    QRectF columnRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void paintIcon(QPainter& painter, const QRectF& box, const QString& name) const;
    // Draws the icon at `box` from `_iconPicture`, made again when what it shows has changed.
    void drawIcon(QPainter& painter, const QRectF& box, const QString& name);

    // How far the icon's shadows reach beyond it.
    static constexpr qreal kIconShadowReach = 64;

    QImage _icon;
    // The icon with its shadows at the window's pixel ratio, made at the first paint: each frame
    // of the entrance draws it once, and its shadows are not kept after the splash is gone.
    QImage _iconPicture;
    QString _iconPictureKey;  // what the picture was made for
    Animation _entrance;
    Animation _bar;
};

}  // namespace vorlen
