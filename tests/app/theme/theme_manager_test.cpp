/*
 * Tests ThemeManager over an in-memory preferences store that records each key written and can be
 * made to fail reads or writes. loadSaved is expected to restore a palette only when the stored
 * name matches one exactly. setTheme is expected to change the palette, signal and save only when
 * the choice differs from the one in force.
 */
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "app/core/memory_preferences.h"
#include "app/theme/theme_manager.h"
#include "tests/support/run_sync.h"

namespace vorlen {
namespace {

const VorlenTheme& marble() {
    return VorlenTheme::all()[4];
}

TEST(ThemeManager, SavedNameMustMatchExactly) {
    struct Case {
        QVariant stored;
        QString expected;
        QStringList writes;
    };
    // Each case gets a fresh store and manager; a stored "Classic Casino" causes no write because
    // it is already the palette in force.
    const Case cases[] = {
        {{}, "Classic Casino", {}},
        {"Marble", "Marble", {"vorlen_theme"}},  // written back once
        {"marble", "Classic Casino", {}},
        {"Marble ", "Classic Casino", {}},
        {"Neon", "Classic Casino", {}},
        {"Classic Casino", "Classic Casino", {}},
    };
    for (const Case& c : cases) {
        MemoryPreferences store;
        // An invalid QVariant stands for no saved value at all.
        if (c.stored.isValid()) store.values.insert("vorlen_theme", c.stored);
        ThemeManager manager(store);
        test::runSync(manager.loadSaved());
        EXPECT_EQ(manager.theme().name, c.expected) << c.stored.toString().toStdString();
        EXPECT_EQ(store.writes, c.writes) << c.stored.toString().toStdString();
    }
}

TEST(ThemeManager, BrokenStoreKeepsTheCurrentPalette) {
    MemoryPreferences store;
    store.values.insert("vorlen_theme", "Marble");
    store.failReads = true;
    ThemeManager manager(store);
    test::runSync(manager.loadSaved());
    // Compares addresses: the manager hands out palettes from the shared table, and an unreadable
    // store leaves the default one.
    EXPECT_EQ(&manager.theme(), &VorlenTheme::classicCasino());
}

TEST(ThemeManager, ChoosingThePaletteInForceChangesNothing) {
    MemoryPreferences store;
    ThemeManager manager(store);
    QSignalSpy changes(&manager, &ThemeManager::changed);
    // The manager starts on Classic Casino, so choosing it again emits nothing and saves nothing.
    manager.setTheme(VorlenTheme::classicCasino());
    EXPECT_EQ(changes.count(), 0);
    EXPECT_TRUE(store.writes.isEmpty());

    manager.setTheme(marble());
    manager.setTheme(marble());
    EXPECT_EQ(&manager.theme(), &marble());
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(store.values.value("vorlen_theme"), "Marble");

    store.writesBeforeFailure = 0;  // a failed save keeps the palette in force
    manager.setTheme(VorlenTheme::all()[1]);
    EXPECT_EQ(manager.theme().name, "Royal Black");
    // The new palette is in force even though the store still holds the old name.
    EXPECT_EQ(store.values.value("vorlen_theme"), "Marble");
}

}  // namespace
}  // namespace vorlen
