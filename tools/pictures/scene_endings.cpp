// The forty ending pictures: each shows her at eighteen dressed and posed as what she became, in
// her own place and light, with the people of that ending. Built from the figure builder
// (scene_costume) over the shared places and motifs; scene_cgs registers them with the album.
#include "scene_endings.h"

#include <cairo.h>

#include <cmath>
#include <vector>

#include "Style.h"
#include "scene_common.h"
#include "scene_costume.h"
#include "scene_motifs.h"
#include "scene_places.h"

namespace pic {
namespace endings {
namespace {

using namespace palette;
using costume::Costume;
using costume::FaceWear;
using costume::Hat;
using costume::Prop;
using figure::arm;
using figure::Outfit;
using figure::Skirt;
using figure::Pattern;
using scene::Motif;
using scene::Place;
using scene::Sky;

constexpr int kWidth = 640;
constexpr int kHeight = 1136;
constexpr double kGround = kHeight * 0.88;
constexpr double kHerHeight = 600;  // her figure, from the feet to the top of the head

enum class Extra { None, Cauldron, Audience, Doves, Moonbeam, CrystalTable, FallenDragon, SupperTable, CouncilTable };

struct Companion {
    int character;  // 1 the father, 4 the prince, 5 Corwin, 6 Linus, 7 Aopei La, 8 Matilda, 9 Luna
    double x;
    figure::Pose pose;
    Prop right = Prop::None;
    Prop left = Prop::None;
    int expression = 1;
};

struct Ending {
    Place place;
    Sky sky;
    Motif back;
    Motif front;
    Costume her;
    double x = kWidth * 0.5;
    std::vector<Companion> company = {};
    Extra extra = Extra::None;
};

// --- outfits and poses, in a few words each

Outfit dress(Color main, Color trim, Skirt skirt, bool longSleeves = false, int collar = 1) {
    Outfit o;
    o.main = main;
    o.trim = trim;
    o.skirt = skirt;
    o.longSleeves = longSleeves;
    o.collar = collar;
    o.shoes = main.darker(0.35);
    return o;
}
Outfit with(Outfit o, void (*change)(Outfit&)) {
    change(o);
    return o;
}

figure::Pose pose(figure::Arm left, figure::Arm right, bool points = false) {
    figure::Pose p;
    p.left = left;
    p.right = right;
    p.onPoints = points;
    return p;
}
const figure::Arm kHang = figure::Arm();
figure::Arm raised() { return arm(2.75, 0.95, false, 0.2); }
figure::Arm overhead() { return arm(3.36, 1.02, false, 0.7); }     // curved over her head
figure::Arm held() { return arm(1.75, 0.75, false, 0.35); }        // forearm up, a thing held high at her side
figure::Arm chest() { return arm(-0.55, 0.62, true, 0.1); }        // across before her chest
figure::Arm offer() { return arm(1.15, 0.95); }                    // out to the side, as if to a hand
figure::Arm hip() { return arm(-0.06, 0.55, false, 0.9); }         // fist on the hip, elbow out
figure::Arm low() { return arm(0.55, 0.95); }                      // a little out, something carried
figure::Arm wave() { return arm(2.35, 0.9, false, 0.3); }

Costume her(const Outfit& o, Hat hat, Color hatColour, const figure::Pose& p, Prop right, Prop left, int expression) {
    Costume k;
    k.outfit = o;
    k.hat = hat;
    k.hatColour = hatColour;
    k.pose = p;
    k.right = right;
    k.left = left;
    k.expression = expression;
    return k;
}
Costume hairStyle(Costume k, figure::HairStyle style) {
    k.hairStyle = static_cast<int>(style);
    return k;
}

const Color kNavy = Color::hex(0x2f3f6f);
const Color kPurple = Color::hex(0x6a3f8f);
const Color kDeepRed = Color::hex(0x8f2f3f);
const Color kIvory = Color::hex(0xfaf3e3);
const Color kBlack = Color::hex(0x2e2a36);
const Color kDenim = Color::hex(0x5a7fb0);
const Color kForest = Color::hex(0x3f6f4a);
const Color kGold = Color::hex(0xf2c14e);

// Ending k (from 1) in the order of the ending names.
const std::vector<Ending>& endingTable() {
    using figure::HairStyle;
    static const std::vector<Ending> table = {
        // 1 The Knight's Wife: a cornflower wedding gown and veil, her hand in Corwin's under the arch.
        {Place::Castle, Sky::Dusk, Motif::WeddingArch, Motif::None,
         her(dress(Color::hex(0x9fc0ea), white, Skirt::Gown, true, 1), Hat::FlowerVeil, white, pose(offer(), chest()), Prop::Bouquet, Prop::None, 4),
         kWidth * 0.62, {{5, kWidth * 0.3, pose(kHang, offer()), Prop::None, Prop::Sword}}},
        // 2 The Bard's Muse: singing in the tavern, a tambourine of flowers in her hair, Linus on the lute.
        {Place::Tavern, Sky::Night, Motif::MusicNotes, Motif::None,
         her(with(dress(Color::hex(0x3aa7a3), honey, Skirt::Aline, false, 3), [](Outfit& o) { o.pattern = Pattern::Dots; }), Hat::Wreath, coral,
             pose(raised(), hip()), Prop::None, Prop::None, 4),
         kWidth * 0.64, {{6, kWidth * 0.3, pose(chest(), arm(0.3, 0.7, true)), Prop::None, Prop::Lute, 4}}},
        // 3 Friends Forever: a summer frock and straw hat, waving on the hill beside Aopei La.
        {Place::Meadow, Sky::Day, Motif::Garden, Motif::None,
         her(with(dress(mint, white, Skirt::Bell, false, 2), [](Outfit& o) { o.pattern = Pattern::Hearts; }), Hat::StrawHat, coral,
             pose(offer(), wave()), Prop::None, Prop::None, 4),
         kWidth * 0.64, {{7, kWidth * 0.3, pose(raised(), offer()), Prop::None, Prop::None, 4}}},
        // 4 Queen of the Realm: crown, purple gown with an ermine train and a sceptre; the prince beside the throne.
        {Place::Castle, Sky::Day, Motif::Throne, Motif::Crowd,
         [] {
             Costume k = her(with(dress(kPurple, white, Skirt::Gown, true, 2), [](Outfit& o) { o.cape = kDeepRed; o.pattern = Pattern::Stars; }),
                             Hat::Crown, berry, pose(low(), held()), Prop::Sceptre, Prop::None, 1);
             k.train = white;
             return k;
         }(),
         kWidth * 0.58, {{4, kWidth * 0.22, pose(kHang, offer()), Prop::None, Prop::None}}},
        // 5 Royal Advisor: a navy robe, hair up, an unrolled decree at the council window.
        {Place::Castle, Sky::Day, Motif::Banners, Motif::None,
         hairStyle(her(dress(kNavy, kGold, Skirt::Robe, true, 2), Hat::Circlet, sky, pose(chest(), arm(0.75, 1.0, false, 0.1)), Prop::Pointer,
                       Prop::Scroll, 1),
                   HairStyle::Bun),
         kWidth * 0.4, {}, Extra::CouncilTable},
        // 6 The Prince's Bride: an ivory gown with a long train and a tiara, on the prince's arm under fireworks.
        {Place::Castle, Sky::Night, Motif::Fireworks, Motif::None,
         [] {
             Costume k = her(dress(kIvory, kGold, Skirt::Gown, true, 3), Hat::JewelTiara, kGold, pose(offer(), wave()), Prop::None, Prop::None, 4);
             k.train = kIvory;
             return k;
         }(),
         kWidth * 0.66, {{4, kWidth * 0.3, pose(kHang, offer()), Prop::None, Prop::None, 4}}},
        // 7 Grand Archmage: a starry robe and tall hat on the peak, the staff raised into the magic circle.
        {Place::Mountain, Sky::Night, Motif::MagicCircle, Motif::None,
         her(with(dress(Color::hex(0x3e4a8a), white, Skirt::Robe, true, 0), [](Outfit& o) { o.pattern = Pattern::Stars; o.cape = Color::hex(0x6f5fb0); }),
             Hat::StarHat, Color::hex(0x3e4a8a), pose(arm(2.2, 0.9), raised()), Prop::Staff, Prop::None, 1)},
        // 8 Court Magician: a top hat and red tailcoat at the festival, cards fanned and a dove out of nowhere.
        {Place::Festival, Sky::Night, Motif::None, Motif::Crowd,
         hairStyle(her(with(dress(kDeepRed, kGold, Skirt::Trousers, true, 3), [](Outfit& o) { o.legs = kBlack; o.shoes = kBlack; o.cape = kBlack; }),
                       Hat::TopHat, kDeepRed, pose(held(), arm(2.0, 0.9)), Prop::Dove, Prop::Cards, 4),
                   HairStyle::Ponytail)},
        // 9 Hero of Legend: armour and a red cloak, the bow held high over the cheering square.
        {Place::Square, Sky::Day, Motif::Banners, Motif::Crowd,
         hairStyle(her(with(dress(Color::hex(0x6a6f80), kGold, Skirt::Trousers, true, 0), [](Outfit& o) { o.armour = true; o.cape = berry; o.legs = ash; o.shoes = cocoa; }),
                       Hat::Circlet, berry, pose(arm(0.35, 0.9), raised()), Prop::Bow, Prop::None, 4),
                   HairStyle::Ponytail)},
        // 10 General of the Army: a braided uniform and plumed cap, pointing the troops on beside Corwin.
        {Place::GuardPost, Sky::Day, Motif::Soldiers, Motif::None,
         hairStyle(her(with(dress(kNavy, kGold, Skirt::Trousers, true, 2), [](Outfit& o) { o.legs = white; o.shoes = kBlack; o.cape = kDeepRed; }),
                       Hat::PlumedCap, kDeepRed, pose(hip(), arm(1.85, 1.0, false, 0.05)), Prop::Dagger, Prop::None, 1),
                   HairStyle::Bun),
         kWidth * 0.62, {{5, kWidth * 0.26, pose(kHang, kHang), Prop::Spear, Prop::None}}},
        // 11 Prima Ballerina: a white tutu on points, arms rounded over her head in the spotlight.
        {Place::Stage, Sky::Night, Motif::None, Motif::Spotlight,
         hairStyle(her(with(dress(Color::hex(0xfbe4ee), white, Skirt::Tutu, false, 0), [](Outfit& o) { o.legs = Color::hex(0xfbe4ee); o.shoes = rose; }),
                       Hat::Tiara, white, pose(overhead(), overhead(), true), Prop::None, Prop::None, 6),
                   HairStyle::Bun)},
        // 12 Great Painter: a paint-spotted smock and beret at her easel, palette and brush.
        {Place::Meadow, Sky::Dusk, Motif::Easel, Motif::None,
         her(with(dress(lilac, white, Skirt::Aline, true, 0), [](Outfit& o) { o.apron = true; o.pattern = Pattern::Dots; }),
             Hat::Beret, berry, pose(low(), held()), Prop::Brush, Prop::Palette, 1)},
        // 13 High Priestess: white and gold vestments, a mitre, both hands raised in blessing.
        {Place::Church, Sky::Day, Motif::Halo, Motif::None,
         her(with(dress(white, kGold, Skirt::Robe, true, 2), [](Outfit& o) { o.cape = kGold.lighter(0.2); o.pattern = Pattern::Stripes; }),
             Hat::Mitre, kGold, pose(arm(2.4, 0.85, false, 0.3), arm(2.4, 0.85, false, 0.3)), Prop::None, Prop::None, 1)},
        // 14 Royal Scholar: a black scholar's gown and cap among the books, reading aloud by candlelight.
        {Place::Library, Sky::Night, Motif::BookStacks, Motif::Candles,
         [] {
             Costume k = her(dress(kBlack, Color::hex(0xb03040), Skirt::Robe, true, 2), Hat::Mortarboard, kBlack, pose(chest(), chest()), Prop::None,
                             Prop::OpenBook, 1);
             k.faceWear = FaceWear::Glasses;
             return k;
         }()},
        // 15 Lady of the Court: a rose ball gown, a fan, the banners of the court behind her.
        {Place::Castle, Sky::Dusk, Motif::Banners, Motif::None,
         hairStyle(her(with(dress(rose, white, Skirt::Gown, false, 3), [](Outfit& o) { o.pattern = Pattern::Dots; }), Hat::Tiara, rose,
                       pose(low(), held()), Prop::Fan, Prop::None, 6),
                   HairStyle::Bun)},
        // 16 The Oracle: a hooded violet robe, her hands over the crystal that shows what comes.
        {Place::Fortune, Sky::Night, Motif::None, Motif::None,
         her(with(dress(Color::hex(0x5a3f8a), kGold, Skirt::Robe, true, 0), [](Outfit& o) { o.pattern = Pattern::Stars; }), Hat::Hood,
             Color::hex(0x4a2f7a), pose(arm(-0.25, 0.82, true, 0.35), arm(-0.25, 0.82, true, 0.35)), Prop::None, Prop::None, 0),
         kWidth * 0.5, {}, Extra::CrystalTable},
        // 17 Knight of the Crown: full armour, a blue cloak and the sword raised in the snow.
        {Place::Castle, Sky::Snow, Motif::Soldiers, Motif::None,
         her(with(dress(Color::hex(0x6a6f80), kGold, Skirt::Trousers, true, 0), [](Outfit& o) { o.armour = true; o.cape = Color::hex(0x3f5f9f); o.legs = ash; o.shoes = cocoa; }),
             Hat::PlumedHelmet, Color::hex(0x3f5f9f), pose(arm(0.45, 0.8, false, 0.3), held()), Prop::SwordUp, Prop::Shield, 1)},
        // 18 Famous Actress: a scarlet gown taking her bow, a mask raised and flowers at her feet.
        {Place::Stage, Sky::Night, Motif::None, Motif::Crowd,
         her(with(dress(Color::hex(0xc0304a), kGold, Skirt::Gown, false, 3), [](Outfit& o) { o.pattern = Pattern::Stars; }), Hat::Wreath,
             kDeepRed, pose(arm(1.6, 0.95), held()), Prop::Mask, Prop::Bouquet, 4),
         kWidth * 0.5, {}, Extra::Audience},
        // 19 Master Baker: a white apron and a baker's hat, a peel of fresh loaves from the oven.
        {Place::Bakery, Sky::Day, Motif::BreadShelf, Motif::None,
         hairStyle(her(with(dress(honey, white, Skirt::Aline, true, 0), [](Outfit& o) { o.apron = true; }), Hat::ChefHat, white,
                       pose(low(), arm(1.2, 0.8)), Prop::BreadPeel, Prop::None, 4),
                   HairStyle::Ponytail),
         kWidth * 0.42},
        // 20 Dressmaker: her own teal dress, a tape round her neck, scissors at the dress form.
        {Place::Tailor, Sky::Day, Motif::DressForm, Motif::None,
         [] {
             Costume k = her(with(dress(Color::hex(0x2f8f8a), cream, Skirt::Aline, false, 2), [](Outfit& o) { o.pattern = Pattern::Stripes; }),
                             Hat::None, berry, pose(low(), held()), Prop::Scissors, Prop::None, 1);
             k.tape = true;
             return hairStyle(k, figure::HairStyle::Bun);
         }(),
         kWidth * 0.6},
        // 21 Tavern Hostess: a laced bodice, apron and kerchief, foaming mugs held up to the room.
        {Place::Tavern, Sky::Dusk, Motif::None, Motif::Crowd,
         her(with(dress(Color::hex(0x7a4f3a), white, Skirt::Bell, false, 1), [](Outfit& o) { o.apron = true; o.sleeves = white; o.pattern = Pattern::Checks; }),
             Hat::Kerchief, coral, pose(held(), held()), Prop::Mugs, Prop::Mugs, 4)},
        // 22 Keeper of Books: spectacles and a cardigan, an armful of books among the children.
        {Place::Library, Sky::Day, Motif::None, Motif::Children,
         [] {
             Costume k = her(dress(Color::hex(0x8a9a5a), cream, Skirt::Aline, true, 1), Hat::None, berry, pose(chest(), chest()), Prop::None,
                             Prop::BookStack, 1);
             k.faceWear = FaceWear::Glasses;
             return hairStyle(k, figure::HairStyle::Bun);
         }()},
        // 23 Captain of the Guard: the guard's tabard and helmet, spear in hand, Matilda at her side.
        {Place::GuardPost, Sky::Night, Motif::Lanterns, Motif::None,
         hairStyle(her(with(dress(Color::hex(0x3f5f9f), kGold, Skirt::Trousers, true, 2), [](Outfit& o) { o.armour = true; o.legs = kNavy; o.shoes = cocoa; }),
                       Hat::Helmet, kGold, pose(hip(), arm(0.5, 0.8, false, 0.3)), Prop::Spear, Prop::None, 1),
                   HairStyle::Ponytail),
         kWidth * 0.64, {{8, kWidth * 0.28, pose(kHang, arm(0.3, 0.9)), Prop::Bow, Prop::None}}},
        // 24 Alchemist: a white coat and goggles, a bubbling flask held up to the light.
        {Place::Alchemy, Sky::Day, Motif::PotionShelf, Motif::None,
         hairStyle(her(with(dress(white, mint, Skirt::Robe, true, 2), [](Outfit& o) { o.sleeves = white; }), Hat::Goggles, mint,
                       pose(low(), held()), Prop::Flask, Prop::Book, 2),
                   HairStyle::Ponytail)},
        // 25 Farm Owner: denim, a straw hat and a basket of apples, the father with the pitchfork.
        {Place::Farm, Sky::Day, Motif::Fields, Motif::None,
         her(with(dress(kDenim, Color::hex(0xd05040), Skirt::Trousers, false, 0), [](Outfit& o) { o.sleeves = Color::hex(0xd05040); o.pattern = Pattern::None; o.legs = kDenim; o.shoes = cocoa; }),
             Hat::StrawHat, Color::hex(0xd05040), pose(offer(), low()), Prop::Basket, Prop::None, 4),
         kWidth * 0.64, {{1, kWidth * 0.28, pose(kHang, offer()), Prop::None, Prop::Pitchfork, 4}}},
        // 26 Wandering Sword: a travelling cloak and hood down, the sword on her shoulder, the road behind.
        {Place::Woodland, Sky::Dusk, Motif::Road, Motif::None,
         [] {
             Costume k = her(with(dress(Color::hex(0x5a4a3a), Color::hex(0xb03040), Skirt::Trousers, true, 0), [](Outfit& o) { o.cape = kForest; o.legs = Color::hex(0x4a3a2a); o.shoes = cocoa; }),
                             Hat::Bandana, Color::hex(0xb03040), pose(hip(), arm(2.0, 0.6, false, 0.4)), Prop::Sword, Prop::None, 1);
             k.belt = true;
             return hairStyle(k, figure::HairStyle::Ponytail);
         }()},
        // 27 Traveller: a pack, a wide hat and a walking staff on the mountain road, the map in hand.
        {Place::Mountain, Sky::Day, Motif::Road, Motif::None,
         [] {
             Costume k = her(with(dress(Color::hex(0xc07a3a), cream, Skirt::Aline, true, 0), [](Outfit& o) { o.legs = Color::hex(0x6a4a3a); o.shoes = cocoa; }),
                             Hat::WideHat, Color::hex(0x8a6a4a), pose(arm(0.5, 0.8), arm(0.4, 0.7, false, 0.3)), Prop::WalkingStaff, Prop::Map, 4);
             k.backpack = true;
             return hairStyle(k, figure::HairStyle::Ponytail);
         }(),
         kWidth * 0.44},
        // 28 Fortune Teller: a coin scarf and shawl in her booth in the alley, the cards fanned.
        {Place::Alley, Sky::Night, Motif::CrystalBall, Motif::Crates,
         her(with(dress(Color::hex(0xb04060), kGold, Skirt::Gown, true, 0), [](Outfit& o) { o.pattern = Pattern::Stripes; o.cape = Color::hex(0x3a2a5a); }),
             Hat::CoinScarf, Color::hex(0x5a2a7a), pose(low(), held()), Prop::Cards, Prop::None, 6),
         kWidth * 0.58},
        // 29 Village Nun: the habit and wimple, a candle held before her at evening prayer.
        {Place::Church, Sky::Dusk, Motif::Candles, Motif::None,
         her(dress(Color::hex(0x3a3440), white, Skirt::Robe, true, 2), Hat::Wimple, white, pose(chest(), chest()), Prop::None, Prop::Candle, 6)},
        // 30 School Teacher: a blouse and long skirt, glasses, the pointer at the chalkboard.
        {Place::Classroom, Sky::Day, Motif::None, Motif::Children,
         [] {
             Costume k = her(with(dress(Color::hex(0x6a7f9f), white, Skirt::Gown, false, 3), [](Outfit& o) { o.sleeves = white; }), Hat::None, berry,
                             pose(arm(0.3, 0.8, true), arm(2.1, 0.95, false, 0.1)), Prop::Pointer, Prop::Book, 4);
             k.faceWear = FaceWear::Glasses;
             return hairStyle(k, figure::HairStyle::Bun);
         }(),
         kWidth * 0.62},
        // 31 Good Wife: an apron over a homely dress, a warm pie brought to the table by the fire.
        {Place::Home, Sky::Night, Motif::Fireplace, Motif::None,
         her(with(dress(coral, white, Skirt::Bell, true, 1), [](Outfit& o) { o.apron = true; o.pattern = Pattern::Checks; }), Hat::Kerchief, sky,
             pose(arm(0.5, 0.9, false, 0.2), arm(1.3, 0.85, false, 0.2)), Prop::Pie, Prop::None, 4),
         kWidth * 0.4, {}, Extra::SupperTable},
        // 32 Phantom Thief: a black suit, mask and cape on the castle roof, the stolen jewel held up.
        {Place::Castle, Sky::Night, Motif::Rooftops, Motif::None,
         [] {
             Costume k = her(with(dress(kBlack, Color::hex(0x8f2f3f), Skirt::Trousers, true, 0), [](Outfit& o) { o.cape = Color::hex(0x8f2f3f); o.legs = kBlack; o.shoes = kBlack; }),
                             Hat::None, kBlack, pose(hip(), raised()), Prop::Jewel, Prop::None, 4);
             k.faceWear = FaceWear::Mask;
             return hairStyle(k, figure::HairStyle::Ponytail);
         }()},
        // 33 Street Tough: a patched jacket and bandana, fists on her hips among the crates of the back street.
        {Place::BackStreet, Sky::Dusk, Motif::None, Motif::Crates,
         hairStyle(her(with(dress(Color::hex(0x5a5a6a), Color::hex(0xd05040), Skirt::Trousers, true, 0), [](Outfit& o) { o.sleeves = Color::hex(0x3a3a4a); o.pattern = Pattern::Checks; o.legs = Color::hex(0x3a3a4a); o.shoes = cocoa; }),
                       Hat::Bandana, Color::hex(0xd05040), pose(hip(), hip()), Prop::None, Prop::None, 1),
                   HairStyle::Short)},
        // 34 Runaway with a Bard: a bundle on her shoulder and Linus's hand on the night road.
        {Place::Mountain, Sky::Night, Motif::Road, Motif::None,
         her(with(dress(Color::hex(0xd8a040), cream, Skirt::Aline, true, 1), [](Outfit& o) { o.cape = Color::hex(0x6a4a7a); }), Hat::Hood, Color::hex(0x6a4a7a),
             pose(offer(), arm(2.1, 0.6, false, 0.4)), Prop::Bundle, Prop::None, 4),
         kWidth * 0.64, {{6, kWidth * 0.3, pose(kHang, offer()), Prop::Lute, Prop::None, 4}}},
        // 35 An Ordinary Girl: an everyday dress and a basket of bread, home with the father.
        {Place::Home, Sky::Day, Motif::None, Motif::None,
         her(with(dress(sky, white, Skirt::Bell, false, 1), [](Outfit& o) { o.pattern = Pattern::Dots; }), Hat::None, berry, pose(offer(), low()), Prop::Basket,
             Prop::None, 4),
         kWidth * 0.64, {{1, kWidth * 0.28, pose(kHang, offer()), Prop::None, Prop::None, 4}}},
        // 36 The Witch's Heir: a witch's hat and black robe, stirring the cauldron among Mother Hollin's jars; Luna by her.
        {Place::Alchemy, Sky::Night, Motif::PotionShelf, Motif::None,
         her(with(dress(kBlack, Color::hex(0x6fbf5f), Skirt::Robe, true, 0), [](Outfit& o) { o.pattern = Pattern::Stars; o.cape = kPurple; }),
             Hat::WitchHat, Color::hex(0x6fbf5f), pose(arm(0.7, 0.9), arm(0.6, 0.95, true)), Prop::Ladle, Prop::None, 4),
         kWidth * 0.6, {{9, kWidth * 0.24, pose(kHang, arm(1.0, 0.9)), Prop::Wand, Prop::None, 6}}, Extra::Cauldron},
        // 37 Queen of the Night: a wine-red dress with a dark fur-trimmed cloak, a goblet raised over Skid Row.
        {Place::BackStreet, Sky::Night, Motif::Lanterns, Motif::Crates,
         her(with(dress(Color::hex(0x7a1f3a), kBlack, Skirt::Gown, false, 3), [](Outfit& o) { o.cape = kBlack; }), Hat::Crown, kBlack,
             pose(hip(), held()), Prop::Goblet, Prop::None, 1),
         kWidth * 0.5, {}, Extra::Moonbeam},
        // 38 Saint of the Realm: a plain pale robe, bread for the poor in her hands, doves over the crowd.
        {Place::Church, Sky::Day, Motif::Halo, Motif::Crowd,
         her(dress(Color::hex(0xdfe8f6), Color::hex(0x8fb0e0), Skirt::Robe, true, 1), Hat::Veil, white, pose(offer(), offer()), Prop::Loaf, Prop::Loaf, 1),
         kWidth * 0.5, {}, Extra::Doves},
        // 39 Dragon Slayer: battle armour, shield up and the sword raised over the fallen dragon.
        {Place::Mountain, Sky::Dusk, Motif::None, Motif::None,
         hairStyle(her(with(dress(Color::hex(0x8a8f9a), kGold, Skirt::Trousers, true, 0), [](Outfit& o) { o.armour = true; o.cape = Color::hex(0xd05a2a); o.legs = ash; o.shoes = cocoa; }),
                       Hat::None, kGold, pose(arm(1.2, 0.8, false, 0.3), raised()), Prop::SwordUp, Prop::Shield, 4),
                   HairStyle::Ponytail),
         kWidth * 0.64, {}, Extra::FallenDragon},
        // 40 Star of the Stage: a golden star-spangled gown, arms flung wide under fireworks and the spotlight.
        {Place::Stage, Sky::Night, Motif::Fireworks, Motif::Spotlight,
         her(with(dress(kGold, white, Skirt::Gown, false, 0), [](Outfit& o) { o.pattern = Pattern::Stars; o.shoes = kGold.darker(0.3); }), Hat::JewelTiara, kGold,
             pose(arm(2.1, 1.0, false, 0.05), arm(2.1, 1.0, false, 0.05)), Prop::None, Prop::None, 4)},
    };
    return table;
}

void cauldron(Canvas& c, double x, double groundY) {
    cairo_t* cr = c.cr();
    c.fillEllipse(x, groundY - 10, 130, 22, cocoa.withAlpha(0.3));
    for (int i = 0; i < 5; ++i) c.fillCircle(x - 60 + i * 30, groundY - 20, 16, coral.withAlpha(0.9));
    cairo_new_path(cr);
    cairo_move_to(cr, x - 120, groundY - 170);
    cairo_curve_to(cr, x - 130, groundY - 40, x - 70, groundY - 20, x, groundY - 20);
    cairo_curve_to(cr, x + 70, groundY - 20, x + 130, groundY - 40, x + 120, groundY - 170);
    cairo_close_path(cr);
    scene::fillAndStroke(c, kBlack, cocoa, 5);
    c.fillEllipse(x, groundY - 170, 122, 26, Color::hex(0x6fbf5f));
    c.strokeRoundedRect(x - 124, groundY - 182, 248, 24, 12, cocoa, 4);
    for (int i = 0; i < 5; ++i) c.strokeCircle(x - 60 + i * 30, groundY - 210 - (i % 2) * 40, 12 + i % 3 * 4, Color::hex(0x9fe08f), 4);
}

// A round table with a fringed cloth before her, the crystal glowing under her hands.
void crystalTable(Canvas& c, double x, double groundY) {
    cairo_t* cr = c.cr();
    double top = groundY - 250;
    c.fillCircle(x, top - 58, 100, Color::hex(0xb8a8ff).withAlpha(0.25));
    c.fillCircle(x, top - 52, 56, Color::hex(0xd8d0ff));
    c.strokeCircle(x, top - 52, 56, cocoa, 5);
    c.fillCircle(x - 18, top - 72, 14, white.withAlpha(0.8));
    scene::sparkles(c, 41, 7, x, top - 70, 140, white);
    c.fillRoundedRect(x - 46, top - 12, 92, 22, 8, kGold);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 200, top);
    cairo_line_to(cr, x + 200, top);
    cairo_line_to(cr, x + 230, groundY + 20);
    cairo_line_to(cr, x - 230, groundY + 20);
    cairo_close_path(cr);
    scene::fillAndStroke(c, Color::hex(0x3a2a5a), cocoa, 5);
    for (int i = 0; i < 12; ++i) {
        double px = x - 215 + i * 39;
        c.fillCircle(px, groundY + 20, 9, kGold);
    }
    for (int i = 0; i < 5; ++i) drawStar(c, x - 150 + i * 75, top + 120 + (i % 2) * 60, 14, kGold, kGold, 5);
}

// The great beast lies felled behind her: a long curled body, a folded wing, the head on the
// ground with its eyes shut, smoke curling from its nose.
void fallenDragon(Canvas& c, double groundY) {
    cairo_t* cr = c.cr();
    const Color hide = Color::hex(0x5f8f6a), belly = Color::hex(0xd8d09a);
    cairo_new_path(cr);
    cairo_move_to(cr, kWidth * 1.05, groundY - 120);
    cairo_curve_to(cr, kWidth * 0.8, groundY - 380, kWidth * 0.35, groundY - 420, kWidth * 0.25, groundY - 200);
    cairo_curve_to(cr, kWidth * 0.2, groundY - 90, kWidth * 0.1, groundY - 70, kWidth * 0.02, groundY - 60);
    scene::setLine(c, cocoa, 118);
    cairo_stroke_preserve(cr);
    scene::setLine(c, hide, 106);
    cairo_stroke_preserve(cr);
    scene::setLine(c, belly, 36);
    cairo_stroke(cr);
    for (int i = 0; i < 9; ++i) {
        double t = i / 9.0, x = kWidth * (1.0 - t * 0.72), y = groundY - 170 - std::sin(t * M_PI) * 230;
        drawPolygon(c, {{x - 16, y - 44}, {x, y - 82}, {x + 16, y - 44}}, Color::hex(0xe0b040), cocoa, 3);
    }
    // The folded wing.
    drawPolygon(c, {{kWidth * 0.55, groundY - 320}, {kWidth * 0.86, groundY - 560}, {kWidth * 0.8, groundY - 400}, {kWidth * 0.95, groundY - 430},
                    {kWidth * 0.84, groundY - 300}},
                hide.darker(0.2), cocoa, 4);
    // The head resting on the ground at the left.
    double hx = kWidth * 0.1, hy = groundY - 60;
    c.fillEllipse(hx, hy, 92, 58, hide);
    c.strokeCircle(hx, hy, 1, cocoa, 1);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_scale(cr, 92, 58);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    scene::setLine(c, cocoa, 5);
    cairo_stroke(cr);
    drawPolygon(c, {{hx + 20, hy - 50}, {hx + 70, hy - 120}, {hx + 52, hy - 40}}, belly, cocoa, 3);
    drawPolygon(c, {{hx - 10, hy - 52}, {hx + 20, hy - 118}, {hx + 20, hy - 50}}, belly, cocoa, 3);
    c.line(hx + 12, hy - 18, hx + 40, hy - 12, cocoa, 5);  // the shut eye
    c.fillCircle(hx - 58, hy + 4, 7, cocoa);
    for (int i = 0; i < 3; ++i) c.strokeCircle(hx - 96 - i * 14, hy - 20 - i * 26, 10 + i * 4, ash.withAlpha(0.7), 4);
}

// The family's supper table: a steaming pot, bread and two bowls waiting for the pie.
void supperTable(Canvas& c, double x, double groundY) {
    c.fillRoundedRect(x - 150, groundY - 210, 22, 210, 6, caramel.darker(0.3));
    c.fillRoundedRect(x + 128, groundY - 210, 22, 210, 6, caramel.darker(0.3));
    c.fillRoundedRect(x - 175, groundY - 232, 350, 34, 12, caramel);
    c.strokeRoundedRect(x - 175, groundY - 232, 350, 34, 12, cocoa, 4);
    c.fillRoundedRect(x - 170, groundY - 226, 340, 70, 10, white.withAlpha(0.85));
    c.fillRoundedRect(x - 20, groundY - 320, 110, 88, 30, ash.darker(0.2));
    c.strokeRoundedRect(x - 20, groundY - 320, 110, 88, 30, cocoa, 4);
    c.fillRoundedRect(x - 30, groundY - 326, 130, 18, 8, ash);
    for (int i = 0; i < 3; ++i) c.strokeCircle(x + 10 + i * 25, groundY - 360 - (i % 2) * 24, 10, white.withAlpha(0.8), 4);
    for (int i = 0; i < 2; ++i) {
        double bx = x - 130 + i * 250;
        c.fillEllipse(bx, groundY - 246, 36, 16, white);
        c.fillEllipse(bx, groundY - 252, 30, 8, honey.darker(0.1));
    }
    c.fillEllipse(x - 75, groundY - 252, 40, 20, caramel);
    c.line(x - 95, groundY - 262, x - 55, groundY - 262, caramel.darker(0.3), 3);
}

// The council table: an unrolled map of the realm held flat by an inkpot, a quill standing in it.
void councilTable(Canvas& c, double x, double groundY) {
    c.fillRoundedRect(x - 120, groundY - 250, 24, 250, 6, Color::hex(0x7a4a2a));
    c.fillRoundedRect(x + 96, groundY - 250, 24, 250, 6, Color::hex(0x7a4a2a));
    c.fillRoundedRect(x - 140, groundY - 272, 280, 30, 8, Color::hex(0x9a5a3a));
    c.strokeRoundedRect(x - 140, groundY - 272, 280, 30, 8, cocoa, 4);
    c.fillRoundedRect(x - 150, groundY - 242, 300, 60, 4, Color::hex(0x3f5f9f));
    for (int i = 0; i < 5; ++i) c.fillRoundedRect(x - 150 + i * 60, groundY - 186, 60, 18, 4, i % 2 ? kGold : Color::hex(0x3f5f9f));
    c.fillRoundedRect(x - 110, groundY - 300, 200, 34, 6, paper);
    c.strokeRoundedRect(x - 110, groundY - 300, 200, 34, 6, cocoa, 3);
    c.line(x - 90, groundY - 284, x - 30, groundY - 292, leaf.darker(0.2), 4);
    c.line(x - 30, groundY - 292, x + 20, groundY - 280, sky.darker(0.2), 4);
    drawCross(c, x + 30, groundY - 284, 8, berry, 4);
    c.fillRoundedRect(x + 60, groundY - 320, 26, 24, 6, Color::hex(0x2a2a3a));
    c.line(x + 73, groundY - 318, x + 100, groundY - 390, white, 6);
    c.line(x + 80, groundY - 335, x + 105, groundY - 380, ash, 3);
}

void audience(Canvas& c, double groundY) {
    for (int i = 0; i < 7; ++i) {
        double x = 40 + i * 95, y = groundY + 95 - (i % 2) * 10;
        c.fillCircle(x, y - 40, 34, Color::hex(0x2a2030));
        c.fillEllipse(x, y + 20, 52, 40, Color::hex(0x2a2030));
    }
    for (int i = 0; i < 4; ++i) scene::heldItem(c, 4, 150 + i * 110, groundY - 6 + (i % 2) * 8, 22);
}

void doves(Canvas& c) {
    for (int i = 0; i < 5; ++i) {
        double x = 90 + i * 115, y = 330 + (i % 2) * 70;
        c.fillEllipse(x, y, 26, 14, white);
        for (int s = -1; s <= 1; s += 2) c.line(x, y - 4, x + s * 34, y - 26, white, 10);
        c.fillCircle(x + 22, y - 6, 9, white);
    }
}

void moonbeam(Canvas& c) { c.fillEllipse(kWidth * 0.5, kGround - 10, 220, 40, honey.withAlpha(0.25)); }

}  // namespace

int endingCount() { return static_cast<int>(endingTable().size()); }

void drawEnding(Canvas& c, const PictureContext& data, int index, bool figureAlone) {
    const Ending& e = endingTable()[static_cast<size_t>(index) % endingTable().size()];
    if (figureAlone) {
        // Her figure alone, always at the same place and size, so that pictures compare costume
        // and pose and nothing else.
        c.clear(white);
        costume::drawFigure(c, data, e.her, kWidth * 0.5, kHeight - 40, kHeight * 0.78);
        return;
    }
    const uint32_t seed = static_cast<uint32_t>(index * 977 + 13);
    scene::paintPlace(c, e.place, e.sky);
    scene::paintBackMotif(c, e.back, kGround, seed);
    if (e.extra == Extra::Doves) doves(c);
    if (e.extra == Extra::Moonbeam) moonbeam(c);
    if (e.extra == Extra::FallenDragon) fallenDragon(c, kGround);
    for (const Companion& who : e.company) {
        Costume k = costume::asThemselves(who.character);
        k.pose = who.pose;
        k.right = who.right;
        k.left = who.left;
        k.expression = who.expression;
        bool man = who.character == 1 || who.character == 4 || who.character == 5 || who.character == 6;
        costume::drawFigure(c, data, k, who.x, kGround, man ? kHerHeight * 1.02 : kHerHeight * 0.94);
    }
    costume::drawFigure(c, data, e.her, e.x, kGround, kHerHeight);
    if (e.extra == Extra::Cauldron) cauldron(c, e.x + 20, kGround + 40);
    if (e.extra == Extra::Audience) audience(c, kGround);
    if (e.extra == Extra::CrystalTable) crystalTable(c, e.x, kGround);
    if (e.extra == Extra::SupperTable) supperTable(c, kWidth * 0.76, kGround + 20);
    if (e.extra == Extra::CouncilTable) councilTable(c, kWidth * 0.78, kGround + 10);
    scene::paintFrontMotif(c, e.front, kGround, seed);
}

double figureTop() { return kGround - kHerHeight; }

}  // namespace endings
}  // namespace pic
