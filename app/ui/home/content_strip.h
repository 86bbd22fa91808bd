#pragma once

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>

#include "app/core/scheduler.h"
#include "app/net/content/content_records.h"
#include "app/ui/kit/motion.h"

namespace vorlen {

class ApiClient;
class NetworkPictureView;

// The banner pictures in a 7:3 frame, one page each, moved by swiping or by the strip's timer,
// with a row of dots under the frame when there are two or more.
class BannerCarousel : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kPageMs = 400;

    explicit BannerCarousel(QWidget* parent = nullptr);

    void setBanners(const QList<BannerView>& banners);
    int count() const { return int(_pages.size()); }
    int page() const { return _page; }
    // Moves to `page` over 400 ms.
    void animateTo(int page);
    // The page view of banner `index`.
    NetworkPictureView* pageView(int index) const { return _pages.value(index); }
    // Whether the pages are laid out (the strip's timer only moves an attached carousel).
    bool attached() const { return isVisible() && width() > 0; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override { return {340, heightForWidth(340)}; }

Q_SIGNALS:
    void pageChanged(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect frame() const;
    void placePages();
    void setPage(int page);

    QList<NetworkPictureView*> _pages;
    int _page = 0;
    qreal _offset = 0;  // in pages; the shown position
    qreal _from = 0;
    qreal _to = 0;
    Animation _move;
    std::optional<int> _pressX;
    qreal _pressOffset = 0;
};

// The first news item on a card; a tap opens every item in a sheet.
class NewsCard : public QAbstractButton {
    Q_OBJECT
public:
    explicit NewsCard(QWidget* parent = nullptr);
    void setNews(const NewsView& news);
    const NewsView& news() const { return _news; }
    QSize sizeHint() const override { return {340, 72}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    NewsView _news;
};

// The home screen's banners and news from the back end, loaded once when the strip is made and
// never again; nothing at all shows until they arrive, or when there are none or the load
// fails. With two or more banners the carousel moves on by itself every `interval` while the
// strip is shown; under another page its timer stops, so that it does not wake the window.
class ContentStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kInterval = 5000;

    explicit ContentStrip(QWidget* parent = nullptr, qint64 intervalMs = kInterval);

    // Loads the content once through `api`; later calls do nothing.
    void load(const ApiClient& api);
    // Shows `content` as a load does.
    void setContent(const HomeContent& content);

    // No banner and no news: the strip takes no room.
    bool empty() const { return _banners.isEmpty() && _news.isEmpty(); }
    const QList<NewsView>& news() const { return _news; }
    const QList<BannerView>& banners() const { return _banners; }
    BannerCarousel& carousel() const { return *_carousel; }
    NewsCard& newsCard() const { return *_newsCard; }
    bool autoAdvancing() const { return _auto.active(); }
    // The sheet with every news item.
    void openNews();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QCoro::Task<> fetch(QCoro::Task<HomeContent> request);
    void armAuto();

    qint64 _interval;
    bool _loading = false;
    QList<NewsView> _news;
    QList<BannerView> _banners;
    BannerCarousel* _carousel;
    NewsCard* _newsCard;
    TimerHandle _auto;
};

}  // namespace vorlen
