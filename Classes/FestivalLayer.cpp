// FestivalLayer: the openings, the choice menus, the contest animation, the ranking with its
// thresholds (strictly above 600, 500 and 400 on both attributes), the result and follow-up events,
// and the way home. Depends on EventLayer, GameManager, Player, KivStatic, MenuItemSpriteScale,
// TipsLayer, SceneRegistry and the engine.
//
// Sections: contests and ranking rules; building; choices; contest; after an event.
#include "FestivalLayer.h"

#include <algorithm>
#include <cstdio>

#include "EventLayer.h"
#include "GameManager.h"
#include "KivStatic.h"
#include "MenuItemSpriteScale.h"
#include "Player.h"
#include "SceneRegistry.h"
#include "Strings.h"
#include "TipsLayer.h"
#include "eng/Actions.h"
#include "eng/Animation.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Menu.h"
#include "eng/Random.h"
#include "eng/SpriteFrameCache.h"
#include "eng/TextFormat.h"
#include "eng/TextLabel.h"
#include "eng/TextureCache.h"

namespace {

// Event ids double as states here: init or a choice starts one of these events, and onEventFin
// switches on the id of the finished event to decide what comes next. An id started here without a
// case there falls to the default, which does nothing.
constexpr int kSpringOpening = 61901;
constexpr int kNationalOpening = 61801;
constexpr int kNationalNotJoining = 61802;
constexpr int kNationalNothingDue = 61803;
constexpr int kSpringNotJoining = 61909;
constexpr int kContestIntroduction = 2025;
constexpr int kSecondPlace = 61906;
constexpr int kThirdPlace = 61907;
constexpr int kNoPlace = 61908;
constexpr int kSpringMusic = 11;
constexpr int kNationalMusic = 26;
// With 12 frames and two runs the contest animation lasts 12 * 0.3 * 2 = 7.2 seconds; with 8
// frames it lasts 4.8.
constexpr double kFrameSeconds = 0.3;
constexpr unsigned kAnimationRuns = 2;
constexpr eng::Color3 kNameColour(79, 54, 54);
constexpr eng::Color3 kHerColour(178, 58, 96);
constexpr int kChampionCharacter = 6;  // contest tag t's champion is story character 6 + t

// One row per contest, found by its tag in the first column. The tags must match those of the
// first three spring buttons, and the win events 61903 to 61905 are repeated as case labels in
// onEventFin, so changing one here means changing it there too.
const FestivalLayer::Contest kContests[] = {
    {1, "glamour", "temperament", "Aopei La", 20, 12, 12, 61903, 1701, 1712, 1713, 1721},
    {2, "physical_power", "force", "Matilda", 19, 8, 13, 61904, 1801, 1812, 1813, 1811},
    {3, "brains", "magic", "Luna", 22, 8, 15, 61905, 1901, 1911, 1912, 1910},
};

}  // namespace

// ---------------------------------------------------------------- contests and ranking rules

const FestivalLayer::Contest* FestivalLayer::contest(int tag) {
    // The result points into the static table, so it stays valid for the whole run. Tags without a
    // row, such as 0 (nothing chosen yet) and 4 (the button for not joining), give null, and
    // callers use that as their "no contest" test.
    for (const Contest& c : kContests)
        if (c.tag == tag) return &c;
    return nullptr;
}

// Order and count both matter. rank picks with an index from 0 to 7, so there must be exactly
// eight names, and contestantPicture turns a name's position into its picture number, so
// reordering the list changes who gets which face.
const std::vector<std::string>& FestivalLayer::rivals() {
    static const std::vector<std::string> names = {"Avril", "Sakura", "Laura", "Leonor",
                                                   "Carol", "Alice", "Maki",  "YuanyuanGao"};
    return names;
}

// Both attributes must pass a threshold, so the weaker one decides. For example, 700 and 550 fail
// the first test and pass the second, giving second place; exactly 600 on both also gives second
// place, because the comparison is strict. The tests must run from highest to lowest, since each
// lower one would also accept the better scores.
FestivalLayer::Ranking FestivalLayer::rank(const Contest& contest, int a, int b, const std::string& daughter) {
    eng::Random& random = eng::Random::instance();
    const std::vector<std::string>& others = rivals();
    Ranking r;
    if (a > 600 && b > 600) {
        // Masking with 7 keeps the low three bits, an index from 0 to 7 that fits the eight
        // rivals. When the daughter wins, the champion drops to second, so only third place is
        // drawn.
        r = {daughter, contest.champion, others[random.next32() & 7], contest.winEvent};
    } else if (a > 500 && b > 500) {
        r = {contest.champion, daughter, others[random.next32() & 7], kSecondPlace};
    } else if (a > 400 && b > 400) {
        r = {contest.champion, others[random.next32() & 7], daughter, kThirdPlace};
    } else {
        // Two rivals are needed here, so the third is drawn again until it differs from the
        // second; otherwise one name could stand on two plates.
        size_t second = random.next32() % 8;
        size_t third = random.next32() % 8;
        while (third == second) third = random.next32() % 8;
        r = {contest.champion, others[second], others[third], kNoPlace};
    }
    return r;
}

// ---------------------------------------------------------------- building

eng::RefPtr<eng::Scene> FestivalLayer::scene() {
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    eng::RefPtr<FestivalLayer> layer = eng::make<FestivalLayer>();
    // A failed init yields a null scene, so callers have to check the result.
    if (!layer->init()) return nullptr;
    scene->addChild(layer);
    return scene;
}

FestivalLayer::FestivalLayer() = default;

bool FestivalLayer::init() {
    // Zero matches no contest, so contest(selectedContest_) is null until springHoliday stores a
    // real choice.
    selectedContest_ = 0;
    background_ = eng::Sprite::create("bg_6.jpg");
    background_->setPosition(KivStatic::spr(160, 240));
    addChild(background_);
    addChild(TipsLayer::create(), 0);
    if (player->holidayKind == 1) {
        switchMusic(kSpringMusic);
        startEvent(kSpringOpening);
    } else if (player->holidayKind == 2) {
        switchMusic(kNationalMusic);
        startEvent(kNationalOpening);
    } else {
        // Any other kind is only logged: init still succeeds, but no opening event starts, so no
        // choice menu follows from one.
        eng::logf("festival screen: no festival of kind %d", player->holidayKind);
    }
    return true;
}

void FestivalLayer::onEnter() {
    BOLayer::onEnter();
    BOLayer::purgeUnusedPictures();
}

void FestivalLayer::switchMusic(int music) {
    // Asking for the track that is already current does nothing, so it isn't started over.
    // currentMusic has to be updated together with each start for this test to hold.
    if (gameManager->currentMusic == music) return;
    gameManager->playBackgroundMusic(music);
    gameManager->currentMusic = music;
}

// The layer passes itself along with the event, and onEventFin is where it picks up again once an
// event has ended.
void FestivalLayer::startEvent(int eventID) { gameManager->addEvent(this, eventID, kEventDepth); }

bool FestivalLayer::seen(int eventID) const { return player->hasSeenEvent(eventID); }

// An event is due once the one it depends on has been seen and until it has been seen itself.
// Together with record this makes each such event play a single time.
bool FestivalLayer::due(int eventID, int needs) const { return seen(needs) && !seen(eventID); }

void FestivalLayer::record(int eventID) {
    player->noteEventSeen(eventID);
}

// ---------------------------------------------------------------- choices

void FestivalLayer::springHoliday(eng::MenuItem* sender) {
    gameManager->playEffect(2);
    // The tag is read before the menu is removed, because removing the menu may release the button
    // that sent this call.
    int tag = sender->tag();
    removeChildByTag(kSpringMenuTag);
    // The choice is stored even when it is 4, not joining. startContest later reads this field,
    // while the portraits and the follow-ups use selectedContest_, which is set only for a real
    // contest.
    player->contestKind = tag;
    const Contest* chosen = contest(tag);
    if (!chosen) {
        startEvent(kSpringNotJoining);
        return;
    }
    // The entry event is pushed as a scene over this one, so this layer survives underneath. The
    // introduction started below belongs to this layer, and its end leads to startContest.
    if (due(chosen->firstEntry, chosen->needs)) {
        eng::Director::instance().pushScene(EventLayer::sceneWithID(chosen->firstEntry));
        gameManager->afterEventTarget = 5;
        record(chosen->firstEntry);
    }
    startEvent(kContestIntroduction);
    selectedContest_ = tag;
    const eng::Value* task = player->_TaskDic.find("9");
    // Only a task that exists and still stands at "0" moves to "1"; a missing entry or a later
    // value is left as it is.
    if (task && task->asString() == "0") player->_TaskDic.set("9", eng::Value("1"));
}

void FestivalLayer::nationalHoliday(eng::MenuItem* sender) {
    gameManager->playEffect(2);
    int tag = sender->tag();
    removeChildByTag(kNationalMenuTag);
    if (tag == 1) {
        // A result of 0 means no celebration is due, and the fixed event takes its place, so
        // joining starts an event either way.
        int celebration = gameManager->checkOneEvent("celebrations");
        startEvent(celebration != 0 ? celebration : kNationalNothingDue);
    } else {
        startEvent(kNationalNotJoining);
    }
}

// ---------------------------------------------------------------- contest

eng::RefPtr<eng::Action> FestivalLayer::createAnimationWithAnimationNum(int animationNumber) {
    std::string file = eng::format("animation%d.plist", animationNumber);
    eng::SpriteFrameCache::instance().addFramesFromFile(file);
    // The sheet for animation 20 holds 12 frames, the others 8. Frame names count from 1, so this
    // one runs from qd20_1.png to qd20_12.png. A new animation with another frame count needs its
    // own case here.
    int frames = animationNumber == 20 ? 12 : 8;
    std::vector<std::string> names;
    for (int f = 1; f <= frames; ++f) {
        std::string frame = eng::format("qd%d_%d.png", animationNumber, f);
        names.push_back(frame);
    }
    eng::RefPtr<eng::Animation> animation =
        eng::Animation::createWithFrameNames(names, kFrameSeconds, kAnimationRuns);
    animation->setRestoreOriginalFrame(false);
    return eng::Animate::create(animation);
}

// Runs when the introduction event ends. It shows the picture and plays the animation with its
// music, and half a second later the last step of the sequence calls showRanking through the
// contest's own callback.
void FestivalLayer::startContest() {
    const Contest* chosen = contest(player->contestKind);
    if (!chosen) return;
    // The format is %i followed by a plain "s", so tag 1 gives class991s.png.
    std::string picture = eng::format("class99%is.png", chosen->tag);
    contestPicture_ = eng::Sprite::create(picture);
    contestPicture_->setPosition(KivStatic::spr(160, 158));
    addChild(contestPicture_);
    animationSprite_ = eng::Sprite::create("blank.png");
    animationSprite_->setPosition(KivStatic::spr(160, 300));
    addChild(animationSprite_);

    // The callbacks hold a counted reference, so the layer can't be destroyed while the sequence
    // still has to call it. The tag is copied, as the callbacks run after this function has
    // returned.
    eng::RefPtr<FestivalLayer> self(this);
    const int tag = chosen->tag;
    auto music = eng::CallFunc::create([self, tag] {
        if (tag == 1) self->danceCallFo1();
        else if (tag == 2) self->shootCallFo1();
        else self->magicCallFo1();
    });
    auto result = eng::CallFunc::create([self, tag] {
        if (tag == 1) self->danceCallFo2();
        else if (tag == 2) self->shootCallFo2();
        else self->magicCallFo2();
    });
    // Spawn starts the animation and the music change together. The sequence moves on when the
    // longer of the two, the animation, is done.
    animationSprite_->runAction(eng::Sequence::create({
        eng::Spawn::create({createAnimationWithAnimationNum(chosen->animation), music}),
        eng::Delay::create(0.5),
        result,
    }));
}

void FestivalLayer::contestMusic(int tag) {
    if (const Contest* c = contest(tag)) switchMusic(c->music);
}

void FestivalLayer::danceCallFo1() { contestMusic(1); }
void FestivalLayer::shootCallFo1() { contestMusic(2); }
void FestivalLayer::magicCallFo1() { contestMusic(3); }
void FestivalLayer::danceCallFo2() { showRanking(1); }
void FestivalLayer::shootCallFo2() { showRanking(2); }
void FestivalLayer::magicCallFo2() { showRanking(3); }

void FestivalLayer::showRanking(int tag) {
    const Contest* chosen = contest(tag);
    if (!chosen) return;
    gameManager->stopMusic();
    gameManager->playEffect(1);
    // The callback runs inside the animation sprite's own action: keep it alive until it returns.
    eng::RefPtr<eng::Sprite> keepPicture = contestPicture_, keepAnimation = animationSprite_;
    if (contestPicture_) contestPicture_->removeFromParent();
    if (animationSprite_) animationSprite_->removeFromParent(false);
    contestPicture_ = nullptr;
    animationSprite_ = nullptr;
    int a = player->dataDict.get(chosen->attributeA).asInt();
    int b = player->dataDict.get(chosen->attributeB).asInt();
    // The ranking is drawn once and kept, so the plates and the result event come from the same
    // draw. Calling rank again could pick other rivals.
    ranking_ = rank(*chosen, a, b, player->name);
    createWinScene(ranking_.first, ranking_.second, ranking_.third);
    startEvent(ranking_.resultEvent);
}

// Each contestant's small portrait: the daughter at her age, the champion of the contest (who
// grows up beside her), or one of the eight rivals by their place in the list.
std::string FestivalLayer::contestantPicture(const std::string& who) const {
    std::string file;
    // Portraits that change with age are requested only with the suffixes 1 to 3, so an age group
    // outside that range falls back to the nearest one.
    const int age = std::clamp(player->getAgeGroup(), 1, 3);
    const Contest* chosen = contest(selectedContest_);
    // Her own name is tested first, so a daughter who shares a name with the champion or a rival
    // still gets her own portrait.
    if (who == player->name) {
        file = eng::format("contestant_2_%d.png", age);
    } else if (chosen && who == chosen->champion) {
        // Tag 1 gives character 7, so at age group 2 the file is contestant_7_2.png.
        file = eng::format("contestant_%d_%d.png", kChampionCharacter + chosen->tag, age);
    } else {
        const std::vector<std::string>& others = rivals();
        // A name that isn't found yields the list's size as index, which the next line rejects.
        // Pictures count from 1: Avril is contestant_1.png and YuanyuanGao contestant_8.png.
        size_t index = static_cast<size_t>(std::find(others.begin(), others.end(), who) - others.begin());
        if (index >= others.size()) return std::string();
        file = eng::format("contestant_%zu.png", index + 1);
    }
    return file;
}

void FestivalLayer::createWinScene(const std::string& first, const std::string& second, const std::string& third) {
    eng::Size win = eng::Director::instance().winSize();
    // An earlier result is taken down first, so two sets of plates never overlap.
    if (winScene_) winScene_->removeFromParent();
    winScene_ = eng::Sprite::create("blank.png", eng::Rect(0, 0, win.width, win.height));
    winScene_->setPosition(win.width / 2, win.height / 2);
    addChild(winScene_);
    // Lengths not passed through KivStatic::spr are multiplied by this factor by hand.
    float r = static_cast<float>(KivStatic::r());
    // A plate: the portrait in its round well on the left, the name beside it, shrunk (never cut)
    // to the room between the well and the plate's edge; her own name in her colour.
    auto place = [&](const char* plate, eng::Vec2 at, const std::string& name, float portraitSide) {
        eng::RefPtr<eng::Sprite> sprite = eng::Sprite::create(plate);
        sprite->setPosition(at);
        winScene_->addChild(sprite);
        const eng::Size size = sprite->contentSize();
        // For the first plate this is 56 / 2 + 12 = 40 units, so the name starts at 80 and its
        // room is the plate's width less 88, counting the 8 units kept free on the right.
        const float well = portraitSide / 2 + 12 * r;  // the well's centre from the left edge
        std::string picture = contestantPicture(name);
        if (!picture.empty()) {
            eng::RefPtr<eng::Sprite> face = eng::Sprite::create(picture);
            // Scales the face to the wanted width whatever its picture size; the test avoids
            // dividing by zero for a picture without width.
            if (face->contentSize().width > 0) face->setScale(portraitSide / face->contentSize().width);
            face->setPosition(eng::Vec2(well, size.height / 2 + 2 * r));
            sprite->addChild(face);
        }
        const float left = well * 2, room = size.width - left - 8 * r;
        eng::RefPtr<eng::TextLabel> label = eng::TextLabel::create(name, "Helvetica-Bold", 22 * r);
        const float width = label->contentSize().width;
        // The font shrinks in proportion to the overflow and is rounded down so that rounding
        // can't widen it again. With r at 1, a name 130 wide in a room of 110 goes from 22 to 18.
        if (width > room && width > 0) label->setFontSize(std::floor(22 * r * room / width));
        label->setColor(name == player->name ? kHerColour : kNameColour);
        label->setPosition(eng::Vec2(left + room / 2, size.height / 2 + 2 * r));
        sprite->addChild(label);
    };
    eng::RefPtr<eng::Sprite> title = eng::Sprite::create("gamename.png");
    title->setPosition(KivStatic::spr(80, 455));
    winScene_->addChild(title);
    place("first_1.png", KivStatic::spr(160, 358), first, 56 * r);
    place("second_1.png", KivStatic::spr(86, 215), second, 50 * r);
    place("third_1.png", KivStatic::spr(238, 215), third, 50 * r);
    // Where she placed, in words: on the podium or not.
    const std::string& her = player->name;
    // The place is found by comparing names, and a daughter on none of the three plates gets the
    // fourth text, which is the kNoPlace case of rank.
    const char* placed = her == first    ? "festival.first"
                         : her == second ? "festival.second"
                         : her == third  ? "festival.third"
                                         : "festival.none";
    std::string words = Strings::format(placed, her);
    eng::RefPtr<eng::Sprite> plate = eng::Sprite::create("rank_words.png");
    plate->setPosition(KivStatic::spr(160, 120));
    winScene_->addChild(plate);
    const eng::Size box = plate->contentSize();
    eng::RefPtr<eng::TextLabel> saying = eng::TextLabel::create(words, "Helvetica-Bold", 15 * r,
                                                                eng::Size(box.width - 40 * r, box.height - 12 * r),
                                                                eng::HAlign::Center, eng::VAlign::Center);
    saying->setColor(kNameColour);
    saying->setPosition(eng::Vec2(box.width / 2, box.height / 2));
    plate->addChild(saying);
    placeWords_ = saying;
}

// ---------------------------------------------------------------- after an event

void FestivalLayer::saveAndGoHome() {
    // The profile is saved before the scene changes. If the main scene can't be built, the current
    // one stays up with the progress already saved.
    player->saveProfile(0);
    eng::RefPtr<eng::Scene> home = SceneRegistry::instance().build(kTargetMain);
    if (home) eng::Director::instance().replaceScene(home);
}

// Shared ending of all contest results. The follow-up plays if its required event has been seen
// and it hasn't played before; otherwise the way leads straight home. It is recorded before the
// scene is replaced, so it won't be due a second time.
void FestivalLayer::followUpOrHome(int followUp, int needs) {
    if (!due(followUp, needs)) {
        saveAndGoHome();
        return;
    }
    record(followUp);
    eng::Director::instance().replaceScene(EventLayer::sceneWithID(followUp));
    gameManager->afterEventTarget = 2;
}

void FestivalLayer::onEventFin(eng::Layer* eventLayer) {
    auto* event = dynamic_cast<EventLayer*>(eventLayer);
    // A layer that isn't an EventLayer gives id 0, which has no case, so the call has no effect.
    const int id = event ? event->eventID() : 0;
    switch (id) {
        case kSpringOpening: {
            background_->setPicture("bg_6.jpg");
            eng::RefPtr<eng::Menu> menu = eng::Menu::create();
            const struct {
                const char* normal;
                const char* pressed;
                int tag, x, y;
            } buttons[] = {{"dance_1.png", "dance_2.png", 1, -100, 245},
                           {"shoot_1.png", "shoot_2.png", 2, -100, 202},
                           {"magic_1.png", "magic_2.png", 3, -100, 158},
                           {"nojoin_1.png", "nojoin_2.png", 4, -108, 115}};
            // The buttons are placed left of the screen's edge and slide in with the menu. If
            // contestOnChoices_ equals one of their tags, that button is remembered so the choice
            // can be made without a tap.
            eng::MenuItem* chosen = nullptr;
            for (const auto& b : buttons) {
                auto item = MenuItemSpriteScale::itemFromNormalSprite(
                    eng::Sprite::create(b.normal), eng::Sprite::create(b.pressed), this, &FestivalLayer::springHoliday);
                item->setTag(b.tag);
                item->setPosition(KivStatic::spr(b.x, b.y));
                menu->addItem(item);
                if (b.tag == contestOnChoices_) chosen = item.get();
            }
            addChild(menu, 1, kSpringMenuTag);
            menu->runAction(eng::MoveBy::create(0.5, eng::Vec2(348, 0)));
            // This must come after addChild, because springHoliday removes the menu by its tag and
            // would otherwise find nothing to remove. The local menu reference keeps the button
            // alive during the call.
            if (chosen) springHoliday(chosen);
            return;
        }
        case kNationalOpening: {
            background_->setPicture("bg_6.jpg");
            auto join = MenuItemSpriteScale::itemFromNormalSprite(eng::Sprite::create("join_1.png"),
                                                                  eng::Sprite::create("join_2.png"), this,
                                                                  &FestivalLayer::nationalHoliday);
            join->setTag(1);
            // These two buttons start beyond the right edge and the menu slides them in to the
            // left, the reverse of the spring menu.
            join->setPosition(KivStatic::spr(448, 166));
            auto stay = MenuItemSpriteScale::itemFromNormalSprite(eng::Sprite::create("nojoin_1.png"),
                                                                  eng::Sprite::create("nojoin_2.png"), this,
                                                                  &FestivalLayer::nationalHoliday);
            stay->setTag(2);
            stay->setPosition(KivStatic::spr(448, 122));
            eng::RefPtr<eng::Menu> menu = eng::Menu::create({join, stay});
            addChild(menu, 1, kNationalMenuTag);
            menu->runAction(eng::MoveBy::create(0.5, eng::Vec2(-400, 0)));
            return;
        }
        case kContestIntroduction: startContest(); return;
        case 61903:
        case 61904:
        case 61905:
            // The finished win event identifies its contest, so this branch doesn't depend on
            // selectedContest_.
            for (const Contest& c : kContests)
                if (c.winEvent == id) followUpOrHome(c.winFollowUp, c.needs);
            return;
        case kSecondPlace:
        case kThirdPlace:
        case kNoPlace:
            // Second, third and no place share one follow-up per contest. Their event ids don't
            // tell which contest was held, so it has to come from selectedContest_; without one
            // the only way on is home.
            if (const Contest* c = contest(selectedContest_)) {
                followUpOrHome(c->otherFollowUp, c->needs);
            } else {
                saveAndGoHome();
            }
            return;
        case 1402:
        case 1411:
        case 1711:
        case 1718:
        case 1815:
        case kNationalNotJoining:
        case kNationalNothingDue:
        case kSpringNotJoining: saveAndGoHome(); return;
        default: return;
    }
}
