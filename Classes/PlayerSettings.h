// The comforts a player sets once and expects kept from run to run: the music and effects
// volumes. They are lasting values of the store, written the moment they change (not only with
// a save), so that a volume set on the title screen before any game is kept too, in the browser
// as on the desktop. Depends on the engine's KeyValueStore and Log.
#pragma once

#include "eng/KeyValueStore.h"

class PlayerSettings {
public:
    static constexpr const char* kMusicVolumeKey = "Hearth_musicVolume";      // percent
    static constexpr const char* kEffectsVolumeKey = "Hearth_effectsVolume";  // percent
    static constexpr int kDefaultVolume = 70;  // percent: what the game plays at until a player chooses
    static constexpr int kVolumeStep = 10;     // percent per step of the volume controls

    // Reads the stored volumes; a stored value outside 0..100 is logged and kept within it.
    explicit PlayerSettings(eng::KeyValueStore& store);

    int musicVolume() const { return musicVolume_; }      // 0..100
    int effectsVolume() const { return effectsVolume_; }  // 0..100
    float musicGain() const { return static_cast<float>(musicVolume_) / 100; }
    float effectsGain() const { return static_cast<float>(effectsVolume_) / 100; }

    // Kept within 0..100, written and flushed at once; false when the store could not write it
    // (the value still holds for this run and goes with the next flush that gets through).
    bool setMusicVolume(int percent);
    bool setEffectsVolume(int percent);

private:
    int readVolume(const char* key) const;
    bool store(const char* key, int percent);

    eng::KeyValueStore& store_;
    int musicVolume_ = kDefaultVolume;
    int effectsVolume_ = kDefaultVolume;
};
