// The base screen layer; its event hook does nothing until a screen overrides it.
#include "BOLayer.h"

#include "eng/PropertyList.h"
#include "eng/SpriteFrameCache.h"
#include "eng/TextBackend.h"
#include "eng/TextureCache.h"

eng::RefPtr<BOLayer> BOLayer::create() { return eng::make<BOLayer>(); }

void BOLayer::onEventFin(eng::Layer* eventLayer) { (void)eventLayer; }

void BOLayer::purgeUnusedPictures() {
    // Frames first: they hold textures that can only go once the frames are gone.
    eng::SpriteFrameCache::instance().removeUnusedFrames();
    eng::TextureCache::instance().purgeUnused();
    // What was parsed and measured for the screens before goes with their pictures.
    eng::PropertyList::purgeUnused();
    if (eng::TextBackend* text = eng::TextBackend::current()) text->purgeLayouts();
}
