// The first screen: the maker's logo while every track and effect is loaded into the audio
// engine, then the title screen after 2 seconds. Depends on BOLayer, GameManager, TitleLayer.
#pragma once

#include "BOLayer.h"
#include "GameObject.h"
#include "eng/Scene.h"

class LogoLayer : public BOLayer, private GameObject {
public:
    static constexpr double kShowSeconds = 2.0;
    static constexpr int kTrackCount = 27;   // "music/1-music.ogg" .. "music/27-music.ogg"
    static constexpr int kFirstEffect = 28;  // "music/28_sound.ogg" ..
    static constexpr int kLastEffect = 44;   // .. "music/44_sound.ogg"

    static eng::RefPtr<eng::Scene> scene();
    LogoLayer();

    void onEnter() override;
    void update(float dt) override;
    // Loads the next tracks and effects, for a few milliseconds of this frame; run from the
    // logo's second frame on, so that the logo shows at once and no frame waits on all of them.
    void preloadSounds();
    bool soundsPreloaded() const { return nextSound_ > kLastEffect; }

private:
    static constexpr double kPreloadMillisecondsPerFrame = 4.0;
    int nextSound_ = 1;  // the number of the next file to load: a track up to kTrackCount, then an effect
    int updates_ = 0;    // per-frame updates seen
};
