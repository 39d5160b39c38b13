// EndLayer: the ending choice over the ending table, the ending event, the rival choice, the
// completion box with its gold and the logo before the title. Depends on GameManager, Player,
// EventLayer, KivStatic, MaskLayer, MenuItemSpriteScale, PopInAction, TipsLayer, SceneRegistry
// and the engine's actions and store.
#include "EndLayer.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string>

#include "EventLayer.h"
#include "GameManager.h"
#include "KivStatic.h"
#include "KivUtils.h"
#include "MaskLayer.h"
#include "MenuItemSpriteScale.h"
#include "Player.h"
#include "PopInAction.h"
#include "SceneRegistry.h"
#include "TipsLayer.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/KeyValueStore.h"
#include "eng/Log.h"

namespace {

// Picks the ending, plays its event and leads the player back to the title. init takes a forced
// ending or the first row of the ending table whose conditions all hold, and starts the event;
// onEventFin then decides what follows. The rival event leads to a choice and a second event, a
// first completion to the box, the gold and the logo, and a repeated one straight to the title.
// The "end" and "rivalry" entries of helpDict carry the outcome over to later runs.
constexpr int kButtonTap = 2;

// Turns an others_num cell into the opinionDict key of that person. A number outside 4..9 finds
// nothing, so its condition fails.
const std::map<long long, const char*>& persons() {
    static const std::map<long long, const char*> keys = {{4, "boy1Feel"},  {5, "boy2Feel"},  {6, "boy3Feel"},
                                                          {7, "girl1Feel"}, {8, "girl2Feel"}, {9, "girl3Feel"}};
    return keys;
}

// The ending table's subject order (11 is item "34" and 12 item "32" here).
const std::map<long long, const char*>& subjects() {
    // Turns a class cell into a classDic key: subject 2 is looked up as "5".
    static const std::map<long long, const char*> keys = {
        {1, "1"},   {2, "5"},   {3, "9"},   {4, "13"},  {5, "17"},  {6, "21"},  {7, "25"},
        {8, "29"},  {9, "48"},  {10, "30"}, {11, "34"}, {12, "32"}, {13, "36"}, {14, "38"},
        {15, "40"}, {16, "42"}, {17, "44"}, {18, "46"}, {19, "49"}, {20, "50"}};
    return keys;
}

bool isAttributeColumn(const std::string& column) {
    const std::vector<std::string>& names = Player::endingAttributeKeys();
    return std::find(names.begin(), names.end(), column) != names.end();
}

long long cellNumber(const eng::Dictionary& row, const char* column) { return row.get(column).asInt64(); }

// need and have of one row: every condition counts once in need and, when it holds, in have.
bool rowHolds(const eng::Dictionary& row, const Player& p) {
    int need = 0, have = 0;
    for (const auto& [column, cell] : row) {
        if (cell.asString().empty()) continue;
        const long long v = cell.asInt64();
        // A negative cell bounds from above by its size; the smallest 64-bit number has no
        // negation, so its size is taken as the largest one.
        const long long size = v >= 0 ? v : (v == std::numeric_limits<long long>::min() ? std::numeric_limits<long long>::max() : -v);
        if (column == "others_num") {
            ++need;
            auto person = persons().find(v);
            if (person != persons().end() && p.opinionDict.get(person->second).asInt64() >= cellNumber(row, "opinion"))
                ++have;
        } else if (column == "class") {
            ++need;
            auto subject = subjects().find(v);
            if (subject != subjects().end()) {
                const eng::Value::Array& entry = p.classDic.get(subject->second).asArray();
                if (entry.size() >= 2 && entry[1].asInt64() >= cellNumber(row, "num")) ++have;
            }
        } else if (column == "event") {
            if (v == 0) continue;
            ++need;
            if (v > 0 ? p.hasSeenEvent(v) : !p.hasSeenEvent(size)) ++have;
        } else if (isAttributeColumn(column)) {
            ++need;
            const eng::Value* attribute = p.dataDict.find(column);
            if (!attribute) continue;  // an attribute she lacks never counts
            const long long a = attribute->asInt64();
            if (v >= 0 ? a >= v : a <= size) ++have;
        }
    }
    return have == need;
}

}  // namespace

// The first row that holds wins, so the order of the rows is their priority: a row with loose
// conditions hides stricter ones below it.
int EndLayer::chooseEnding(const std::vector<eng::Dictionary>& rows, const Player& player) {
    for (const eng::Dictionary& row : rows) {
        if (rowHolds(row, player)) return static_cast<int>(row.get("endID").asInt64());
    }
    return kFallbackEnding;
}

int EndLayer::eventOfEnding(int ending) {
    int event = 0;
    if (ending <= 0 || !KivUtils::readInt("9" + std::to_string(ending), event)) return 0;
    return event;
}

int EndLayer::checkEnd() { return chooseEnding(getGameManager()->endingRows, *getPlayer()); }

// 0 forces nothing and leaves the choice to checkEnd.
eng::RefPtr<eng::Scene> EndLayer::scene() { return sceneWithEnding(0); }

eng::RefPtr<eng::Scene> EndLayer::sceneWithEnding(int endID) {
    auto scene = eng::Scene::create();
    if (auto layer = create(endID)) scene->addChild(layer);
    return scene;
}

eng::RefPtr<EndLayer> EndLayer::create(int forcedEnding) {
    auto layer = eng::make<EndLayer>();
    if (!layer->init(forcedEnding)) return nullptr;
    return layer;
}

bool EndLayer::init(int forcedEnding) {
    setBackKeyEnabled(true);
    auto background = eng::Sprite::create("bg_0.png");
    background->setPosition(KivStatic::spr(160, 240));
    addChild(background);
    if (auto tips = TipsLayer::create()) addChild(tips);

    ending_ = forcedEnding > 0 ? forcedEnding : checkEnd();
    firstEvent_ = eventOfEnding(ending_);
    if (firstEvent_ == 0) {
        // Nothing to play (and no "0" to record as seen): the ending completes as its event would.
        eng::logWarningf("ending %d has no event number; the ending screen plays none", ending_);
        runAction(eng::CallFunc::create([this] { onEventFin(nullptr); }));
        return true;
    }
    const Player& p = *getPlayer();
    if (p.helpDict.get("end").asString() == "1" && firstEvent_ == kRivalEvent) {
        // A finished save replays the rival it chose; without a choice on record it asks again.
        const int rival = p.helpDict.get("rivalry").asInt();
        if (rival == 961 || rival == 962) firstEvent_ = rival;
    }
    getGameManager()->addEvent(this, firstEvent_, 0);
    return true;
}

void EndLayer::onShown() {
    BOLayer::onShown();
    // Reached straight from the home or the month's end, not through the loading screen.
    BOLayer::purgeUnusedPictures();
}

void EndLayer::onEventFin(eng::Layer* eventLayer) {
    auto* event = dynamic_cast<EventLayer*>(eventLayer);
    // A layer that is not an EventLayer gives 0 and is handled as a finished ending, not as the
    // rival choice.
    const int id = event ? event->eventID() : 0;
    Player& p = *getPlayer();
    eng::KeyValueStore& store = p.store();
    if (id == kRivalEvent) {
        // Not yet an ending: the rival event that follows completes it.
        auto first = MenuItemSpriteScale::itemFromNormalSprite(eng::Sprite::create("end_961.png"),
                                                               eng::Sprite::create("end_961.png"), this,
                                                               &EndLayer::onEndChoose);
        first->setTag(1);
        first->setPosition(KivStatic::spr(200, 218));
        auto second = MenuItemSpriteScale::itemFromNormalSprite(eng::Sprite::create("end_962.png"),
                                                                eng::Sprite::create("end_962.png"), this,
                                                                &EndLayer::onEndChoose);
        second->setTag(2);
        second->setPosition(KivStatic::spr(200, 170));
        // Takes away a menu left from an earlier rival event, so two never lie on top of each
        // other.
        if (rivalMenu_) rivalMenu_->removeFromParent();
        rivalMenu_ = eng::Menu::create({first, second});
        addChild(rivalMenu_, 1);
        saveGame();
        return;
    }
    // Counts replays as well; the rival event has returned above, so a run through the choice
    // counts once.
    store.setInt(kEndTimesKey, store.getInt(kEndTimesKey) + 1);
    // The gold has been paid for this save already, so the box that leads to it is skipped.
    if (p.helpDict.get("end").asString() == "1") {
        saveGame();
        endCallF();
        return;
    }
    completion_ = MaskLayer::createWithPriority(-128);
    auto box = eng::Sprite::create("endbox.png");
    box->setPosition(KivStatic::spr(160, 240));
    auto confirm = MenuItemSpriteScale::itemFromNormalSprite(eng::Sprite::create("button_plan_cofirm.png"),
                                                             eng::Sprite::create("button_plan_cofirm.png"), this,
                                                             &EndLayer::onEndAlert);
    confirm->setPosition(KivStatic::sprs(134, 32));
    auto menu = eng::Menu::create({confirm});
    menu->setPosition(0, 0);
    box->addChild(menu);
    completion_->addChild(box);
    addChild(completion_, 100);
    PopInAction::run(*box);
    saveGame();
}

void EndLayer::onEndChoose(eng::MenuItem* sender) {
    getGameManager()->playEffect(kButtonTap);
    if (rivalMenu_) rivalMenu_->removeFromParent();
    rivalMenu_ = nullptr;
    // Only tag 2 gives 962; tag 1 and a null sender both give 961.
    const int rival = sender && sender->tag() == 2 ? 962 : 961;
    // Kept for init, which replays this rival on a finished save. It is written out by the
    // saveGame in onEventFin when the rival's event ends.
    getPlayer()->helpDict.set("rivalry", std::to_string(rival));
    getGameManager()->addEvent(this, rival, 0);
}

void EndLayer::onEndAlert(eng::MenuItem* sender) {
    (void)sender;
    getGameManager()->playEffect(kButtonTap);
    // The confirm button goes with the box, so the gold below cannot be claimed by a second tap.
    if (completion_) completion_->removeFromParent();
    completion_ = nullptr;
    const eng::Size win = eng::Director::instance().winSize();
    logo_ = eng::Sprite::create("logozorvan.png");
    logo_->setPosition(win.width / 2, win.height / 2);
    logo_->setOpacity(0);
    addChild(logo_, 100);
    Player& p = *getPlayer();
    // The mark and the gold are saved together, so a game left with the box up still pays later.
    p.helpDict.set("end", "1");
    p.addGoldNum(kCompletionGold);
    saveGame();
    // One second of fading in and two of holding, then the title. The save comes before this, so
    // leaving during the logo loses nothing.
    logo_->runAction(eng::Sequence::create(
        {eng::FadeIn::create(1.0), eng::Delay::create(2.0), eng::CallFunc::create([this] { endCallF(); })}));
}

void EndLayer::endCallF() {
    eng::RefPtr<eng::Scene> title = SceneRegistry::instance().build(kTargetTitle);
    // When no title scene can be built, the current scene stays.
    if (title) eng::Director::instance().replaceScene(title);
}

void EndLayer::saveGame() { getPlayer()->saveProfile(0); }
