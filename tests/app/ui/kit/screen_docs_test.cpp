// The code docs/screens.md shows, compiled here, and a test that the page shows it as written.

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include "app/l10n/app_localizations.h"
#include "app/net/api_client.h"
#include "app/ui/kit/screen.h"
#include "app/ui/kit/screen_loader.h"
#include "app/ui/kit/state_view.h"
#include "app/ui/kit/still_shown.h"

namespace vorlen {
namespace {

// The page's pattern for a loaded screen. The constructor starts the request with a callback that
// stores the entries and schedules a sync. sync first lets the loader show loading or failure, and
// shows the content only when showPending returns false.
class BoardExample final : public Screen {
public:
    explicit BoardExample(const AppScope& scope)
        : Screen(scope),
          _load(*this, "leaderboard load", {[] { return tr2(u"Impossible…", u"تعذّر…"); }}) {
        _load.start(scope.apiClient().leaderboard(), [this](QList<LeaderEntry> entries) {
            _entries = std::move(entries);
            scheduleSync();
        });
    }

protected:
    void sync() override {
        if (_load.showPending(_body, tr2(u"Réessayer", u"إعادة المحاولة"), Icon::cloudOff)) return;
        _body->showContent();
    }

private:
    StateView* _body = new StateView(new QWidget, this);
    QList<LeaderEntry> _entries;
    ScreenLoader _load;
};

class FriendsExample final : public Screen {
public:
    using Screen::Screen;

    QCoro::Task<> countFriends(const ApiClient& api) {
        // Taken before the await so that, once the reply arrives, the coroutine can tell whether
        // the screen is still shown, and leave it untouched if not.
        const StillShown shown(this);
        auto reply = co_await api.friends();
        if (!shown) co_return;
        _friends = reply.friends.size();
        scheduleSync();
    }

protected:
    void sync() override {}

private:
    qsizetype _friends = 0;
};

// The lines of a file, each without the spaces it starts with.
QStringList trimmedLines(const QString& path) {
    QFile file(path);
    // An unreadable file gives an empty list, which the test's assertions catch.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QStringList lines;
    QTextStream in(&file);
    while (!in.atEnd()) lines << in.readLine().trimmed();
    return lines;
}

TEST(ScreenDocsTest, EveryCodeBlockOfThePageIsCompiledHere) {
    const QStringList page = trimmedLines(VORLEN_TEST_DATA_DIR "/../../docs/screens.md");
    const QStringList source = trimmedLines(__FILE__);
    ASSERT_FALSE(page.isEmpty());
    ASSERT_FALSE(source.isEmpty());
    // Lines are compared trimmed and joined, so a block matches this source whatever its
    // indentation on either side.
    const QString joined = source.join(u'\n');
    int blocks = 0;
    for (qsizetype i = 0; i < page.size(); ++i) {
        if (page[i] != u"```cpp") continue;
        QStringList block;
        // Collects the lines up to the closing fence or the end of the page; the outer ++i then
        // steps past the fence.
        for (++i; i < page.size() && page[i] != u"```"; ++i) block << page[i];
        ++blocks;
        EXPECT_TRUE(joined.contains(block.join(u'\n'))) << block.join(u'\n').toStdString();
    }
    // Adding a block to the page, or removing one, must change this count.
    EXPECT_EQ(blocks, 2);
}

}  // namespace
}  // namespace vorlen
