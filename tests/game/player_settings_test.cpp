// The lasting volumes as the store holds them: the first run's 0.7, and damaged values kept
// within 0..100 with a log line.
#include <gtest/gtest.h>

#include "Player.h"
#include "PlayerSettings.h"
#include "eng/KeyValueStore.h"
#include "eng/Log.h"

TEST(PlayerSettings, StoredVolumesAreReadBackAndDamagedOnesKeptWithinRange) {
    struct Case {
        const char* stored;  // nullptr: never written
        int read;
        bool logged;
    };
    const Case cases[] = {{nullptr, 70, false}, {"40", 40, false}, {"0", 0, false},
                          {"250", 100, true},   {"-5", 0, true},   {"loud", 70, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        eng::KeyValueStore store;
        store.open(eng::KeyValueStore::kMemoryPath);
        if (c.stored) {
            store.setString(PlayerSettings::kMusicVolumeKey, c.stored);
            store.setString(PlayerSettings::kEffectsVolumeKey, c.stored);
        }
        eng::LogCapture log;
        Player player(store);  // a first start: no "playerInfo", the volumes count all the same
        EXPECT_EQ(player.settings.musicVolume(), c.read);
        EXPECT_EQ(player.settings.effectsVolume(), c.read);
        EXPECT_EQ(log.contains("is not a volume"), c.logged);
    }
}

TEST(PlayerSettings, AVolumeIsWrittenAtOnceAndKeptWithinRange) {
    eng::KeyValueStore store;
    store.open(eng::KeyValueStore::kMemoryPath);
    PlayerSettings settings(store);
    EXPECT_TRUE(settings.setMusicVolume(130));
    EXPECT_TRUE(settings.setEffectsVolume(-20));
    EXPECT_EQ(store.pendingCount(), 0u);
    EXPECT_EQ(store.getInt(PlayerSettings::kMusicVolumeKey), 100);
    EXPECT_EQ(store.getInt(PlayerSettings::kEffectsVolumeKey), 0);
    EXPECT_FLOAT_EQ(settings.musicGain(), 1.0f);
    EXPECT_FLOAT_EQ(PlayerSettings(store).effectsGain(), 0.0f);
}
