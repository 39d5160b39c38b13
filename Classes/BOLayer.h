// The base of the game's screens: an engine layer that hears when an event laid over it ends.
// Depends on eng/Layer.h.
#pragma once

#include "eng/Layer.h"

class BOLayer : public eng::Layer {
public:
    static eng::RefPtr<BOLayer> create();

    // Called by the event player with the finished event's layer; screens decide what follows.
    virtual void onEventFin(eng::Layer* eventLayer);

    // Drops the sprite frames and textures nothing shows any more, as every screen does when it
    // appears, so that two screens' pictures are never held at once.
    static void purgeUnusedPictures();
};
