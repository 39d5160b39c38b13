// The rules of the month's execution: the day timer, one day's processing, the gold of a day,
// the changes of a period, its end with events and level-ups, triggered and birthday events,
// the outing, the vacation and its holiday. The displays are in ExecuteLayerDisplays.cpp.
// Depends on EventLayer, GameManager, Player, SceneRegistry, KivUtils and the engine.
//
// Sections: building; rules without a screen; the days; one day; gold and
// changes; the end of a period; events; outing and vacation.
#include "ExecuteLayer.h"

#include "GuideLayer.h"
#include "Strings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "ActivityScenes.h"
#include "EventLayer.h"
#include "GameManager.h"
#include "KivUtils.h"
#include "Player.h"
#include "SceneRegistry.h"
#include "ScheduleLayer.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/PropertyList.h"
#include "eng/Random.h"
#include "eng/TextFormat.h"

namespace {

constexpr int kGoldCeiling = 999999999;
constexpr int kVacationEvent = 2020;
constexpr int kBirthdayEvent = 2012;
constexpr int kIdleEndEvent = 62302;
constexpr float kGuideWordsRoom = 96;  // points: two lines of the guide's words on their plate


}  // namespace

// ---------------------------------------------------------------- building

void ExecuteLayer::planFromText(const std::string& text) {
    std::map<int, std::string>& plan = GameManager::sharedGameManager()->monthPlanDict;
    plan.clear();
    std::vector<std::string> keys = KivUtils::split(text, ",");
    for (size_t p = 0; p < keys.size() && p < 3; ++p) {
        if (!keys[p].empty()) plan[static_cast<int>(p)] = std::to_string(KivUtils::leadingInteger(keys[p]));
    }
}

eng::RefPtr<eng::Scene> ExecuteLayer::scene() {
    auto scene = eng::Scene::create();
    scene->addChild(eng::make<ExecuteLayer>());
    return scene;
}

ExecuteLayer::ExecuteLayer() {
    classTable_ = eng::PropertyList::readDictionary("Class.plist");
    attributeNames_ = eng::PropertyList::readDictionary("AttributeName.plist");
    std::map<int, std::string>& plan = gameManager->monthPlanDict;
    std::string missing;
    for (int p = 0; p < 3; ++p) {
        if (plan.count(p) && !plan[p].empty()) continue;
        plan[p] = kFillerKey;
        missing += missing.empty() ? std::to_string(p) : ", " + std::to_string(p);
    }
    if (!missing.empty()) {
        eng::logf("the month plan has no item for period %s: rest (%s) is planned there", missing.c_str(), kFillerKey);
    }
    // A screen built within a period (back from the store) takes its earlier days as paid.
    const int d = player->days;
    paidDays_ = d <= 10 ? d - 1 : d <= 20 ? d - 11 : d - 21;
    buildHeader();
    startDays(kDaySeconds);
    // The first month's guide says the days pass without a tap (it takes none of the screen's touches),
    // then, over the month's summary, how to go home; its words under her bubble hide no number.
    if (auto guide = GuideLayer::createIfWanted([this] {
            if (!summaryMask_) {
                // Between her picture and the period's title where two lines fit, else under the title:
                // what the words ask her father to watch stays in view.
                GuideLayer::Step watch{Strings::get("guide.watch"), nullptr};
                if (animation_ && title_) {
                    const float pictureBottom = animation_->convertToWorldSpace({0, 0}).y;
                    const float titleTop = title_->convertToWorldSpace({0, title_->contentSize().height}).y;
                    const float titleBottom = title_->convertToWorldSpace({0, 0}).y;
                    const float middle =
                        pictureBottom - titleTop >= kGuideWordsRoom ? (pictureBottom + titleTop) / 2 : titleBottom - kGuideWordsRoom / 2;
                    watch.wordsAtTop = eng::Director::instance().winSize().height - middle;
                }
                return watch;
            }
            const float bottomWords = eng::Director::instance().winSize().height - 56;
            return GuideLayer::Step{Strings::get("guide.summary"),
                                    GuideLayer::findShown(summaryMask_.get(), "button_close.png"), false, bottomWords};
        }))
        addChild(guide, 900);
}

// ---------------------------------------------------------------- rules without a screen

int ExecuteLayer::getMonthDayCout(int year, int month) { return ScheduleLayer::getDayCount(year, month); }

// Chooses the shortage event by the band of the activity that could not be paid: 23 falls in 15 to
// 24 and gives 4203. Everything above 74 gives 62301, including the idle activity 100 that takes
// over after an unaffordable vacation.
int ExecuteLayer::getLackOfMoneyEventNum(int activity) {
    if (activity <= 14) return 4103;
    if (activity <= 24) return 4203;
    if (activity <= 34) return 4303;
    if (activity <= 44) return 4403;
    if (activity <= 54) return 4504;
    if (activity <= 64) return 4604;
    if (activity <= 74) return 4704;
    return 62301;
}

int ExecuteLayer::getAnimationNum(int activity) {
    if (activity <= 14) return 1;
    if (activity <= 74) return (activity - 5) / 10 + 1;  // 15-24 -> 2 ... 65-74 -> 7
    switch (activity) {
        case 80: return 8;
        case 75: case 76: case 77: case 78: case 79: case 81: case 82: return 10;
        case 83: case 84: return 12;
        case 85: case 86: return 11;
        case 87: case 88: return 13;
        case 89: case 90: return 14;
        case 91: case 92: return 15;
        case 93: case 94: return 16;
        case 95: case 96: return 17;
        case 97: case 98: return 18;
        case 206: return 9;
        case 100: return 23;
        default: return 18;
    }
}

int ExecuteLayer::subjectNumber(const std::string& key) {
    static const std::pair<const char*, int> table[] = {
        {"1", 1},   {"5", 2},   {"9", 3},   {"13", 4},  {"17", 5},  {"21", 6},  {"25", 7},  {"29", 8},  {"30", 10},
        {"32", 11}, {"34", 12}, {"36", 13}, {"38", 14}, {"40", 15}, {"42", 16}, {"44", 17}, {"46", 18}, {"99", 23}};
    for (const auto& [itemKey, number] : table) {
        if (key == itemKey) return number;
    }
    return 0;
}

int ExecuteLayer::holidayEvent(int year, int month, bool odd) {
    const int season = month >= 3 && month <= 5 ? 1 : month >= 6 && month <= 8 ? 2 : month >= 9 && month <= 11 ? 3 : 4;
    if (year == 2046) {
        if (season < 4) return (odd ? 3100 : 3200) + season;
        return month == 12 ? 3204 : 3104;
    }
    if (year == 2047) {
        if (season < 4) return (odd ? 3300 : 3400) + season;
        if (month == 12) return 3404;
        return odd ? 3204 : 3304;
    }
    // Winter's January and February belong to the year-number of the December before them.
    const int k = month >= 3 ? year - 2043 : year - 2044;
    std::string text = eng::format("3%i0%i", k, season);
    return static_cast<int>(KivUtils::leadingInteger(text));
}

std::string ExecuteLayer::backgroundOf(const std::string& key) {
    const long long k = KivUtils::leadingInteger(key);
    // Each lesson in its own room, four levels to a subject: schooling in the classroom,
    // swordplay at the guard post's yard, magic at the alchemist's, etiquette in the Inner City,
    // dance on the stage, painting out on the meadow, theology in the church.
    static const int lessonRooms[] = {4, 20, 21, 5, 46, 42, 12};
    if (k >= 1 && k <= 28 && key == std::to_string(k)) return "bg_" + std::to_string(lessonRooms[(k - 1) / 4]) + ".jpg";
    static const std::pair<const char*, int> table[] = {{"29", 2}, {"30", 27}, {"32", 12}, {"34", 17},
                                                        {"36", 19}, {"38", 13}, {"40", 18}, {"42", 16},
                                                        {"44", 20}, {"46", 21}, {"48", 2},  {"99", 2}};
    for (const auto& [itemKey, number] : table) {
        if (key == itemKey) return "bg_" + std::to_string(number) + ".jpg";
    }
    return {};
}

// activityOf uses the level as an offset from the item's key, so the caps keep an item on its own
// rows: level 4 with activity 14 would become 5 and is held at 4, level 2 with activity 82 is held
// at 2. Activities 80 and 206 return to level 1 whatever the level was.
int ExecuteLayer::raisedLevel(int level, int activity) {
    int raised = level + 1;
    if (raised > 4 && activity >= 11 && activity <= 74) {
        raised = 4;
    } else if (activity == 206 || activity == 80) {
        raised = 1;
    } else if (raised > 2 && activity >= 81 && activity <= 98) {
        raised = 2;
    }
    return raised;
}

// ---------------------------------------------------------------- the days

void ExecuteLayer::startDays(float timer) {
    // The timer is set even when the days already run; only the scheduling is skipped, so the
    // update is not registered twice. kDaySeconds asks for a day on the next update, 0 for a full
    // wait.
    dayTimer_ = timer;
    if (passing_) return;
    scheduleUpdate();
    passing_ = true;
}

void ExecuteLayer::stopDays() {
    unscheduleUpdate();
    passing_ = false;
}

void ExecuteLayer::update(float dt) {
    if (dayTimer_ >= kDaySeconds) {
        passDate();
        // Assigned after passDate, so it replaces a timer that startDays may have set during the
        // day, and the next day comes after a normal wait.
        dayTimer_ = dt;
    } else {
        dayTimer_ += dt;
    }
}

void ExecuteLayer::onShown() {
    // Picks up the month when this screen comes back, for instance from a pushed event scene.
    // Queued events go first, one per return, then the month's end, and only then the outing or
    // vacation that those events had held up.
    purgeUnusedPictures();
    updateMoney();
    const int monthDays = getMonthDayCout(player->years, player->months);
    if (!pendingEvents_.empty()) {
        runDynamicEventWithArray(pendingEvents_);
    } else if (player->days > monthDays) {
        stopDays();
        if (!summaryMask_) monthState();
    } else if (shortOfMoney_) {
        // An unaffordable vacation leaves currentActivity_ at 332 until the next day is passed;
        // without this exit the refused vacation's event would start.
        return;
    } else if (currentActivity_ == kOutingActivity) {
        toTownMap();
    } else if (currentActivity_ == kVacationActivity) {
        startOverlayEvent(kVacationEvent);
    }
}

// ---------------------------------------------------------------- one day

void ExecuteLayer::setProgress(const std::string& key, int level, int periodsDone) {
    player->classDic.set(key, eng::Value(eng::Value::Array{std::to_string(level), std::to_string(periodsDone)}));
}

int ExecuteLayer::activityOf(const std::string& key, int level) const {
    return classTable_.get(std::to_string(KivUtils::leadingInteger(key) + level - 1)).asInt();
}

void ExecuteLayer::passDate() {
    const int d = player->days;
    const int monthDays = getMonthDayCout(player->years, player->months);
    if (d > monthDays) {
        stopDays();
        if (!summaryMask_) monthState();
        return;
    }
    const int period = periodOfDay(d);
    currentKey_ = gameManager->monthPlanDict[period];
    if (d == 1) {
        player->monthChangeDict.clear();
        player->monthStartGold = player->gold;
    }
    currentActivity_ = activityOf(currentKey_, player->levelOf(currentKey_));
    if (shortOfMoney_) {
        currentActivity_ = kIdleActivity;
        currentKey_ = kIdleKey;
    }
    if (currentActivity_ == kVacationActivity || currentActivity_ == kOutingActivity) {
        outingOrVacation(d, monthDays);
        return;
    }

    const bool firstDay = d == 1 || d == 11 || d == 21;
    if (!firstDay && !shortOfMoney_ && checkMoneyEnough(currentActivity_)) {
        // No day is given for free: the purse ran dry within the period, so its rest goes idle.
        // The day is played again, as an unpaid one, when the shortfall's event ends.
        runOutOfMoney();
        return;
    }

    player->nowSubjectID = subjectNumber(currentKey_);
    checkDynamicEvent();
    runDynamicEventWithArray(pendingEvents_);

    if (firstDay) {
        removePeriodDisplays();
        showPeriodBackground(currentKey_);
        paidDays_ = 0;
        paidKey_.clear();
        shortOfMoney_ = checkMoneyEnough(currentActivity_);
        // Stopped before the event starts: its end is what resumes the days.
        stopDays();
        if (shortOfMoney_) {
            noteShortfall();
            startOverlayEvent(getLackOfMoneyEventNum(currentActivity_));
            showPeriodTitle(kIdleActivity, getAnimationNum(kIdleActivity));
        } else {
            const int done = player->periodsOf(currentKey_);
            if (done == 0) addEventWithPlist("FirstEvent");
            else startLaterOpening(done);
            setProgress(currentKey_, player->levelOf(currentKey_), done + 1);
            showPeriodTitle(currentActivity_, getAnimationNum(currentActivity_));
        }
    }
    if (d == 2 || d == 12 || d == 22) {
        runAnimationWithNum(shortOfMoney_ ? getAnimationNum(kIdleActivity) : getAnimationNum(currentActivity_));
    }
    if (d == 10 || d == 20 || d == monthDays) {
        purgeUnusedPictures();
        stopDays();
        if (shortOfMoney_ && !paidKey_.empty()) {
            const double paid = static_cast<double>(paidDays_) / (d == monthDays ? monthDays - 20 : 10);
            applyPeriodChanges({{paidActivity_, paid}, {kIdleActivity, 1 - paid}});
        } else {
            changeData(currentActivity_);
        }
        addAttChangeInfo();
    }
    updateDate();
    if (!checkMoneyEnough(currentActivity_)) {
        changeMoney(currentActivity_);
        ++paidDays_;
    }
    player->nowSubjectID = 0;
    player->days += 1;
}

void ExecuteLayer::runOutOfMoney() {
    paidKey_ = currentKey_;
    paidActivity_ = currentActivity_;
    shortOfMoney_ = true;
    noteShortfall();
    stopDays();
    startOverlayEvent(getLackOfMoneyEventNum(currentActivity_));
    showPeriodTitle(kIdleActivity, getAnimationNum(kIdleActivity));
    currentActivity_ = kIdleActivity;
    currentKey_ = kIdleKey;
}

void ExecuteLayer::noteShortfall() {
    eng::Dictionary& help = player->helpDict;
    help.set(kShortfallsKey, std::to_string(help.get(kShortfallsKey).asInt() + 1));
}

// ---------------------------------------------------------------- gold and changes

int ExecuteLayer::dayGoldOf(int activity) {
    const eng::Value* row = gameManager->rewardTable.find(std::to_string(activity));
    if (!row) return 0;
    return static_cast<int>(KivUtils::leadingInteger(gameManager->minORmax(row->asDictionary().get("goldChange").asString())));
}

int ExecuteLayer::vacationCost() {
    // The holiday's price is its row's, the one its tile shows; the usual price when the row has none.
    const int cost = -dayGoldOf(kVacationActivity);
    return cost > 0 ? cost : kVacationCost;
}

// Returns true when the day cannot be paid: 100 gold and a day of -150 leave -50. The idle
// activity gives true and other activities outside 1 to 98 give false, both without looking at the
// purse. The sum is 64-bit so that it cannot overflow.
bool ExecuteLayer::checkMoneyEnough(int activity) {
    if (activity == kIdleActivity) return true;
    if (activity < 1 || activity > 98) return false;
    return static_cast<long long>(player->gold) + dayGoldOf(activity) < 0;
}

void ExecuteLayer::changeMoney(int activity) {
    if (activity == kOutingActivity || activity == kVacationActivity) return;
    const long long g = dayGoldOf(activity);
    const long long gold = std::clamp<long long>(static_cast<long long>(player->gold) + g, 0, kGoldCeiling);
    player->gold = static_cast<int>(gold);
    eng::Dictionary& month = player->monthChangeDict;
    month.set("goldChange", std::to_string(month.get("goldChange").asInt64() + g));
    updateMoney();
}

void ExecuteLayer::changeData(int activity) { applyPeriodChanges({{activity, 1.0}}); }

void ExecuteLayer::applyPeriodChanges(const std::vector<std::pair<int, double>>& shares) {
    periodChanges_.clear();
    std::vector<eng::Dictionary> rows;
    for (const auto& share : shares) rows.push_back(gameManager->getRewardDicByRewardID(std::to_string(share.first)));
    for (const auto& entry : attributeNames_) {
        const std::string& name = entry.first;
        if (name == "goldChange") continue;
        double change = 0;
        bool present = false;
        for (size_t i = 0; i < rows.size(); ++i) {
            const eng::Value* field = rows[i].find(name);
            if (!field || field->asString().empty()) continue;
            present = true;
            change += shares[i].second == 1.0 ? field->asDouble() : field->asDouble() * shares[i].second;
        }
        if (!present) continue;
        const double value = std::clamp(change + player->dataDict.get(name).asDouble(), 0.0, 999.0);
        player->dataDict.set(name, eng::format("%.1f", value));
        // A whole period shows the row's integer; a shared one the integer of what it gave.
        const long long whole = shares.size() == 1 && shares[0].second == 1.0
                                    ? KivUtils::leadingInteger(rows[0].get(name).asString())
                                    : static_cast<long long>(change);
        if (whole != 0) periodChanges_.set(name, std::to_string(whole));
    }
}

// ---------------------------------------------------------------- the end of a period

void ExecuteLayer::attDismiss() {
    if (changeMenu_) changeMenu_->removeFromParent();
    changeMenu_ = nullptr;
    const std::string key = currentKey_;
    const int level = player->levelOf(key);
    const int done = player->periodsOf(key);
    if (shortOfMoney_) {
        shortOfMoney_ = false;
        startOverlayEvent(kIdleEndEvent);
    } else {
        const long long k = KivUtils::leadingInteger(key);
        std::string table = "EndEvent";
        if (k >= 1 && k <= 28) {
            if (done == 10 || done == 20) table = "runkup10";
            else if (done == 30) table = "runkup30";
        } else if (k >= 30 && k <= 47 && done == 10) {
            table = "runkup10";
        }
        if (table != "EndEvent" || !startClosing(done)) addEventWithPlist(table);
    }
    if (done % 10 == 0) setProgress(key, raisedLevel(level, currentActivity_), done);
    if (!paidKey_.empty()) {
        // The item taught part of the period before the purse ran dry: that period counts.
        const int paidDone = player->periodsOf(paidKey_);
        if (paidDone % 10 == 0) setProgress(paidKey_, raisedLevel(player->levelOf(paidKey_), paidActivity_), paidDone);
        paidKey_.clear();
    }
}

// ---------------------------------------------------------------- events

void ExecuteLayer::startOverlayEvent(int eventID) {
    if (eventID == 0) {
        // Nothing to play: go on as if it had ended, on the next frame like an ended event.
        eng::RefPtr<ExecuteLayer> self(this);
        // The captured reference keeps the layer alive until the callback runs. onEventFin takes
        // the null layer as an ended event other than the vacation's and resumes the days.
        scheduleOnce("noEvent", [self](float) { self->onEventFin(nullptr); }, 0);
        return;
    }
    gameManager->addEvent(this, eventID, 0);
}

void ExecuteLayer::addEventWithPlist(const std::string& table) {
    const eng::Dictionary events = eng::PropertyList::readDictionary(table + ".plist");
    const int eventID = static_cast<int>(KivUtils::leadingInteger(events.get(currentKey_).asString()));
    if (eventID == 0) eng::logf("%s.plist names no event for item %s: the days go on", table.c_str(), currentKey_.c_str());
    startOverlayEvent(eventID);
}

void ExecuteLayer::startLaterOpening(int periodsDone) {
    if (!startPooledScene(ActivityScenes::kTableName, "lastScene", "opening", periodsDone)) addEventWithPlist("DailyEvent");
}

bool ExecuteLayer::startClosing(int periodsDone) {
    return startPooledScene(ActivityScenes::kClosingTableName, "lastClosing", "closing", periodsDone);
}

bool ExecuteLayer::startPooledScene(const char* table, const char* lastPrefix, const char* role, int periodsDone) {
    // The last scene of each item is kept with the save, so a loaded game does not replay it either.
    const std::string lastKey = lastPrefix + currentKey_;
    const int eventID = ActivityScenes::choose(eng::PropertyList::readDictionary(table), currentKey_,
                                               player->getAgeGroup(), player->levelOf(currentKey_), periodsDone,
                                               player->helpDict.get(lastKey).asInt());
    if (eventID == 0) return false;
    eng::logf("scene: %s event %d (item %s)", role, eventID, currentKey_.c_str());
    player->helpDict.set(lastKey, std::to_string(eventID));
    startOverlayEvent(eventID);
    return true;
}

void ExecuteLayer::checkDynamicEvent() {
    std::vector<std::string> found = gameManager->checkEventWithScene("execute");
    if (player->months == player->birth_months && player->days == player->birth_days) {
        std::vector<std::string> birthday = gameManager->checkEventWithScene("birthday");
        found.insert(found.end(), birthday.begin(), birthday.end());
        // Queued last, and runDynamicEventWithArray takes from the back, so the birthday plays
        // before the day's other events.
        found.push_back(std::to_string(kBirthdayEvent));
    }
    pendingEvents_.insert(pendingEvents_.end(), found.begin(), found.end());
}

void ExecuteLayer::runDynamicEventWithArray(std::vector<std::string>& events) {
    if (events.empty()) return;
    const std::string last = events.back();
    int played = static_cast<int>(KivUtils::leadingInteger(last));
    if (played == kBirthdayEvent) {
        const int before = player->age;
        player->age += 1;
        played = before == 13 ? 116 : before == 15 ? 117 : kBirthdayEvent;
        KivUtils::removeStringFromArray(&events, last);
        gameManager->afterEventTarget = 4;
        player->storeOrigin = 1;
    } else if (played == 1818 || played == 1717 || played == 1915) {
        gameManager->afterEventTarget = 4;
        player->storeOrigin = 1;
    } else {
        gameManager->afterEventTarget = 5;
    }
    if (gameManager->afterEventTarget == 4 && !SceneRegistry::instance().contains(kTargetStore)) {
        // Without a store to open, the present waits and the month goes on.
        eng::logf("no store to open after event %d: back to the days", played);
        gameManager->afterEventTarget = 5;
    }
    KivUtils::removeStringFromArray(&events, std::to_string(played));
    eng::Director::instance().pushScene(EventLayer::sceneWithID(played));
    player->noteEventSeen(played);
}

void ExecuteLayer::onEventFin(eng::Layer* eventLayer) {
    auto* finished = dynamic_cast<EventLayer*>(eventLayer);
    if (finished && finished->eventID() == kVacationEvent) {
        const int cost = vacationCost();
        if (player->gold < cost) {
            // The purse was emptied during the holiday's days (a present from the store): the
            // holiday cannot be paid and the period goes idle like any unpaid one.
            shortOfMoney_ = true;
            noteShortfall();
            startOverlayEvent(getLackOfMoneyEventNum(kVacationActivity));
            return;
        }
        player->gold -= cost;
        eng::Dictionary& month = player->monthChangeDict;
        month.set("goldChange", std::to_string(month.get("goldChange").asInt64() - cost));
        goToHolidays();
        return;
    }
    stopDays();
    startDays(0);
}

// ---------------------------------------------------------------- outing and vacation

void ExecuteLayer::outingOrVacation(int d, int monthDays) {
    updateDate();
    // The rest of the period; on its first day 9, or up to the month's end in the third period.
    const int n = d > 20 ? monthDays - d : (periodOfDay(d) + 1) * 10 - d;
    stopDays();
    removePeriodDisplays();
    showBackground("bg_2.jpg");

    const bool vacation = currentActivity_ == kVacationActivity;
    if (vacation && player->gold < vacationCost()) {
        shortOfMoney_ = true;
        startDays(kDaySeconds);
        return;
    }
    if (!vacation) player->outingCount = 0;
    for (int i = 0; i < n; ++i) {
        checkDynamicEvent();
        player->days += 1;
    }
    checkDynamicEvent();
    if (!pendingEvents_.empty()) {
        runDynamicEventWithArray(pendingEvents_);
    } else if (vacation) {
        startOverlayEvent(kVacationEvent);
    } else {
        toTownMap();
    }
}

void ExecuteLayer::toTownMap() {
    if (eng::RefPtr<eng::Scene> map = SceneRegistry::instance().build(kTargetMap)) {
        eng::Director::instance().replaceScene(map);
        return;
    }
    // No town yet: the outing ends at once, as the map would end it, one day later.
    eng::log("the outing has no town map to go to: the days go on");
    player->days += 1;
    eng::Director::instance().replaceScene(ExecuteLayer::scene());
}

void ExecuteLayer::goToHolidays() {
    const bool odd = (eng::Random::instance().next32() & 1u) != 0;
    const int holiday = holidayEvent(player->years, player->months, odd);
    gameManager->afterEventTarget = 6;
    eng::Director::instance().replaceScene(EventLayer::sceneWithID(holiday));
    // Moves past the vacation's last day: 20 becomes 21, and the month's last day becomes one
    // beyond it, which brings up the month summary.
    player->days += 1;
    const eng::Value* task = player->_TaskDic.find("10");
    if (task && task->asString() == "0") player->_TaskDic.set("10", std::string("1"));
}
