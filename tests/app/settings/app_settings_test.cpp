/*
 * Tests AppSettings, which loads a player name, a sound flag, guest mode and a locale from a
 * preferences backend. Each setter writes its change back one key at a time. Most tests use the
 * in-memory fake with a spy counting changed. One test uses the QSettings-backed store on a
 * temporary INI file. Loading is asynchronous and driven by runSync, while setters act at once.
 * The sound flag is mirrored into Sfx, which the tests read to check what listeners see.
 */
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/core/memory_preferences.h"
#include "app/core/qsettings_preferences.h"
#include "app/settings/app_settings.h"
#include "app/sfx/sfx.h"
#include "tests/support/fake_audio.h"
#include "tests/support/run_sync.h"

namespace vorlen {
namespace {

class AppSettingsTest : public ::testing::Test {
protected:
    void load() { test::runSync(settings.load()); }

    MemoryPreferences store;
    test::FakeAudio audio;
    Sfx sfx{audio};
    AppSettings settings{store, sfx};
    // Declared last, so it connects to the already-built settings and counts every changed
    // emission from the start.
    QSignalSpy changes{&settings, &AppSettings::changed};
};

TEST_F(AppSettingsTest, EmptyStoreGivesDefaultsAndLoaded) {
    load();
    EXPECT_EQ(settings.playerName(), "");
    EXPECT_TRUE(settings.soundOn());
    EXPECT_FALSE(settings.guestMode());
    EXPECT_EQ(settings.locale(), "ar");
    EXPECT_TRUE(settings.loaded());
    EXPECT_TRUE(settings.needsName());
    // Load emits changed exactly once even with nothing stored. The defaults are an empty name, so
    // needsName is true, sound on, guest off and locale ar.
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(AppSettingsTest, StoredValuesAreRead) {
    store.values = {
        {"player_name", "Sidi"}, {"sound_on", false}, {"guest_mode", true}, {"locale", "fr"}};
    load();
    EXPECT_EQ(settings.playerName(), "Sidi");
    EXPECT_FALSE(settings.soundOn());
    // Loading sound_on as false also turns Sfx off, not just the getter.
    EXPECT_FALSE(sfx.enabled());
    EXPECT_TRUE(settings.guestMode());
    EXPECT_EQ(settings.locale(), "fr");
}

TEST_F(AppSettingsTest, ForeignLocaleIsIgnored) {
    // Only exact supported codes are taken. An unknown code, empty text, a different letter case
    // and a region suffix all fall back to ar.
    for (const char* code : {"en", "", "FR", "ar_MR"}) {
        MemoryPreferences other;
        other.values = {{"locale", code}};
        AppSettings fresh(other, sfx);
        test::runSync(fresh.load());
        EXPECT_EQ(fresh.locale(), "ar") << code;
    }
}

TEST_F(AppSettingsTest, BrokenStoreKeepsDefaultsAndStillLoads) {
    store.values = {{"player_name", "Sidi"}, {"sound_on", false}};
    // failOpen makes the store itself fail to open. Load keeps every default, leaves Sfx on, still
    // marks itself loaded and emits changed once.
    store.failOpen = true;
    load();
    EXPECT_EQ(settings.playerName(), "");
    EXPECT_TRUE(settings.soundOn());
    EXPECT_TRUE(sfx.enabled());
    EXPECT_TRUE(settings.loaded());
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(AppSettingsTest, ABadValueFallsBackToItsDefaultAlone) {
    // A text where a flag belongs fails the read of "sound_on" only.
    store.values = {
        {"player_name", "Sidi"}, {"sound_on", "yes"}, {"guest_mode", true}, {"locale", "fr"}};
    // Sfx is switched off first so the check below shows that load applies the fallback sound
    // value to Sfx as well.
    sfx.setEnabled(false);
    load();
    EXPECT_EQ(settings.playerName(), "Sidi");
    EXPECT_TRUE(settings.soundOn());
    EXPECT_TRUE(sfx.enabled());
    EXPECT_TRUE(settings.guestMode());
    EXPECT_EQ(settings.locale(), "fr");
    EXPECT_TRUE(settings.loaded());
}

// The file has a line that is no key=value pair. The readable keys still load, and a later save
// rewrites the file without dropping locale or guest_mode.
TEST(AppSettingsFileTest, AMalformedFileLosesNothingOnTheNextSave) {
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\nsound_on=1\nlocale=fr\nnot a setting\nguest_mode=true\n");
    file.close();

    QSettingsPreferences preferences(path);
    test::FakeAudio audio;
    Sfx sfx{audio};
    AppSettings settings(preferences, sfx);
    test::runSync(settings.load());
    EXPECT_EQ(settings.locale(), "fr");
    EXPECT_TRUE(settings.guestMode());
    EXPECT_TRUE(settings.soundOn());

    // Only sound changes here. Rereading the file checks that the untouched keys survived the
    // rewrite.
    settings.setSound(false);
    QSettingsPreferences reread(path);
    reread.open();
    EXPECT_EQ(reread.text("locale"), "fr");
    EXPECT_EQ(reread.flag("guest_mode"), true);
    EXPECT_EQ(reread.flag("sound_on"), false);
}

// Names are trimmed of surrounding whitespace, and a setter given the current value writes nothing
// and emits no changed.
TEST_F(AppSettingsTest, NameIsTrimmedAndTheSameNameIsNotSavedAgain) {
    settings.setName("  Aïcha \t");
    EXPECT_EQ(settings.playerName(), "Aïcha");
    EXPECT_FALSE(settings.needsName());
    EXPECT_EQ(store.values.value("player_name"), "Aïcha");
    EXPECT_EQ(changes.count(), 1);
    // Clearing the log makes the later isEmpty check cover only the repeated calls.
    store.writes.clear();

    settings.setName("Aïcha ");
    settings.setGuest(false);
    settings.setSound(true);
    // ar is already the current locale, just as guest off and sound on are the current values.
    settings.setLocale("ar");
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(store.writes.isEmpty());

    // A blank name trims to empty, so needsName is true again.
    settings.setName("   ");
    EXPECT_TRUE(settings.needsName());
}

// The listener records the Sfx state at the moment changed fires. This proves setSound updates Sfx
// before emitting.
TEST_F(AppSettingsTest, SoundOffSilencesBeforeListenersAndWritesOnlyItsKey) {
    bool enabledSeenByListener = true;
    QObject::connect(&settings, &AppSettings::changed,
                     [&] { enabledSeenByListener = sfx.enabled(); });
    settings.setSound(false);
    EXPECT_FALSE(enabledSeenByListener);
    EXPECT_EQ(store.writes, QStringList{"sound_on"});
    EXPECT_EQ(store.values.value("sound_on"), false);
}

TEST_F(AppSettingsTest, AFailedSaveKeepsTheValueAndLaterSavesGoThrough) {
    // Zero lets no write through. setLocale still keeps the new value in memory and emits changed,
    // but nothing reaches the store.
    store.writesBeforeFailure = 0;
    settings.setLocale("fr");
    EXPECT_EQ(settings.locale(), "fr");
    EXPECT_TRUE(store.values.isEmpty());
    EXPECT_EQ(changes.count(), 1);

    // Minus one lifts the limit. The writes then hold only guest_mode, so the failed locale write
    // is not repeated.
    store.writesBeforeFailure = -1;  // the store failed once
    settings.setGuest(true);
    EXPECT_EQ(store.writes, QStringList{"guest_mode"});
    EXPECT_EQ(store.values.value("guest_mode"), true);
}

}  // namespace
}  // namespace vorlen
