// The player's lasting volumes.
// Depends on the engine's KeyValueStore and Log.
#include "PlayerSettings.h"

#include <algorithm>

#include "eng/Log.h"

// Mirrors two volume percentages between memory and the key-value store. The constructor reads
// both through readVolume, which uses store_, so store_ must stay declared ahead of them. Each
// setter clamps, updates its member, then passes the clamped value to store, which writes and
// flushes.
PlayerSettings::PlayerSettings(eng::KeyValueStore& store)
    : store_(store), musicVolume_(readVolume(kMusicVolumeKey)), effectsVolume_(readVolume(kEffectsVolumeKey)) {}

int PlayerSettings::readVolume(const char* key) const {
    if (!store_.contains(key)) return kDefaultVolume;
    const int stored = store_.getInt(key, kDefaultVolume);
    // A stored 150 is read as 100; the store itself keeps 150 until a setter writes the key.
    const int kept = std::clamp(stored, 0, 100);
    if (kept != stored) eng::logWarningf("stored %s = %d is not a volume; read as %d", key, stored, kept);
    return kept;
}

bool PlayerSettings::setMusicVolume(int percent) {
    musicVolume_ = std::clamp(percent, 0, 100);
    return store(kMusicVolumeKey, musicVolume_);
}

bool PlayerSettings::setEffectsVolume(int percent) {
    effectsVolume_ = std::clamp(percent, 0, 100);
    return store(kEffectsVolumeKey, effectsVolume_);
}

bool PlayerSettings::store(const char* key, int percent) {
    store_.setInt(key, percent);
    if (store_.flush()) return true;
    eng::logWarningf("the volume could not be written (%s); it holds for this run", store_.lastFlushProblem().c_str());
    return false;
}
