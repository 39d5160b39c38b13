// The layered character figure; reads "emotePosition.plist", the clothes lists and
// "headdress/HeadDress.plist", and the player's nowDressingDict for the daughter.
// Depends on Player, KivStatic and the engine's sprite, frame and texture caches, actions and plists.
#include "PlayerSprite.h"

#include <cstdio>
#include <cstdlib>

#include "KivStatic.h"
#include "Player.h"
#include "eng/Actions.h"
#include "eng/Animation.h"
#include "eng/Dictionary.h"
#include "eng/Log.h"
#include "eng/PropertyList.h"
#include "eng/SpriteFrameCache.h"
#include "eng/TextFormat.h"
#include "eng/TextureCache.h"

namespace {

// Builds a character figure from layers: a body or clothes picture on the sprite itself, with
// face, hair and head-dress as children ordered by depth. Initialisation settles character, age
// group and colours first, because every frame and picture name is made from them. Only the
// daughter is dressed from the player's nowDressingDict and gets coloured faces; other characters
// keep the plain frames of their list. The clothing setters can be called again on a living
// figure, as hair and head-dress remove their old sprites before adding new ones.
constexpr int kFaceDepth = 2;
constexpr int kHairFrontDepth = 1;
constexpr int kHairBackDepth = -1;
constexpr int kHeadDressDepth = 2;
constexpr int kClothesWidth = 280;   // grid units
constexpr int kClothesHeight = 448;  // grid units
constexpr double kBlinkFrame = 0.1;  // seconds per frame
constexpr unsigned kBlinkTimes = 2;
constexpr double kBlinkPause = 2.0;  // seconds before and after each blink

// All four numbers are always passed; a format with fewer placeholders leaves the trailing ones
// unused.
std::string formatName(const char* format, int a, int b = 0, int c = 0, int d = 0) {
    return eng::format(format, a, b, c, d);
}

// The engine's point text "{x, y}"; false when the text is not of that form.
bool parsePointText(const std::string& text, float& x, float& y) {
    // Walks the text once: "{140, 300}" gives x = 140 and y = 300, while "{140}" fails at the
    // missing comma. On failure x and y may already be changed, so the caller must not use them.
    const char* p = text.c_str();
    while (*p == ' ') ++p;
    if (*p != '{') return false;
    char* end = nullptr;
    x = std::strtof(p + 1, &end);
    if (end == p + 1) return false;
    p = end;
    while (*p == ' ') ++p;
    if (*p != ',') return false;
    const char* yStart = p + 1;
    y = std::strtof(yStart, &end);
    if (end == yStart) return false;
    p = end;
    while (*p == ' ') ++p;
    return *p == '}';
}

// Looks the position up by character, then age group, both as text keys. A missing or malformed
// entry is logged and yields the zero position, so the figure is still built.
eng::Vec2 facePositionOf(int character, int age) {
    eng::Dictionary positions = eng::PropertyList::readDictionary("emotePosition.plist");
    const eng::Value& ofAge =
        positions.get(std::to_string(character)).asDictionary().get(std::to_string(age));
    float x = 0, y = 0;
    if (!ofAge.isString() || !parsePointText(ofAge.asString(), x, y)) {
        eng::logWarningf("emotePosition.plist: no face position for character %d age group %d", character,
                  age);
        return {};
    }
    // Fractions are dropped before the conversion from grid units: 12.7 becomes 12.
    return KivStatic::sprs(static_cast<int>(x), static_cast<int>(y));
}

}  // namespace

// ------------------------------------------------------------------------------- names

std::string PlayerSprite::framesListName(int character, int age) {
    return formatName("character_%i_%i.plist", character, age);
}

std::string PlayerSprite::bodyFrameName(int character, int age) {
    return formatName("character_%i_%i.png", character, age);
}

std::string PlayerSprite::faceFrameName(int character, int age, int emote) {
    return formatName("emote_%i_%i_%i.png", character, age, emote);
}

std::string PlayerSprite::colouredFaceName(int character, int age, int emote, int eyeColor) {
    return formatName("emote_%i_%i_%i_%i.png", character, age, emote, eyeColor);
}

std::string PlayerSprite::clothesPictureName(int dress) { return formatName("cloth/cloth_%i.png", dress); }

// Tells which expressions exist as a separate picture per eye colour. Age group 1 has them for 1,
// 3 and 5; the other groups for everything except 0 and 4.
bool PlayerSprite::hasColouredFace(int age, int emote) {
    if (age == 1) return emote == 1 || emote == 3 || emote == 5;
    return emote != 0 && emote != 4;
}

// ------------------------------------------------------------------------------- building

eng::RefPtr<PlayerSprite> PlayerSprite::newWithIDAgeEmoteNictation(int character, int age, int emote,
                                                                   bool blink) {
    auto figure = eng::make<PlayerSprite>();
    figure->initWithIDAgeEmoteNictation(character, age, emote, blink);
    return figure;
}

// Removes the list named by character_ and age_, so neither may change after initialisation. The
// frames are shared, which is why setEmote adds them again before use.
PlayerSprite::~PlayerSprite() {
    if (framesAdded_) eng::SpriteFrameCache::instance().removeFramesFromFile(framesListName(character_, age_));
}

bool PlayerSprite::initWithIDAgeEmoteNictation(int character, int age, int emote, bool blink) {
    character_ = character;
    // Age 0 asks for the player's current age group; without a player it stays 0.
    age_ = (age == 0 && player) ? player->getAgeGroup() : age;
    emote_ = emote;
    if (player) {
        eyeColor_ = player->nowDressingDict.get("eyeColor").asInt();
        hairColor_ = player->nowDressingDict.get("hairColor").asInt();
    }

    eng::SpriteFrameCache::instance().addFramesFromFile(framesListName(character_, age_));
    framesAdded_ = true;
    facePosition_ = facePositionOf(character_, age_);
    setFrameName(bodyFrameName(character_, age_));

    // Emote 0 means a bare body: no face, clothes, hair or blinking, even for the daughter.
    if (emote_ == 0) return true;
    addFace();
    if (character_ == kDaughter) {
        dressUp();
        // addFace always starts with the plain frame; this second step swaps in the eye-coloured
        // picture where one exists.
        setEmote(emote_);
    }
    if (blink) startBlinking();
    return true;
}

void PlayerSprite::addFace() {
    face_ = eng::Sprite::createWithFrameName(faceFrameName(character_, age_, emote_));
    face_->setPosition(facePosition_);
    addChild(face_, kFaceDepth);
}

// Shows the emote 0 face, then the coloured emote 1 picture, twice over at 0.1 seconds a frame.
// The pauses at both ends add up across repeats, so blinks lie 4 seconds apart.
void PlayerSprite::startBlinking() {
    if (!face_) return;
    auto animation = eng::Animation::create({}, kBlinkFrame, kBlinkTimes);
    animation->addFrameName(faceFrameName(character_, age_, 0));  // logs when missing
    std::string open = colouredFaceName(character_, age_, 1, eyeColor_);
    if (eng::RefPtr<eng::Texture> picture = eng::TextureCache::instance().get(open)) {
        animation->addFrame(eng::SpriteFrame::create(
            picture, eng::Rect(0, 0, picture->size().width, picture->size().height), open));
    }
    if (animation->frames().empty()) return;
    auto blinking = eng::RepeatForever::create(eng::Sequence::create(
        {eng::Delay::create(kBlinkPause), eng::Animate::create(animation), eng::Delay::create(kBlinkPause)}));
    blinking->setTag(kBlinkTag);
    face_->runAction(blinking);
}

// ------------------------------------------------------------------------------- expression

bool PlayerSprite::usesColouredFace(int emote) const {
    return character_ == kDaughter && hasColouredFace(age_, emote);
}

// Changes the existing face in place, or creates one if the figure was built without it.
void PlayerSprite::setEmote(int emote) {
    emote_ = emote;
    // Another figure of the same character may have dropped the shared frames when it went.
    eng::SpriteFrameCache::instance().addFramesFromFile(framesListName(character_, age_));
    if (face_) {
        if (usesColouredFace(emote_)) {
            // Coloured faces are picture files of their own; plain ones are frames of the
            // character's list.
            face_->setPicture(colouredFaceName(character_, age_, emote_, eyeColor_));
        } else {
            face_->setFrameName(faceFrameName(character_, age_, emote_));
        }
        return;
    }
    if (emote_ != 0) addFace();
}

// ------------------------------------------------------------------------------- clothing

void PlayerSprite::dressUp() {
    if (character_ != kDaughter || !player) return;
    std::string worn = player->nowDressingDict.get("nowDressing").asString();

    std::string group = formatName("clothes_%i", age_);
    eng::Dictionary fitting =
        eng::PropertyList::readDictionary("Clothes.plist").get(group).asDictionary();
    // Both lists count as fitting for this age group, so outfits from either pass the check below.
    eng::Dictionary outfits = eng::PropertyList::readDictionary("Clothes_out.plist");
    for (const auto& entry : outfits.get(group).asDictionary()) fitting.set(entry.first, entry.second);

    // Clothes not listed for this age group are taken off in the player's own dictionary, not just
    // on this figure, so the change is saved with the player.
    if (!fitting.contains(worn)) {
        player->nowDressingDict.set("nowDressing", "0");
        worn = "0";
    }
    int dress = eng::Value(worn).asInt();
    setDress(dress);
    setHair();
    setHeadDress(dress);
}

// Dress 0 leaves the current picture untouched; on a new figure that is the body frame.
void PlayerSprite::setDress(int dress) {
    if (character_ != kDaughter || dress == 0) return;
    std::string name = clothesPictureName(dress);
    // A missing picture keeps the body frame: better the default dress than no figure at all.
    if (!eng::TextureCache::instance().get(name)) return;
    dress_ = dress;
    float r = static_cast<float>(KivStatic::r());
    // The grid size is scaled to picture pixels: with a factor of 2 the rectangle is 560 by 896.
    setPicture(name, eng::Rect(0, 0, kClothesWidth * r, kClothesHeight * r));
}

void PlayerSprite::setHair() {
    if (character_ != kDaughter) return;
    // The old pieces go first, or repeated calls would stack hair on the figure.
    if (hairFront_) removeChild(hairFront_.get());
    if (hairBack_) removeChild(hairBack_.get());
    hairFront_ = nullptr;
    hairBack_ = nullptr;

    const char* front = nullptr;
    const char* back = nullptr;
    eng::Vec2 frontAt, backAt;
    int frontDepth = kHairFrontDepth;
    switch (age_) {
    case 1:
        // Age group 1 has a single piece, at depth 0 instead of 1, and nothing behind the body.
        front = "hair_1S_A_%i.png";
        frontAt = KivStatic::sprs(142, 315);
        frontDepth = 0;
        break;
    case 2:
        back = "hair_1M_B_%i.png";
        backAt = KivStatic::sprs(85, 275);
        front = "hair_1M_A_%i.png";
        frontAt = KivStatic::sprs(160, 280);
        break;
    case 3:
        back = "hair_1L_B_%i.png";
        backAt = KivStatic::sprs(133, 275);
        front = "hair_1L_A_%i.png";
        frontAt = KivStatic::sprs(128, 338);
        break;
    default:
        eng::logWarningf("PlayerSprite: no hair for age group %d", age_);
        return;
    }
    if (back) {
        // The format gets the colour number: back hair of age group 2 in colour 3 is
        // "hair_1M_B_3.png".
        hairBack_ = eng::Sprite::create(formatName(back, hairColor_));
        hairBack_->setPosition(backAt);
        addChild(hairBack_, kHairBackDepth);
    }
    hairFront_ = eng::Sprite::create(formatName(front, hairColor_));
    hairFront_->setPosition(frontAt);
    addChild(hairFront_, frontDepth);
}

// The old head-dress is removed before the checks, so changing to clothes without one leaves the
// head bare.
void PlayerSprite::setHeadDress(int dress) {
    if (headDress_) removeChild(headDress_.get());
    headDress_ = nullptr;

    std::string number = std::to_string(dress);
    bool listed = false;
    // Only dress numbers in this list have a head-dress picture to load.
    for (const eng::Value& entry : eng::PropertyList::readArray("headdress/HeadDress.plist")) {
        if (entry.asString() == number) listed = true;
    }
    if (!listed) return;
    // The height follows the age group; 0 marks a group with no known place, which is logged and
    // gets no head-dress.
    int y = age_ == 1 ? 340 : age_ == 2 ? 380 : age_ == 3 ? 390 : 0;
    if (y == 0) {
        eng::logWarningf("PlayerSprite: no head-dress place for age group %d", age_);
        return;
    }
    headDress_ = eng::Sprite::create(formatName("headdress/headdress_%i.png", dress));
    headDress_->setPosition(KivStatic::sprs(124, y));
    addChild(headDress_, kHeadDressDepth);
}
