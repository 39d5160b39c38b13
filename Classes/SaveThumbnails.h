// Small pictures of the screen each save slot was saved from, for the save and load screen.
// They are taken through the renderer in use and kept as PNG files beside the store file (so the
// browser's saved folder keeps them with the store). A program that cannot draw or write pictures
// (headless runs that draw no frames, a store in memory) keeps none; a picture that cannot be
// written never stops the save, and one that is missing or cannot be read leaves its slot shown
// without it. Each such problem is logged once per slot.
// Depends on Player, the engine's Director, KeyValueStore, Texture, ImageInfo and Log.
#pragma once

#include <string>

#include "Player.h"
#include "eng/KeyValueStore.h"
#include "eng/Texture.h"

class SaveThumbnails {
public:
    static constexpr int kWidth = 96;  // pixels; the height follows the design area's shape
    static constexpr int kLargestSide = 512;  // pixels: a file larger than this is not a thumbnail

    // The running scene as a thumbnail while it is being shown; an empty picture when none can be
    // taken, and when the renderer is drawing no frames (a headless run that shows nothing): its
    // pictures are not loaded then, and a save must not pay for loading them all.
    static eng::Image takeOfRunningScene();

    // The file of the slot's picture beside the store; "" for a store in memory.
    static std::string pathOf(const eng::KeyValueStore& store, int slot);
    // Makes `picture` the slot's picture. An empty picture removes the old one, so that a slot
    // never shows a screen it was not saved from. False when it could not be written.
    static bool write(const eng::KeyValueStore& store, int slot, const eng::Image& picture);
    // The slot's picture, or null when it has none or it cannot be read.
    static eng::RefPtr<eng::Texture> load(const eng::KeyValueStore& store, int slot);

    // Every save of `player` that gets written takes a picture of the screen it was made on
    // while one is shown, unless a chosen picture stands for it.
    static void followSaves(Player& player);

    // While one lives, saves use `picture` (the screen the save screen was opened from) instead
    // of taking one.
    class Chosen {
    public:
        explicit Chosen(const eng::Image& picture);
        ~Chosen();
        Chosen(const Chosen&) = delete;
        Chosen& operator=(const Chosen&) = delete;

    private:
        const eng::Image* previous_;
    };

    // Forgets which problems were logged and which files were found unreadable (tests).
    static void resetLoggedProblems();
};
