#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/core/qsettings_preferences.h"

namespace vorlen {
namespace {

TEST(QSettingsPreferences, KeepsTextsAndFlagsAcrossInstances) {
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.ini");
    {
        QSettingsPreferences store(path);
        store.open();
        store.setText("player_name", "Aïcha, بنت \"x\" @Var");
        store.setFlag("sound_on", false);
        store.setText("vorlen_theme", "Marble");
        store.remove("vorlen_theme");
    }
    QSettingsPreferences store(path);
    store.open();
    EXPECT_EQ(store.text("player_name"), "Aïcha, بنت \"x\" @Var");
    EXPECT_EQ(store.flag("sound_on"), false);
    EXPECT_EQ(store.text("vorlen_theme"), std::nullopt);
    EXPECT_EQ(store.flag("guest_mode"), std::nullopt);
    // A text where a flag is expected is a failure, not a silent false.
    EXPECT_THROW(store.flag("player_name"), PreferencesError);
}

TEST(QSettingsPreferences, AFailedWriteFailsOnlyThatWrite) {
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.ini");
    // A folder where the file should be: nothing can be written there, for now.
    ASSERT_TRUE(QDir().mkdir(path));
    QSettingsPreferences store(path);
    EXPECT_THROW(
        {
            store.open();
            store.setText("locale", "fr");
        },
        PreferencesError);

    ASSERT_TRUE(QDir().rmdir(path));
    EXPECT_NO_THROW(store.setText("vorlen_theme", "Marble"));
    EXPECT_EQ(store.text("vorlen_theme"), "Marble");
    QSettingsPreferences reread(path);
    EXPECT_EQ(reread.text("vorlen_theme"), "Marble");
}

}  // namespace
}  // namespace vorlen
