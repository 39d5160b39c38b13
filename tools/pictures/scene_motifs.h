// Story motifs laid over a place in the event pictures: what makes one ending or one trip its
// own (a spotlight on a stage, rooftops under the moon, a dragon, a wedding arch, falling leaves).
// Depends on Canvas and scene_common.
#pragma once

#include <cstdint>

#include "Canvas.h"

namespace pic {
namespace scene {

enum class Motif {
    None, Spotlight, Crowd, Throne, WeddingArch, Dragon, Rooftops, Road, Banners, BookStacks, Candles,
    CrystalBall, Fields, MagicCircle, Soldiers, Easel, Garden, BreadShelf, DressForm, MusicNotes, Fireworks,
    Fireplace, Children, Crates, PotionShelf, Halo, Tent, Boat, Kite, SnowFort, Campfire, Blossoms,
    FallingLeaves, SunRays, Picnic, Sandcastle, Waterfall, Lanterns
};

// Motifs that stand behind the people (drawn after the place, before the figures).
void paintBackMotif(Canvas& c, Motif motif, double groundY, uint32_t seed);
// Motifs in front of the people (crowds, rooftops, falling petals).
void paintFrontMotif(Canvas& c, Motif motif, double groundY, uint32_t seed);

// The seasons of the year's holidays, for their weather over any place.
enum class Season { None, Spring, Summer, Autumn, Winter };
void paintSeason(Canvas& c, Season season, uint32_t seed);

}  // namespace scene
}  // namespace pic
