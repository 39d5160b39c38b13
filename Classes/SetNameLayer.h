// The first new-game screen: the daughter's name (typed into inputText, shown every frame with
// the 15-byte limit) and her blood type, whose starting attributes "next" applies.
// Depends on BOLayer, GameObject, GameManager, Player, NameEntry, SetupFrame, SetBirthLayer.
#pragma once

#include <string>

#include "BOLayer.h"
#include "GameObject.h"
#include "NameEntry.h"
#include "eng/Menu.h"
#include "eng/MenuItemSprite.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/TextLabel.h"

class SetNameLayer : public BOLayer, private GameObject {
public:
    static constexpr const char* kDefaultName = "Emma";

    static eng::RefPtr<eng::Scene> scene();
    SetNameLayer();

    // The blood type of a button tag 1..4 ("A", "B", "O", "AB"); "" for any other tag.
    static std::string bloodTypeOfTag(int tag);

    void onNameField();
    // Opens the field and types `text` into it, as a keyboard would.
    void typeIntoField(const std::string& text);
    void onBloodType(int tag);
    void onNext();

    eng::TextLabel* nameLabel() const { return nameLabel_.get(); }
    NameEntry* entry() const { return entry_.get(); }

    void update(float dt) override;
    void onEnter() override;

private:
    void buildBloodButtons(int selectedTag);

    eng::RefPtr<eng::Sprite> panel_;
    eng::RefPtr<eng::Menu> menu_;       // close, next and the name field
    eng::RefPtr<eng::Menu> bloodMenu_;  // the four blood-type buttons
    eng::RefPtr<eng::MenuItemSprite> field_;
    eng::RefPtr<eng::TextLabel> nameLabel_;
    eng::RefPtr<NameEntry> entry_;
};
