// The festival screen: the spring festival's contests (dance, shooting, magic) ranked against the
// named rivals by two attributes each, and the national day's celebrations. It plays the opening,
// offers the choices, runs the contest animation and ranking, plays the result and any follow-up
// story event once, saves and ends on the home screen.
// Depends on BOLayer, GameObject, GameManager, Player, EventLayer, MenuItemSpriteScale, TipsLayer,
// SceneRegistry and the engine's sprites, menus, labels, actions and frame animations.
#pragma once

#include <string>
#include <vector>

#include "BOLayer.h"
#include "GameObject.h"
#include "eng/Action.h"
#include "eng/MenuItem.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/TextLabel.h"

class FestivalLayer : public BOLayer, public GameObject {
public:
    static constexpr int kSpringMenuTag = 3;
    static constexpr int kNationalMenuTag = 4;
    static constexpr int kEventDepth = 10;

    // What a contest compares and which events and rival belong to it.
    struct Contest {
        int tag;                // 1 dance, 2 shooting, 3 magic
        const char* attributeA;
        const char* attributeB;
        const char* champion;
        int animation;
        int frames;
        int music;
        int winEvent;
        int needs;              // the story event that makes the follow-ups and first entry due
        int winFollowUp;
        int otherFollowUp;
        int firstEntry;
    };
    // Null for a tag other than 1..3.
    static const Contest* contest(int tag);
    // The eight rivals of every contest, index 0..7.
    static const std::vector<std::string>& rivals();

    // The podium and the result event of a contest for the daughter's attributes; random rivals
    // come from the game's random generator.
    struct Ranking {
        std::string first, second, third;
        int resultEvent = 0;
    };
    static Ranking rank(const Contest& contest, int a, int b, const std::string& daughter);

    static eng::RefPtr<eng::Scene> scene();

    FestivalLayer();
    bool init();

    void onEventFin(eng::Layer* eventLayer) override;
    void springHoliday(eng::MenuItem* sender);
    void nationalHoliday(eng::MenuItem* sender);

    void danceCallFo1();
    void shootCallFo1();
    void magicCallFo1();
    void danceCallFo2();
    void shootCallFo2();
    void magicCallFo2();

    void createWinScene(const std::string& first, const std::string& second, const std::string& third);
    static eng::RefPtr<eng::Action> createAnimationWithAnimationNum(int animationNumber);

    void onEnter() override;

    // Enter this contest (1..3) as soon as the spring festival's choices show: for looking at the
    // contest from the command line without a finger.
    void enterContestOnChoices(int tag) { contestOnChoices_ = tag; }

    int selectedContest() const { return selectedContest_; }
    eng::Sprite* winScene() const { return winScene_.get(); }
    eng::Sprite* contestPicture() const { return contestPicture_.get(); }
    eng::Sprite* animationSprite() const { return animationSprite_.get(); }
    const Ranking& lastRanking() const { return ranking_; }
    // The words under the podium that say where she placed (null before the ranking).
    eng::TextLabel* placeWords() const { return placeWords_.get(); }
    // The small portrait picture of a contestant by name; empty for a name nobody has.
    std::string contestantPicture(const std::string& who) const;

private:
    void switchMusic(int music);
    void startEvent(int eventID);
    void startContest();
    void contestMusic(int tag);
    void showRanking(int tag);
    bool due(int eventID, int needs) const;
    bool seen(int eventID) const;
    void record(int eventID);
    // Plays the follow-up as its own screen when it is due, else saves and goes home.
    void followUpOrHome(int followUp, int needs);
    void saveAndGoHome();

    eng::RefPtr<eng::Sprite> background_;
    eng::RefPtr<eng::Sprite> contestPicture_;
    eng::RefPtr<eng::Sprite> animationSprite_;
    eng::RefPtr<eng::Sprite> winScene_;
    int selectedContest_ = 0;
    int contestOnChoices_ = 0;
    Ranking ranking_;
    eng::RefPtr<eng::TextLabel> placeWords_;  // a child of winScene_
};
