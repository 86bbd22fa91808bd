// Cost of laying out and painting the table pieces that redraw with every frame while a gift
// flies over them: the result panel with its summary, the bid bar, a bubble and a badge; and of
// a dimmed hand card's veil.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <QCoro/QCoroTask>

#include "app/l10n/app_localizations.h"
#include "app/theme/vorlen_theme.h"
#include "app/ui/cards/card_art.h"
#include "app/ui/cards/card_views.h"
#include "app/ui/kit/app_style.h"
#include "app/ui/paint/picture_caches.h"
#include "app/ui/players/rank_badge.h"
#include "app/ui/table/bid_bar.h"
#include "app/ui/table/chat_bubbles.h"
#include "app/ui/table/result_panel.h"

namespace vorlen {
namespace {

const AppLocalizationsAr kArabic;

ResultPanelInput wonMatch() {
    ResultPanelInput input;
    input.result.us = 34;
    input.result.value = 16;
    input.result.reason = "ok";
    input.result.usTotal = 112;
    input.result.themTotal = 86;
    input.result.matchWinner = MatchWinner::team0;
    input.canLeave = input.canStartNewMatch = true;
    input.rating = 1318;
    input.ratingDelta = 18;
    input.rank = PlayerRankView{.tier = "pro", .title = "Pro", .emoji = "💎", .placed = true};
    MatchSummaryView summary;
    summary.names = {"أنت", "Moussa", "مريم", "Sidi"};
    summary.insights.seats[0] = {.seat = 0, .tricks = 14, .units = 212, .bidsWon = 3};
    summary.insights.bestBid = BestBidMoment{2, "A", true, 52, 4};
    summary.insights.strongestCard = StrongestCardMoment{3, "HJ", 45, "H", 2};
    summary.insights.longestStreak = StreakMoment{0, 5, 6};
    input.matchSummary = summary;
    return input;
}

void ResultPanelLayout(benchmark::State& state) {
    ResultPanel panel(wonMatch());
    for (auto _ : state) panel.layout(QRectF(0, 0, 900, 1125), 1125, kArabic);
}
BENCHMARK(ResultPanelLayout)->Unit(benchmark::kMicrosecond);

void ResultPanelPaint(benchmark::State& state) {
    ResultPanel panel(wonMatch());
    panel.layout(QRectF(0, 0, 900, 1125), 1125, kArabic);
    QImage target(900, 1125, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&target);
        panel.paint(p, VorlenTheme::classicCasino());
    }
}
BENCHMARK(ResultPanelPaint)->Unit(benchmark::kMicrosecond);

void BidBarPaint(benchmark::State& state) {
    BidBarView view;
    for (Suit suit : {Suit::trefle, Suit::carreau, Suit::coeur, Suit::pique}) {
        view.options.push_back({BidAction::make(Bid::ofSuit(suit)), suit == Suit::pique});
    }
    for (const BidAction action : {BidAction::pass(), BidAction::make(Bid::sans()),
                                   BidAction::make(Bid::tout()), BidAction::akwins()}) {
        view.options.push_back({action, true});
    }
    QImage target(900, 300, QImage::Format_ARGB32_Premultiplied);
    const bool fresh = state.range(0) != 0;
    BidBar bar(view, 52);
    bar.layout({0, 0}, 900);
    for (auto _ : state) {
        // A new view makes a new bar; frames in between repaint the same one.
        if (fresh) {
            bar = BidBar(view, 52);
            bar.layout({0, 0}, 900);
        }
        QPainter p(&target);
        bar.paint(p, VorlenTheme::classicCasino(), kArabic);
    }
}
BENCHMARK(BidBarPaint)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void ChatBubblePaint(benchmark::State& state) {
    const ChatBubble bubble("السلام عليكم يا جماعة");
    QImage target(300, 200, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&target);
        bubble.paint(p, QRectF(QPointF(10, 10), bubble.size()), 0.9);
    }
}
BENCHMARK(ChatBubblePaint)->Unit(benchmark::kMicrosecond);

void RankBadgePaint(benchmark::State& state) {
    const RankBadgeSpec badge{
        PlayerRankView{.tier = "legend", .title = "Légende", .emoji = "👑", .placed = true}, 13,
        true, false};
    QImage target(300, 200, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&target);
        RankBadge::paint(p, {10, 120}, badge, VorlenTheme::classicCasino());
    }
}
BENCHMARK(RankBadgePaint)->Unit(benchmark::kMicrosecond);

// A dimmed hand card's veil at 1920 x 1080 (a card 140 px wide, tilted 9 degrees) drawn over the
// felt: kept (its coverage, coloured as it is drawn), as the bitmap of its own colour a kept veil
// was (for comparison), and filled. Sixteen places in turn, so that the bitmaps drawn are not all
// in the processor's cache, as in a frame.
void VeilPaint(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    const QColor color(0x0E, 0x6B, 0x3C, 0x8C);
    const QRectF box(0, 0, 140, 196);
    PictureCaches pictures;
    pictures.veils = SpriteCache(8 * PictureCaches::kMiB);  // all sixteen kept
    const PictureCaches::Use use(&pictures);
    std::vector<QTransform> places;
    std::vector<QImage> coloured;
    QPainterPath outline;
    outline.addRoundedRect(box, 0.055 * box.width(), 0.055 * box.width());
    for (int i = 0; i < 16; ++i) {
        QTransform device;
        device.translate(60 + 110 * i + 0.37 * i, 300.61);
        device.rotate(-9 + 1.1 * i);
        places.push_back(device);
        CardVeil::prepare(device, box, color);
        const QRect bounds = device.mapRect(box).toAlignedRect().adjusted(-1, -1, 1, 1);
        QImage image(bounds.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.translate(-bounds.topLeft());
        p.setTransform(device, true);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(outline, color);
        coloured.push_back(image);
    }
    while (!pictures.turnsMaking.isEmpty()) QCoreApplication::processEvents();
    if (pictures.veils.size() != 16) state.SkipWithError("the veils were not kept");
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    target.fill(QColor(0x0E, 0x6B, 0x3C));
    QPainter p(&target);
    size_t i = 0;
    for (auto _ : state) {
        const QTransform& device = places[i];
        if (mode == 1) {
            p.setTransform(QTransform());
            p.drawImage(device.mapRect(box).toAlignedRect().adjusted(-1, -1, 1, 1).topLeft(),
                        coloured[i]);
        } else if (mode == 2) {
            p.setTransform(device);
            p.setRenderHint(QPainter::Antialiasing);
            p.fillPath(outline, color);
        } else {
            p.setTransform(device);
            CardVeil::paint(p, box, color);
        }
        i = (i + 1) % places.size();
    }
    state.SetLabel(mode == 0 ? "kept" : mode == 1 ? "bitmap of its colour" : "filled");
}
BENCHMARK(VeilPaint)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorlen

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vorlen::applyAppStyle();
    // The run's pictures, in use for everything it draws.
    vorlen::PictureCaches pictures;
    const vorlen::PictureCaches::Use usePictures(&pictures);
    QCoro::waitFor(vorlen::preloadCardArt(pictures.art));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
