#pragma once

#include <QImage>

#include "app/ui/kit/screen.h"

namespace vorlen {

class InfoCard;
class Navigator;
class PlainLabel;
class SecondaryPage;

// The round gold emblem of the about page: the application icon cut to a circle, or the
// product's initial when the icon cannot be read.
class AboutEmblem : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kSide = 92;
    static constexpr qreal kIconSide = 86;

    explicit AboutEmblem(const QString& iconAsset, QWidget* parent = nullptr);
    bool hasIcon() const { return !_icon.isNull(); }
    // "V" in French, "ف" in Arabic.
    static QString initial();
    QRectF circleRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage _icon;
};

// The game, its makers and the application's version.
class AboutScreen final : public Screen {
    Q_OBJECT
public:
    explicit AboutScreen(const AppScope& scope, QWidget* parent = nullptr,
                         const QString& iconAsset = QStringLiteral("icon/icon.png"));

    SecondaryPage* page() const { return _page; }
    AboutEmblem* emblem() const { return _emblem; }
    PlainLabel* productName() const { return _name; }
    InfoCard* gameCard() const { return _game; }
    InfoCard* developersCard() const { return _developers; }
    InfoCard* versionCard() const { return _version; }
    PlainLabel* closingLine() const { return _closing; }

protected:
    void sync() override;

private:
    SecondaryPage* _page;
    AboutEmblem* _emblem;
    PlainLabel* _name;
    PlainLabel* _edition;
    InfoCard* _game;
    InfoCard* _developers;
    InfoCard* _version;
    PlainLabel* _closing;
};

// The developers' names in the current language's script, joined with " / ".
QString developerNames();

// Shows the about page over the current page.
void openAbout(Navigator& navigator, const AppScope& scope);

}  // namespace vorlen
