/*
 * Shows server-provided banners and news on the home screen. BannerCarousel lays its picture views
 * side by side by a fractional page offset: the _move animation carries that offset from _from to
 * _to, a drag sets it directly, and a release picks the page to snap to, while placePages turns
 * the offset into geometry. NewsCard paints the first news item, and a click on it makes
 * ContentStrip open a NewsSheet with all items. ContentStrip fetches once in a coroutine;
 * setContent then fills both children, hides whatever is empty and arms a repeating timer that
 * turns the carousel while the strip is visible.
 */
#include "app/ui/home/content_strip.h"

#include <QFrame>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

#include "app/core/spawn.h"
#include "app/l10n/app_localizations.h"
#include "app/net/api_client.h"
#include "app/net/api_exception.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/kit/fonts.h"
#include "app/ui/kit/labels.h"
#include "app/ui/kit/list_view.h"
#include "app/ui/kit/navigator.h"
#include "app/ui/kit/network_picture.h"
#include "app/ui/kit/paint.h"
#include "app/ui/kit/still_shown.h"
#include "app/ui/players/player_avatar.h"

namespace vorlen {
namespace {

Q_LOGGING_CATEGORY(lcContent, "vorlen.home.content")

constexpr qreal kRadius = 14;
// Diameter of a page dot; with 3 px on each side, each dot takes a 12 px slot.
constexpr int kDot = 6;
constexpr int kDotGap = 3;   // on each side of a dot
constexpr int kDotsTop = 6;  // between the frame and the dots
constexpr int kAfter = 12;   // below each block

// Every news item in full: heading, then title, body and a divider per item. Items are made
// as they come into view, so a list of any length opens at once.
class NewsSheet final : public ListView {
public:
    // The list is taken by value and moved into the item maker, so the sheet keeps its own copy.
    explicit NewsSheet(QList<NewsView> news) {
        setRefreshable(false);
        setColumnMargins({20, 20, 20, 12}, 6);
        auto* heading = new PlainLabel(tr2(u"Dernières nouvelles", u"آخر الأخبار"));
        heading->setFont(Fonts::sans(16, 800));
        heading->setContentsMargins(0, 0, 0, 6);
        addItem(heading);
        const qsizetype count = news.size();
        // The count is read before news is moved into the lambda, which then builds item i when it
        // is needed.
        addItemsAsShown(count, [news = std::move(news)](qsizetype i) { return newsItem(news[i]); });
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        // What is made already passes any sheet's height while more is left to make.
        return widget()->layout()->totalHeightForWidth(width);
    }

private:
    // Title, body and divider are stacked 6 px apart with no margins; the sheet's column margins
    // give the space at its edges.
    static QWidget* newsItem(const NewsView& item) {
        auto* box = new QWidget;
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(6);
        // Paragraphs break a word too long for the sheet anywhere: a word wrap would widen it.
        auto* title = new Paragraph;
        title->setText(item.title);
        title->setFont(Fonts::sans(14, 700));
        title->setColor(&VorlenTheme::textPrimary);
        title->setLineHeight(1.3);
        auto* body = new Paragraph;
        body->setText(item.body);
        body->setFont(Fonts::sans(13.5));
        layout->addWidget(title);
        layout->addWidget(body);
        layout->addWidget(new Divider);
        return box;
    }

    class Divider final : public QWidget {
    public:
        // Fixed 20 px tall; the 1 px line is drawn at half its height.
        Divider() { setFixedHeight(20); }

    protected:
        void paintEvent(QPaintEvent*) override {
            QPainter painter(this);
            painter.fillRect(QRectF(0, height() / 2.0, width(), 1), VorlenTheme::of(this).outline);
        }
    };
};

}  // namespace

BannerCarousel::BannerCarousel(QWidget* parent)
    : QWidget(parent), _move([this] {
          // The offset follows the eased value from _from to _to: from 0 to 2 with the value at
          // 0.5, it is page position 1.
          _offset = _from + (_to - _from) * _move.value();
          placePages();
      }) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void BannerCarousel::setBanners(const QList<BannerView>& banners) {
    // The old page views are deleted before the new ones are made.
    qDeleteAll(_pages);
    _pages.clear();
    for (const BannerView& banner : banners) {
        // One view per banner, kept even when hidden, so page indices match banner indices.
        auto* view = new NetworkPictureView(this);
        view->setRadius(kRadius);
        view->setPlaceholder(std::nullopt);
        // Transparent for mouse events, so presses reach the carousel's own swipe handlers.
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
        // An empty path leaves its page blank.
        const std::optional<QString> address = PlayerAvatar::absolute(banner.image, this);
        if (address) {
            view->setUrl(QUrl(*address));
        } else {
            view->setVisible(false);
        }
        _pages << view;
    }
    // A new list restarts at the first page.
    _page = 0;
    _offset = _from = _to = 0;
    updateGeometry();
    placePages();
}

int BannerCarousel::heightForWidth(int width) const {
    // The frame is 3/7 of the width; two or more pages add the dot row, and each block adds 12 px
    // below. At 350 px with three pages this is 150 + 6 + 6 + 12 = 174; with one page, 162.
    const int frame = qRound(width * 3.0 / 7.0);
    return frame + (count() >= 2 ? kDotsTop + kDot : 0) + kAfter;
}

QRect BannerCarousel::frame() const {
    return {0, 0, width(), qRound(width() * 3.0 / 7.0)};
}

void BannerCarousel::placePages() {
    const QRect box = frame();
    // Page i sits i pages after the first along the reading direction.
    const int step = isRightToLeft() ? -box.width() : box.width();
    for (int i = 0; i < _pages.size(); ++i) {
        // With the offset at 0.5 and a 350 px frame, page 0 sits at x = -175 and page 1 at 175,
        // half of each in view. At offset 1, pages 0 to 2 load.
        _pages[i]->setGeometry(box.translated(qRound((i - _offset) * step), 0));
        // The pages next to the one shown load ahead, so that a swipe finds them.
        if (std::abs(i - _offset) < 2) _pages[i]->loadNow();
    }
    update();
}

void BannerCarousel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePages();
}

void BannerCarousel::setPage(int page) {
    // Only an actual change repaints the dots and emits pageChanged.
    if (page == _page) return;
    _page = page;
    update();
    Q_EMIT pageChanged(page);
}

void BannerCarousel::animateTo(int page) {
    // An empty carousel returns early, which also keeps the clamp's upper bound at or above 0.
    if (count() == 0) return;
    page = std::clamp(page, 0, count() - 1);
    // The move starts from wherever the pages are now, so a swipe released halfway continues from
    // there.
    _from = _offset;
    _to = page;
    // _page and its signal change at once, while the pages are still moving.
    setPage(page);
    _move.start(kPageMs, Motion::easeOut());
    // If the animation is not running after start, the pages jump straight to the target.
    if (!_move.running()) {
        _offset = _to;
        placePages();
    }
}

void BannerCarousel::mousePressEvent(QMouseEvent* event) {
    // No drag with fewer than two pages or when the press falls outside the frame, such as on the
    // dots. A running move stops where it is, and that position becomes the drag's starting
    // offset.
    if (count() < 2 || !frame().contains(event->position().toPoint())) return;
    _move.stop();
    _pressX = event->position().toPoint().x();
    _pressOffset = _offset;
}

void BannerCarousel::mouseMoveEvent(QMouseEvent* event) {
    // Acts only during a drag; the zero-width check keeps the division defined.
    if (!_pressX || width() == 0) return;
    // Counted in page widths: 70 px left on a 350 px carousel is -0.2, which in left-to-right
    // moves the offset 0.2 forward. The result is clamped between the first and last page.
    const qreal moved = (event->position().x() - *_pressX) / width();
    _offset =
        std::clamp(_pressOffset + (isRightToLeft() ? moved : -moved), 0.0, qreal(count() - 1));
    placePages();
}

void BannerCarousel::mouseReleaseEvent(QMouseEvent*) {
    if (!_pressX) return;
    _pressX.reset();
    // A swipe past a fifth of the width turns the page.
    const qreal moved = _offset - _pressOffset;
    // Snaps from the page nearest the drag's start: starting at 1 and released at 1.3 moves 0.3,
    // so the target is 2; released at 1.1, it springs back to 1.
    int target = qRound(_pressOffset);
    if (moved > 0.2) target += 1;
    if (moved < -0.2) target -= 1;
    // animateTo clamps, so a swipe past either end springs back.
    animateTo(target);
}

void BannerCarousel::paintEvent(QPaintEvent*) {
    // Dots only for two or more pages, matching heightForWidth.
    if (count() < 2) return;
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const int slot = kDot + 2 * kDotGap;
    const int total = slot * count();
    // The row is centred: three dots in 12 px slots on 350 px start at x = (350 - 36) / 2 = 157.
    const int left = (width() - total) / 2;
    // QRect::bottom is the frame's last row, so +1 is the first row below it, followed by the 6 px
    // gap.
    const int top = frame().bottom() + 1 + kDotsTop;
    for (int i = 0; i < count(); ++i) {
        // The first page's dot is at the start of the line.
        const int index = isRightToLeft() ? count() - 1 - i : i;
        painter.setBrush(index == _page ? theme.gold : theme.outline);
        painter.drawEllipse(QRectF(left + i * slot + kDotGap, top, kDot, kDot));
    }
}

NewsCard::NewsCard(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    // Focus comes by Tab only, not by a click.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Height fixed to the 72 px of sizeHint; the painted card leaves the lower 12 px free as the
    // gap below the block.
    setFixedHeight(sizeHint().height());
}

void NewsCard::setNews(const NewsView& news) {
    _news = news;
    setAccessibleName(news.title);
    update();
}

void NewsCard::paintEvent(QPaintEvent*) {
    const VorlenTheme& theme = VorlenTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -kAfter - 0.5);
    const QPainterPath path = roundedRect(box, kRadius);
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, theme.surfaceHigh);
    gradient.setColorAt(1, theme.surface);
    painter.fillPath(path, gradient);
    painter.strokePath(path, QPen(theme.outline, 1));
    if (showsFocusRing(this)) paintFocusRing(painter, box, kRadius, theme);

    const bool rtl = isRightToLeft();
    const qreal pad = 14;
    // A 26 px icon at the reading start, centred vertically.
    const QRectF icon(rtl ? box.right() - pad - 26 : box.left() + pad, box.center().y() - 13, 26,
                      26);
    Icons::paint(painter, Icon::campaign, icon, theme.goldLight);
    // The chevron points left in both languages.
    const QRectF chevron(rtl ? box.left() + pad - 4 : box.right() - pad - 16, box.center().y() - 10,
                         20, 20);
    Icons::paint(painter, Icon::chevronLeft, chevron, theme.textMuted);
    // The text runs between icon and chevron, 12 px from the icon and 8 px from the chevron; its
    // width floors at 0 on a very narrow card.
    const qreal textLeft = rtl ? chevron.right() + 8 : icon.right() + 12;
    const qreal textRight = rtl ? icon.left() - 12 : chevron.left() - 8;
    const qreal textWidth = std::max<qreal>(0, textRight - textLeft);
    const Qt::Alignment align = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    const QFont title = Fonts::sans(14, 700);
    const QFont body = Fonts::sans(12.5);
    painter.setFont(title);
    painter.setPen(theme.textPrimary);
    // The title takes the 20 px above the centre line and the body the 18 px below it, each cut to
    // one line with an ellipsis.
    painter.drawText(QRectF(textLeft, box.center().y() - 20, textWidth, 20), align,
                     QFontMetricsF(title).elidedText(_news.title, Qt::ElideRight, textWidth));
    painter.setFont(body);
    painter.setPen(theme.textSecondary);
    painter.drawText(QRectF(textLeft, box.center().y() + 1, textWidth, 18), align,
                     QFontMetricsF(body).elidedText(_news.body, Qt::ElideRight, textWidth));
}

ContentStrip::ContentStrip(QWidget* parent, qint64 intervalMs)
    : QWidget(parent),
      _interval(intervalMs),
      _carousel(new BannerCarousel(this)),
      _newsCard(new NewsCard(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(_carousel);
    layout->addWidget(_newsCard);
    connect(_newsCard, &QAbstractButton::clicked, this, &ContentStrip::openNews);
    // Empty content hides the whole strip until a load succeeds.
    setContent({});
}

void ContentStrip::load(const ApiClient& api) {
    // _loading is never cleared, so only the first call fetches, whether it later succeeds or
    // fails.
    if (_loading) return;
    _loading = true;
    spawn(fetch(api.content()), "home content");
}

QCoro::Task<> ContentStrip::fetch(QCoro::Task<HomeContent> request) {
    // Taken before the await and checked after it; when it reports false, the loaded content is
    // dropped.
    const StillShown shown(this);
    HomeContent content;
    try {
        content = co_await std::move(request);
    } catch (const std::exception& error) {
        // No content is no strip: nothing is shown and nothing retried.
        qCInfo(lcContent) << "home content not loaded:" << error.what();
        co_return;
    }
    if (!shown) co_return;
    setContent(content);
}

void ContentStrip::setContent(const HomeContent& content) {
    _news = content.news;
    _banners = content.banners;
    _carousel->setBanners(_banners);
    _carousel->setVisible(!_banners.isEmpty());
    // The card shows only the first item; all items stay in _news for the sheet.
    if (!_news.isEmpty()) _newsCard->setNews(_news.front());
    _newsCard->setVisible(!_news.isEmpty());
    // The strip's own visibility is set before armAuto, which depends on it.
    setVisible(!empty());
    armAuto();
}

void ContentStrip::armAuto() {
    // Any earlier timer is cancelled first, so repeated calls never leave two running.
    _auto.cancel();
    // Nothing to turn with fewer than two banners, and no timer while hidden; showEvent arms it
    // later.
    if (_banners.size() < 2 || !isVisible()) return;
    _auto = Scheduler::instance().every(_interval, [this] {
        // A tick while the carousel is not laid out is skipped, and the timer keeps running.
        if (!_carousel->attached()) return;
        // Wraps past the last page: page 2 of 3 moves to (2 + 1) % 3 = 0.
        _carousel->animateTo((_carousel->page() + 1) % _carousel->count());
    });
}

void ContentStrip::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Re-arms after a hide cancelled the timer; an active timer is left as it is.
    if (!_auto.active()) armAuto();
}

void ContentStrip::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    _auto.cancel();
}

void ContentStrip::openNews() {
    // No sheet without news.
    if (_news.isEmpty()) return;
    OverlayStyle style = Navigator::sheetStyle();
    style.fill = &VorlenTheme::surface;
    style.radius = 18;
    auto* sheet = new NewsSheet(_news);
    spawn(
        [](Navigator& navigator, QWidget* panel, OverlayStyle s) -> QCoro::Task<> {
            co_await navigator.showSheet(panel, s);
        }(Navigator::of(this), sheet, style),
        "news sheet");
}

}  // namespace vorlen
