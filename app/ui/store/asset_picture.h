#pragma once

#include <QWidget>

namespace vorlen {

// A picture of the application's assets at a fixed height, its width from the picture's shape;
// drawn whole, centred, never cropped. Nothing is drawn when the file cannot be read.
class AssetPicture : public QWidget {
    Q_OBJECT
public:
    AssetPicture(QString assetPath, int height, QWidget* parent = nullptr);

    const QString& assetPath() const { return _path; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _path;
    int _height;
};

}  // namespace vorlen
