// A story character drawn as a layered figure: body by character and age group, an expression
// overlay, and for the daughter her clothes, hair and head-dress; it can blink.
// Depends on GameObject, Player, KivStatic and the engine's sprites, frame caches, actions and plists.
#pragma once

#include <string>

#include "GameObject.h"
#include "eng/Geometry.h"
#include "eng/Ref.h"
#include "eng/Sprite.h"

class PlayerSprite : public eng::Sprite, public GameObject {
public:
    static constexpr int kDaughter = 2;  // character number of the daughter
    static constexpr int kBlinkTag = 0x626c;  // the face overlay's blinking action

    // age 0 means the daughter's current age group. Expression 0 gives the bare body picture.
    static eng::RefPtr<PlayerSprite> newWithIDAgeEmoteNictation(int character, int age, int emote,
                                                                bool blink);

    PlayerSprite() = default;
    ~PlayerSprite() override;

    bool initWithIDAgeEmoteNictation(int character, int age, int emote, bool blink);

    // Shows another expression on the face overlay, creating the overlay when there is none.
    void setEmote(int emote);
    // The daughter's clothing layers, from the player's nowDressingDict.
    void dressUp();
    void setDress(int dress);
    void setHair();
    void setHeadDress(int dress);

    int getCharacter() const { return character_; }
    int getAge() const { return age_; }
    int getEmote() const { return emote_; }
    int getDress() const { return dress_; }
    int getEyeColor() const { return eyeColor_; }
    int getHairColor() const { return hairColor_; }
    eng::Sprite* getFace() const { return face_.get(); }
    eng::Vec2 getFacePosition() const { return facePosition_; }
    eng::Sprite* getHairFront() const { return hairFront_.get(); }
    eng::Sprite* getHairBack() const { return hairBack_.get(); }
    eng::Sprite* getHeadDress() const { return headDress_.get(); }

    // Asset names, all numbers in decimal.
    static std::string framesListName(int character, int age);           // character_c_a.plist
    static std::string bodyFrameName(int character, int age);            // character_c_a.png
    static std::string faceFrameName(int character, int age, int emote);  // emote_c_a_e.png
    static std::string colouredFaceName(int character, int age, int emote, int eyeColor);
    static std::string clothesPictureName(int dress);                     // cloth/cloth_d.png
    // Whether the daughter's expression has a separate open-eyed picture in her eye colour.
    static bool hasColouredFace(int age, int emote);

private:
    void addFace();
    void startBlinking();
    bool usesColouredFace(int emote) const;

    bool framesAdded_ = false;  // the character's frames list was asked for
    int character_ = 0;
    int age_ = 0;        // age group 1..3 of the pictures
    int emote_ = 0;
    int dress_ = 0;      // clothes drawn, 0 the default dress
    int eyeColor_ = 0;
    int hairColor_ = 0;
    eng::RefPtr<eng::Sprite> face_;
    eng::Vec2 facePosition_;  // design points inside the body picture
    eng::RefPtr<eng::Sprite> hairFront_;
    eng::RefPtr<eng::Sprite> hairBack_;
    eng::RefPtr<eng::Sprite> headDress_;
};
