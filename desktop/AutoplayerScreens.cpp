// What the automatic player does on each screen. Screens are recognised by the pictures they
// show, buttons are found by picture name (or tag) and tapped at their centre, like a finger.
// One look makes at most one gesture; the next look comes a quarter of a second later.
// Index: finding and tapping | events and pop-ups | title and setup | home | planner |
// execution | town | festival | shops | tasks, ending, save screen | act.
// Depends on Autoplayer.h, EventLayer, GameManager, Player and the engine's scene graph.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Autoplayer.h"
#include "EventLayer.h"
#include "GameManager.h"
#include "Player.h"
#include "eng/MenuItem.h"
#include "eng/Node.h"
#include "eng/Scene.h"
#include "eng/SceneDriver.h"

namespace desktop {

namespace {

constexpr int kFinger = 3;

void collect(eng::Node* node, const std::function<bool(eng::Node&)>& match, std::vector<eng::Node*>& out) {
    if (!node->isVisible()) return;
    if (match(*node)) out.push_back(node);
    for (const auto& child : node->children()) collect(child.get(), match, out);
}

// The menu item a picture belongs to (itself or an ancestor), if any.
eng::MenuItem* itemOf(eng::Node* node) {
    for (eng::Node* n = node; n; n = n->parent())
        if (auto* item = dynamic_cast<eng::MenuItem*>(n)) return item;
    return nullptr;
}

bool enabled(eng::Node* node) {
    eng::MenuItem* item = itemOf(node);
    return !item || item->isEnabled();
}

}  // namespace

// ---------------------------------------------------------------- finding and tapping

const std::vector<Autoplayer::Shown>& Autoplayer::shown() const {
    eng::Scene* scene = director_.runningScene();
    if (shownFrame_ == director_.frameCount() && shownScene_ == scene) return shown_;
    shown_.clear();
    shownEvents_.clear();
    shownScene_ = scene;
    shownFrame_ = director_.frameCount();
    if (!scene) return shown_;
    std::vector<eng::Node*> nodes;
    collect(scene, [](eng::Node&) { return true; }, nodes);
    for (eng::Node* n : nodes) {
        shown_.push_back({n, n->pictureName()});
        if (auto* layer = dynamic_cast<EventLayer*>(n)) shownEvents_.push_back(layer);
    }
    return shown_;
}

std::vector<eng::Node*> Autoplayer::allVisible(const std::string& picture) const {
    std::vector<eng::Node*> out;
    for (const Shown& s : shown())
        if (s.picture == picture) out.push_back(s.node);
    return out;
}

eng::Node* Autoplayer::visible(const std::string& picture) const {
    std::vector<eng::Node*> all = allVisible(picture);
    for (eng::Node* n : all)
        if (enabled(n)) return n;
    return all.empty() ? nullptr : all.front();
}

void Autoplayer::tapPoint(eng::Vec2 point) {
    // A tap is written to a recording as one line; played back it is the same two touches.
    recordLine("tap " + std::to_string(static_cast<int>(std::lround(point.x))) + ' ' +
               std::to_string(static_cast<int>(std::lround(point.y))));
    director_.queueEvent({eng::InputEvent::Type::TouchBegan, kFinger, point, {}});
    director_.queueEvent({eng::InputEvent::Type::TouchEnded, kFinger, point, {}});
}

void Autoplayer::tap(eng::Node& node) { tapPoint(eng::SceneDriver::worldCenter(node)); }

bool Autoplayer::tapPictureWithin(const std::string& picture, eng::Node& container) {
    std::vector<eng::Node*> found;
    collect(&container, [&](eng::Node& n) { return n.pictureName() == picture; }, found);
    for (eng::Node* n : found) {
        if (!enabled(n)) continue;
        tap(*n);
        return true;
    }
    return false;
}

bool Autoplayer::tapTopmost(const std::string& picture) {
    // Drawn last is on top: a pop-up over another pop-up is closed first.
    std::vector<eng::Node*> all = allVisible(picture);
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (!enabled(*it)) continue;
        tap(**it);
        return true;
    }
    return false;
}

bool Autoplayer::tapPicture(const std::string& picture) {
    for (eng::Node* n : allVisible(picture)) {
        if (!enabled(n)) continue;
        tap(*n);
        return true;
    }
    return false;
}

void Autoplayer::typeText(const std::string& text) { queue({eng::InputEvent::Type::TextInserted, 0, {}, text}); }

void Autoplayer::backKey() { queue({eng::InputEvent::Type::BackKey, 0, {}, {}}); }

std::vector<EventLayer*> Autoplayer::eventLayers() const {
    shown();
    return shownEvents_;
}

std::string Autoplayer::describeScreen() const {
    std::set<std::string> names;
    for (const Shown& s : shown())
        if (!s.picture.empty()) names.insert(s.picture);
    std::string text;
    for (const std::string& n : names) {
        if (text.size() > 600) {
            text += " ...";
            break;
        }
        text += (text.empty() ? "" : " ") + n;
    }
    return text.empty() ? "(nothing drawn)" : text;
}

// ---------------------------------------------------------------- events and pop-ups

void Autoplayer::noteEvents() {
    for (EventLayer* layer : eventLayers()) {
        // The ending's own event names the ending reached.
        int id = layer->eventID();
        if (!endingSeen_ && ((id >= 91 && id <= 99) || (id >= 910 && id <= 940))) {
            ending_ = std::atoi(std::to_string(id).substr(1).c_str());
            endingSeen_ = true;
        }
    }
}

// The reward IDs a choice leads to: its own, then those of the rows its branch plays up to the
// next choice or the end (following the rows' jumps).
std::vector<std::string> Autoplayer::rewardsOfChoice(const EventLayer& layer, const EventLayer::Row& choice) {
    std::vector<std::string> ids;
    if (!choice.empty() && std::atoi(choice[0].c_str()) != 0) ids.push_back(choice[0]);
    const std::vector<EventLayer::Row>& rows = layer.rows();
    int jump = choice.size() > 2 ? std::atoi(choice[2].c_str()) : 0;
    size_t at = jump > 0 ? static_cast<size_t>(jump - 1) : static_cast<size_t>(layer.currentRowNumber());
    for (int steps = 0; steps < 64 && at < rows.size(); ++steps) {
        const EventLayer::Row& row = rows[at];
        std::string command = row.size() > 1 ? row[1] : "";
        if (command == "fin" || command == "choose") break;
        if (command == "reward" && row.size() > 4) ids.push_back(row[4]);
        int next = row.size() > 2 ? std::atoi(row[2].c_str()) : 0;
        at = next > 0 ? static_cast<size_t>(next - 1) : at + 1;
    }
    return ids;
}

bool Autoplayer::actOnEvent() {
    std::vector<EventLayer*> layers = eventLayers();
    if (layers.empty()) return false;
    for (EventLayer* layer : layers) {
        int id = layer->eventID();
        EventLayer::Wait wait = layer->waitingFor();
        if (wait == EventLayer::Wait::None || layer->isFinished()) continue;
        int pick = 0;
        if (wait == EventLayer::Wait::Choice) {
            int offered = 0;
            while (offered < 3 && layer->tapTarget(offered)) ++offered;
            std::vector<std::vector<std::string>> rewards;
            for (int k = 0; k < offered && k < static_cast<int>(layer->choices().size()); ++k)
                rewards.push_back(rewardsOfChoice(*layer, layer->choices()[static_cast<size_t>(k)]));
            const GameManager& manager = *GameManager::sharedGameManager();
            pick = strategy_->eventChoice(id, rewards, manager, *manager.player);
        }
        eng::Node* target = layer->tapTarget(pick);
        for (int k = 0; !target && k < 3; ++k) target = layer->tapTarget(k);
        if (target) {
            tap(*target);
            return true;
        }
    }
    return true;  // an event is playing: wait for it
}

bool Autoplayer::actOnPopups() {
    const Player& p = *GameManager::sharedGameManager()->player;
    // Notices with one button, the daily gift, the review request, festival pop-ups.
    for (const char* button : {"button_gift.png", "button_gotta.png", "button_confirmbig.png"})
        if (tapPicture(button)) return true;
    if (visible("bg_rade1.png") && tapPicture("button_plan_cofirm.png")) return true;
    if (tapPicture("springday.png") || tapPicture("nationalday.png")) return true;
    // The hospital: pay when the purse allows, otherwise rest at home.
    if (eng::Node* pay = visible("button_hospa.png")) {
        int monthKey = p.years * 100 + p.months;
        if (illMonths_.insert(monthKey).second) ++illnesses_;
        int cost = static_cast<int>(p.dataDict.get("tired").asDouble()) * 10;
        if (p.gold >= cost + 200) tap(*pay);
        else if (!tapPicture("button_hospb.png")) tap(*pay);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- title and setup

bool Autoplayer::actOnTitle() {
    if (!visible("button_newgame.png")) {
        askedNewGame_ = false;
        return false;
    }
    if (endingSeen_) {
        finish();
        return true;
    }
    if (visible("button_confirm.png")) {
        // "Your previous game will be replaced" after our own tap on new game; otherwise the
        // question is the back key's "quit?", and a player in mid-game stays.
        return tapPicture(askedNewGame_ ? "button_confirm.png" : "button_cancel.png");
    }
    // The settings or credits (the monkey's taps) cover the buttons: close the top one first.
    if (visible("img_sound.png") || visible("bg_credits.png")) return tapTopmost("button_close.png");
    // Back at the title in mid-game (the home's main-menu button): carry on with the game.
    if (monthKey_ != 0 && tapPicture("button_continue.png")) {
        continuing_ = true;
        return true;
    }
    askedNewGame_ = true;
    return tapPicture("button_newgame.png");
}

bool Autoplayer::actOnSetup() {
    Player& p = *GameManager::sharedGameManager()->player;
    // The prologue: a full-screen button under rolling words; a tap turns the page.
    for (const char* words : {"beginword1.png", "beginword2.png", "beginword3.png"}) {
        if (visible(words)) {
            eng::Size size = director_.winSize();
            tapPoint({size.width / 2, size.height / 2});
            return true;
        }
    }
    if (eng::Node* field = visible("img_name.png")) {
        if (!typedName_) {
            tap(*field);
            // The field holds "Emma" to begin with: clear it the way a person would, then type.
            for (int i = 0; i < 8; ++i) queue({eng::InputEvent::Type::TextDeletedBackward, 0, {}, {}});
            typeText(options_.name);
            typedName_ = true;
            return true;
        }
        if (setupTaps_ == 0) {
            static const char* bloods[] = {"button_blood_a1.png", "button_blood_b1.png", "button_blood_o1.png",
                                           "button_blood_ab1.png"};
            ++setupTaps_;
            if (tapPicture(bloods[strategy_->next() % 4])) return true;
        }
        return tapPicture("button_next.png");
    }
    if (visible("birthday01.png")) {
        if (birthdayStep_ == 0) {
            std::vector<eng::Node*> months = allVisible("month_notouch.png");
            ++birthdayStep_;
            if (!months.empty()) {
                tap(*months[strategy_->next() % months.size()]);
                return true;
            }
        }
        if (birthdayStep_ == 1) {
            std::vector<eng::Node*> days = allVisible("day_notouch.png");
            ++birthdayStep_;
            if (!days.empty()) {
                tap(*days[strategy_->next() % days.size()]);
                return true;
            }
        }
        return tapPicture("button_plan_cofirm.png");
    }
    if (visible("img_createb.png")) {
        if (!typedCall_) {
            std::vector<eng::Node*> calls = allVisible("button_name1.png");
            typedCall_ = true;
            if (!calls.empty()) {
                tap(*calls[strategy_->next() % calls.size()]);
                return true;
            }
        }
        typedName_ = false;  // the next game types its name again
        setupTaps_ = 0;
        birthdayStep_ = 0;
        return tapPicture("button_done.png");
    }
    (void)p;
    return false;
}

// ---------------------------------------------------------------- home

bool Autoplayer::actOnHome() {
    if (!visible("button_main_plan1.png")) return false;
    GameManager* manager = GameManager::sharedGameManager();
    Player& p = *manager->player;
    int monthKey = p.years * 100 + p.months;
    typedCall_ = false;
    // A talk once a month: open the options, then take a topic.
    for (int topic = 1; topic <= 3; ++topic) {
        const std::string option = std::string("button_talk") + static_cast<char>('a' + topic - 1) + "1.png";
        if (visible(option)) {
            static const char* topics[] = {"button_talka1.png", "button_talkb1.png", "button_talkc1.png"};
            return tapPicture(topics[strategy_->talkTopic() - 1]) || tapPicture(option);
        }
    }
    if (talkedMonth_ != monthKey && visible("button_main_talk1.png")) {
        talkedMonth_ = monthKey;
        if (tapPicture("button_main_talk1.png")) return true;
    }
    // Paid-out tasks: the task button pulses while one waits to be collected.
    if (tasksMonth_ != monthKey && manager->isTaskArchieved()) {
        tasksMonth_ = monthKey;
        if (tapPicture("button_main_misson.png")) return true;
    }
    // A save into a free slot now and then (every two years, at the turn of the year).
    if (savedMonth_ != monthKey && p.months == 1 && p.years % 2 == 1) {
        savedMonth_ = monthKey;
        if (visible("save_s.png")) return tapPicture("save_s.png");
        if (tapPicture("button_main_setup1.png")) return true;
    }
    if (visible("save_s.png") && savedMonth_ == monthKey && p.months == 1) {
        if (tapPicture("save_s.png")) return true;
    }
    if (shoppedMonth_ != monthKey) {
        shoppedMonth_ = monthKey;
        if (strategy_->wantsToShop(p) && tapPicture("button_main_out1.png")) return true;
    }
    return tapPicture("button_main_plan1.png");
}

// ---------------------------------------------------------------- planner

bool Autoplayer::actOnPlanner() {
    if (!visible("bg_plan.png")) return false;
    GameManager* manager = GameManager::sharedGameManager();
    Player& p = *manager->player;
    int monthKey = p.years * 100 + p.months;
    if (planMonthKey_ != monthKey) {
        planMonthKey_ = monthKey;
        plan_ = strategy_->planMonth(*manager, p);
        planText_ = plan_[0] + "," + plan_[1] + "," + plan_[2];
    }
    // Which period is next: the first that the game's month plan does not hold yet.
    int period = 0;
    while (period < 3 && manager->monthPlanDict.count(period)) ++period;
    plannedPeriods_ = period;
    if (period == 3) return tapPicture("button_plan_cofirm.png");
    const std::string& want = plan_[static_cast<size_t>(period)];
    int key = std::atoi(want.c_str());
    int category = key <= 28 ? 1 : key <= 47 ? 2 : 3;
    // The item panel is open: the wanted tile carries the item's key as its tag.
    std::vector<eng::Node*> tiles = allVisible("button_classbg1.png");
    if (!tiles.empty()) {
        for (eng::Node* tile : tiles) {
            eng::MenuItem* item = itemOf(tile);
            eng::Node* tagged = item ? static_cast<eng::Node*>(item) : tile;
            if (tagged->tag() == key || tile->tag() == key) {
                tap(*tile);
                return true;
            }
        }
        // Not offered (the wrong category is open): close the panel and choose again.
        return tapPicture("button_close.png");
    }
    static const char* categories[] = {"button_obja.png", "button_objb.png", "button_objc.png"};
    if (visible("button_obja.png") || visible("button_obja_2.png")) {
        if (tapPicture(categories[category - 1])) return true;
        plan_[static_cast<size_t>(period)] = "48";  // lessons and jobs are closed while she is ill
        return tapPicture("button_objc.png");
    }
    // Pick the period: tap one of its day tiles.
    static const char* tilesOfPeriod[] = {"plantilea1.png", "plantileb1.png", "plantilec1.png"};
    return tapPicture(tilesOfPeriod[period]);
}

// ---------------------------------------------------------------- execution

bool Autoplayer::actOnExecution() {
    // The month summary: close it into the next month.
    if (visible("monthcou.png")) return tapPicture("button_close.png");
    // A period's change rows wait for a tap anywhere.
    if (visible("number_stadd.png") || visible("number_streduce.png")) {
        eng::Size size = director_.winSize();
        tapPoint({size.width / 2, size.height / 2});
        return true;
    }
    // The days pass by themselves while the date board is up.
    return visible("bg_main_date.png") != nullptr && !visible("button_main_plan1.png");
}

// ---------------------------------------------------------------- town

bool Autoplayer::actOnTown() {
    Player& p = *GameManager::sharedGameManager()->player;
    if (visible("bg_3_2.png")) {
        int place = strategy_->townPlace(p);
        static const std::map<int, const char*> buttons = {{9, "bg_3_2.png"},  {12, "bg_3_3.png"}, {5, "bg_3_4.png"},
                                                           {8, "bg_3_5.png"},  {7, "bg_3_6.png"},  {10, "bg_3_7.png"},
                                                           {14, "bg_3_8.png"}};
        return tapPicture(buttons.at(place));
    }
    if (visible("bg_22_2.png")) {
        static const std::map<int, const char*> buttons = {{25, "bg_22_2.png"}, {24, "bg_22_3.png"}, {23, "bg_22_4.png"}};
        return tapPicture(buttons.at(strategy_->forestPlace(p)));
    }
    static const std::vector<std::string> choices = {
        "goaround1.png", "wolf1.png", "witch1.png", "divine_1.png", "nodivine_1.png", "divine100_1.png",
        "blackstreet1.png", "choos_1.png", "choos_2.png", "wc_11.png", "wc_21.png", "wc_31.png", "wc_41.png", "wc_51.png"};
    std::vector<std::string> offered;
    for (const std::string& c : choices)
        if (visible(c) && enabled(visible(c))) offered.push_back(c);
    if (!offered.empty()) return tapPicture(strategy_->placeChoice(offered, p));
    // The witch's shop: look, then leave.
    if (visible("bg_gem2.png")) return tapPicture("button_close.png");
    return false;
}

// ---------------------------------------------------------------- festival

bool Autoplayer::actOnFestival() {
    Player& p = *GameManager::sharedGameManager()->player;
    if (visible("dance_1.png")) {
        static const char* buttons[] = {"dance_1.png", "shoot_1.png", "magic_1.png", "nojoin_1.png"};
        return tapPicture(buttons[strategy_->contest(p) - 1]);
    }
    if (visible("join_1.png")) return tapPicture(strategy_->nationalDay() == 1 ? "join_1.png" : "nojoin_1.png");
    // The contest and the ranking play by themselves.
    return visible("gamename.png") != nullptr || visible("class991s.png") != nullptr ||
           visible("class992s.png") != nullptr || visible("class993s.png") != nullptr;
}

// ---------------------------------------------------------------- shops

bool Autoplayer::actOnShops() {
    if (!visible("button_shop_food.png")) return false;
    Player& p = *GameManager::sharedGameManager()->player;
    // The result of a purchase of clothes: wear them at once.
    if (tapPicture("button_buy_now.png")) return true;
    if (eng::Node* popup = visible("bg_shopup.png")) {
        eng::Node* buy = visible("button_buy_coin.png");
        int price = 0;
        if (buy) {
            std::vector<eng::Node*> labels;
            collect(buy, [](eng::Node& n) { return !n.text().empty(); }, labels);
            for (eng::Node* l : labels) price = std::max(price, std::atoi(l->text().c_str()));
        }
        if (buy && strategy_->buys(price, visible("bg_shop3.png") != nullptr, p)) {
            tap(*buy);
            return true;
        }
        return tapPictureWithin("button_close.png", *popup);
    }
    // Two looks at the shelves at most, then leave.
    if (storeTaps_ < 2) {
        ++storeTaps_;
        if (storeTaps_ == 1) tapPicture("button_shop_cloth.png");
        else {
            std::vector<eng::Node*> articles = allVisible("button_itembg1.png");
            if (!articles.empty()) tap(*articles[strategy_->next() % articles.size()]);
        }
        return true;
    }
    storeTaps_ = 0;
    return tapPicture("button_close.png");
}

// ---------------------------------------------------------------- tasks, ending, save screen

bool Autoplayer::actOnAside() {
    // Screens only the monkey opens (the player reads the state directly): leave them.
    if (visible("bg_statnew.png")) return tapPicture("button_close.png");    // status
    if (visible("button_album_event.png")) return tapPicture("backback.png");  // album
    for (const Shown& s : shown())
        if (s.picture.rfind("help_", 0) == 0) return tapTopmost("button_close.png");
    return false;
}

bool Autoplayer::actOnTasks() {
    if (!visible("task_title.png")) return false;
    for (eng::Node* button : allVisible("task_finish.png")) {
        if (enabled(button)) {
            tap(*button);
            return true;
        }
    }
    return tapPicture("button_close.png");
}

bool Autoplayer::actOnEnding() {
    if (visible("end_961.png")) return tapPicture(strategy_->rival() == 1 ? "end_961.png" : "end_962.png");
    if (visible("endbox.png")) return tapPicture("button_plan_cofirm.png");
    return visible("logozorvan.png") != nullptr;  // the maker's logo before the title
}

bool Autoplayer::actOnSaveScreen() {
    if (!visible("savetitle.png")) return false;
    if (continuing_) {
        // The load screen after "continue": the automatic slot (the first) holds the latest.
        continuing_ = false;
        std::vector<eng::Node*> slots = allVisible("saveloadon.png");
        if (!slots.empty()) {
            tap(*slots.front());
            return true;
        }
    }
    // Into the first free slot, else slot 1.
    if (tapPicture("saveloadoff.png")) return true;
    std::vector<eng::Node*> slots = allVisible("saveloadon.png");
    if (slots.size() > 1) {
        tap(*slots[1]);
        return true;
    }
    return tapPicture("button_close.png");
}

// ---------------------------------------------------------------- act

bool Autoplayer::act() {
    if (!director_.runningScene()) return false;
    if (actOnEvent()) return true;
    if (actOnEnding()) return true;
    if (actOnPopups()) return true;
    if (actOnTitle()) return true;
    if (actOnSetup()) return true;
    if (actOnSaveScreen()) return true;
    if (actOnTasks()) return true;
    if (actOnAside()) return true;
    if (actOnShops()) return true;
    if (actOnPlanner()) return true;
    if (actOnHome()) return true;
    if (actOnFestival()) return true;
    if (actOnTown()) return true;
    if (actOnExecution()) return true;
    // The logo and the one-frame loading screen need no tap.
    return visible("logozorvan.png") != nullptr || visible("loading_bg.png") != nullptr;
}

}  // namespace desktop
