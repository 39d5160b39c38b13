// The status screen: a read-only page of the daughter's name, portrait, age, birthday and blood
// type, her thirteen attributes as digits and bars and her six relationships as hearts. Opening
// it fulfils task 1. Depends on BOLayer, GameObject, Player, KivStatic, TipsLayer and the engine.
#pragma once

#include <string>
#include <vector>

#include "BOLayer.h"
#include "GameObject.h"
#include "eng/Menu.h"
#include "eng/MenuItem.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"

class StateLayer : public BOLayer, private GameObject {
public:
    static constexpr int kAttributeCap = 999;

    struct AttributeRow {
        const char* key;
        const char* digits;  // digit strip picture
    };
    // The attribute rows in display order (row i = index + 1).
    static const std::vector<AttributeRow>& attributeRows();
    // The relationship slots in display order (slot j = index + 1).
    static const std::vector<std::string>& relationshipSlots();
    // The pictures of the hearts a relationship value shows: n = ceil(v / 2) hearts, the last a
    // half heart when v is odd; none for 0 or less.
    static std::vector<std::string> heartPictures(int value);
    static std::string bloodPicture(const std::string& bloodType);
    // The distance between two hearts of a slot, in points: 14 grid units while the slot holds
    // them side by side (up to five), closer beyond.
    static float heartStep(size_t hearts);
    static constexpr int kHeartStep = 14;          // grid units
    static constexpr size_t kHeartsAtFullStep = 5;  // hearts in one row; more start a row above
    static constexpr float kHeartRowStep = 24;      // points between rows of hearts
    static constexpr int kFirstRowY = 352;          // grid y of the first attribute row of both columns
    static constexpr int kRowStep = 18;             // grid units between attribute rows
    static constexpr float kBarFull = 500;          // the value that fills an attribute's bar
    static constexpr float kSmallestBar = 0.08f;    // of the bar, for any value above 0
    static constexpr float kFaceScale = 0.26f;      // of a speech-bubble portrait, on a friend's card
    // How much of its bar a value fills.
    static float barFraction(int value);
    // The portrait of the friend in a relationship slot ("girl1Feel" ...) at her age group.
    static std::string facePicture(const std::string& slot, int ageGroup);

    static eng::RefPtr<eng::Scene> scene();
    static eng::RefPtr<StateLayer> create();

    bool init();
    void onClose(eng::MenuItem* sender);
    void onBackKey() override;

    eng::Sprite* panel() const { return panel_.get(); }

private:
    void addIdentity();
    void addAttributes();
    void addRelationships();

    eng::RefPtr<eng::Sprite> panel_;
    eng::RefPtr<eng::Menu> closeMenu_;
};
