// Telling the player about saves: a message over whatever screen shows when an automatic save
// could not be written (once, until a save gets through again), and the notice the title shows
// when the save file cannot be written or was found damaged at start.
// Depends on MaskLayer, PopupPanel, Strings and the engine's KeyValueStore, Director and labels.
#pragma once

#include <functional>
#include <string>

#include "MaskLayer.h"
#include "eng/KeyValueStore.h"
#include "eng/Geometry.h"
#include "eng/Node.h"

class SaveNotice {
public:
    static constexpr int kTagMessage = 9101;       // the message over the screen, in the running scene
    static constexpr int kMessageZOrder = 100000;  // above every pop-up of a screen
    static constexpr double kMessageSeconds = 6;   // how long it stays
    static constexpr int kNoticePriority = -130;   // the title's notice, above its questions

    // Follows every flush of `store` from now on (the game manager calls it).
    static void watch(eng::KeyValueStore& store);
    static void unwatch(eng::KeyValueStore& store);

    // While one lives, a failed save is told by whoever saves (the save screen's own alert).
    class Quiet {
    public:
        Quiet();
        ~Quiet();
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;
    };
    // The failing streak was told another way: no message until a save gets through again.
    static void markTold();

    // The largest font size from `largest` down to `smallest` at which `text` wraps into `box`
    // (a path in a message can be long).
    static float fittingFontSize(const std::string& text, eng::Size box, float largest, float smallest);

    // The message over a screen: a strip near the top with `text`; it takes no touch and
    // removes itself after kMessageSeconds.
    static eng::RefPtr<eng::Node> message(const std::string& text);

    // What the title tells of how the store opened, "" when all is well.
    static std::string startText(const eng::KeyValueStore& store);
    // The title's notice: a modal panel with `text` and an OK button; `onOk` after it closes.
    static eng::RefPtr<MaskLayer> notice(const std::string& text, std::function<void()> onOk);
    // The notice is shown once per run, whichever title shows it first.
    static bool startNoticeDue(const eng::KeyValueStore& store);
    static void setStartNoticeShown();
};
