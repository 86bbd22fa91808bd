#include <QSignalSpy>

#include <gtest/gtest.h>

#include "app/core/memory_preferences.h"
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
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(AppSettingsTest, StoredValuesAreRead) {
    store.values = {
        {"player_name", "Sidi"}, {"sound_on", false}, {"guest_mode", true}, {"locale", "fr"}};
    load();
    EXPECT_EQ(settings.playerName(), "Sidi");
    EXPECT_FALSE(settings.soundOn());
    EXPECT_FALSE(sfx.enabled());
    EXPECT_TRUE(settings.guestMode());
    EXPECT_EQ(settings.locale(), "fr");
}

TEST_F(AppSettingsTest, ForeignLocaleIsIgnored) {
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
    store.failOpen = true;
    load();
    EXPECT_EQ(settings.playerName(), "");
    EXPECT_TRUE(settings.soundOn());
    EXPECT_TRUE(sfx.enabled());
    EXPECT_TRUE(settings.loaded());
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(AppSettingsTest, ReadingStopsAtTheFirstBadValueAndKeepsWhatCameBefore) {
    // A text where a flag belongs fails the read of "sound_on".
    store.values = {
        {"player_name", "Sidi"}, {"sound_on", "yes"}, {"guest_mode", true}, {"locale", "fr"}};
    sfx.setEnabled(false);
    load();
    EXPECT_EQ(settings.playerName(), "Sidi");
    EXPECT_TRUE(settings.soundOn());
    EXPECT_FALSE(settings.guestMode());
    EXPECT_EQ(settings.locale(), "ar");
    EXPECT_FALSE(sfx.enabled());  // never reached the copy
    EXPECT_TRUE(settings.loaded());
}

TEST_F(AppSettingsTest, NameIsTrimmedAndTheSameNameIsNotSavedAgain) {
    settings.setName("  Aïcha \t");
    EXPECT_EQ(settings.playerName(), "Aïcha");
    EXPECT_FALSE(settings.needsName());
    EXPECT_EQ(store.values.value("player_name"), "Aïcha");
    EXPECT_EQ(changes.count(), 1);
    store.writes.clear();

    settings.setName("Aïcha ");
    settings.setGuest(false);
    settings.setSound(true);
    settings.setLocale("ar");
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(store.writes.isEmpty());

    settings.setName("   ");
    EXPECT_TRUE(settings.needsName());
}

TEST_F(AppSettingsTest, SoundOffSilencesBeforeListenersAndWritesAllKeys) {
    bool enabledSeenByListener = true;
    QObject::connect(&settings, &AppSettings::changed,
                     [&] { enabledSeenByListener = sfx.enabled(); });
    settings.setSound(false);
    EXPECT_FALSE(enabledSeenByListener);
    EXPECT_EQ(store.writes, (QStringList{"player_name", "sound_on", "guest_mode", "locale"}));
    EXPECT_EQ(store.values.value("sound_on"), false);
    EXPECT_EQ(store.values.value("locale"), "ar");
}

TEST_F(AppSettingsTest, FailedSaveKeepsTheValueAndTheKeysWrittenBeforeIt) {
    store.writesBeforeFailure = 2;
    settings.setLocale("fr");
    EXPECT_EQ(settings.locale(), "fr");
    EXPECT_EQ(store.writes, (QStringList{"player_name", "sound_on"}));
    EXPECT_FALSE(store.values.contains("locale"));
    EXPECT_EQ(changes.count(), 1);
}

}  // namespace
}  // namespace vorlen
