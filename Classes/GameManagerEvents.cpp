// GameManager's event triggers (reading the trigger table, choosing the event of a scene by
// condition and priority) and the services event hosts use: overlay events, menu switching and
// the rising rows of attribute changes.
// Depends on EventCondition, EventLayer, KivStatic, Settings, Rc4Base64, SQLite and the engine.
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "EventCondition.h"
#include "EventLayer.h"
#include "GameManager.h"
#include "KivUtils.h"
#include "KivStatic.h"
#include "Rc4Base64.h"
#include "Settings.h"
#include "eng/Actions.h"
#include "eng/Assets.h"
#include "eng/DigitLabel.h"
#include "eng/Log.h"
#include "eng/Menu.h"
#include "eng/PropertyList.h"
#include "eng/Sprite.h"
#include "eng/TextFormat.h"

namespace {

const char* const kDatabaseName = "database.sqlite";
// Parsed conditions kept across checks; far more than any shipped table holds.
constexpr size_t kConditionCacheLimit = 8192;

constexpr long long kLargestChange = 2147483647;         // one displayed change
constexpr long long kLargestTotal = 4611686018427387903;  // a month's running total (2^62 - 1)


}  // namespace

// ---------------------------------------------------------------- the trigger table

void GameManager::readEventDB() {
    std::string path = eng::Assets::instance().fullPath(kDatabaseName);
    if (path.empty()) path = kDatabaseName;
    TriggerFileIdentity identity;
    if (std::optional<eng::FileStamp> stamp = eng::FileStamp::of(path)) {
        identity = {path, *stamp};
        if (identity == triggerFileRead) return;  // the table in memory is this file's
    }
    triggerFileRead = TriggerFileIdentity{};
    eventConditionDict.clear();
    ++tableReads;
    sqlite3* db = nullptr;
    // Read only: a missing file must fail here rather than be created empty.
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    const eng::Assets& assets = eng::Assets::instance();
    if (rc != SQLITE_OK) {
        // The table is read at every check: the fault is told once per cause, not once per check.
        const char* why = db ? sqlite3_errmsg(db) : "out of memory";
        if (assets.firstReport("database " + path + " " + std::to_string(rc))) {
            std::fprintf(stderr, " Open the database %s failed\n", eng::printableLogText(path).c_str());
            std::fflush(stderr);
            eng::logf("打开数据库失败，错误码:%d ，错误原因:%s\n", rc, why);
        }
    } else {
        char* error = nullptr;
        if (sqlite3_exec(db, "SELECT condition,event FROM event", &GameManager::event_callback, this, &error) ==
            SQLITE_OK) {
            triggerFileRead = identity;
        } else {
            assets.warnOnce(std::string(kDatabaseName) + " cannot be read (" + (error ? error : "unknown fault") +
                            "): no story event can start");
        }
        sqlite3_free(error);
    }
    sqlite3_close(db);
}

int GameManager::event_callback(void* context, int columnCount, char** values, char** columnNames) {
    (void)columnNames;
    GameManager* manager = context ? static_cast<GameManager*>(context) : sharedGameManager();
    if (columnCount < 2 || !values || !values[1]) return 0;
    manager->eventConditionDict.set(values[1], std::string(values[0] ? values[0] : ""));
    return 0;
}

// ---------------------------------------------------------------- choosing an event

std::vector<std::string> GameManager::checkEventWithScene(const char* scene) {
    readEventDB();
    std::vector<std::pair<std::string, std::string>> candidates;  // event ID -> priority, in table order
    if (!eventConditionDict.empty() && player) {
        const std::string& key = Settings::instance().eventKey();
        if (key != conditionCacheKey || conditionCache.size() > kConditionCacheLimit) {
            conditionCache.clear();
            conditionCacheKey = key;
            rowConditions.clear();
        }
        if (rowConditionsRead != tableReads || rowConditions.size() != eventConditionDict.size()) {
            rowConditions.clear();
            rowConditions.reserve(eventConditionDict.size());
            for (const auto& row : eventConditionDict) {
                const std::string& text = row.second.asString();
                auto found = conditionCache.find(text);
                if (found == conditionCache.end()) {
                    auto parsed = std::make_shared<const EventCondition>(
                        EventCondition::fromText(rc4_base64_decrypt(key, text)));
                    found = conditionCache.emplace(text, std::move(parsed)).first;
                }
                rowConditions.push_back(found->second);
            }
            rowConditionsRead = tableReads;
        }
        const TriggerState state = TriggerState::of(*player, scene);
        size_t row = 0;
        for (const auto& entry : eventConditionDict) {
            const EventCondition& condition = *rowConditions[row++];
            if (condition.holds(state, entry.first)) candidates.emplace_back(entry.first, condition.priority());
        }
    }

    // Priority 0 takes over from everything before it; otherwise the lowest priority so far wins.
    long long best = 100000;
    long long chosen = 0;
    for (const auto& [eventID, priority] : candidates) {
        long long p = KivUtils::leadingInteger(priority);
        if (p == 0) {
            chosen = KivUtils::leadingInteger(eventID);
        } else if (p < best) {
            best = p;
            chosen = KivUtils::leadingInteger(eventID);
        }
    }
    if (chosen == 0) return {};
    return {std::to_string(chosen)};
}

int GameManager::checkOneEvent(const char* scene) {
    std::vector<std::string> chosen = checkEventWithScene(scene);
    return chosen.empty() ? 0 : static_cast<int>(KivUtils::leadingInteger(chosen.front()));
}

// ---------------------------------------------------------------- event hosts

void GameManager::addEvent(eng::Node* host, int eventID, int zOrder) { addEvent(host, eventID, nullptr, zOrder); }

void GameManager::addEvent(eng::Node* host, int eventID, PlayerSprite* figure, int zOrder) {
    if (!host) {
        eng::logWarningf("addEvent: no host for event %d", eventID);
        return;
    }
    eng::RefPtr<EventLayer> layer = EventLayer::newLayer(eventID, figure, nullptr);
    if (!layer) return;
    host->addChild(layer, zOrder);
    player->noteEventSeen(eventID);
}

void GameManager::toggleMenuTouchFrom(eng::Node* node, bool enabled) {
    if (!node) return;
    for (const eng::RefPtr<eng::Node>& child : node->children()) {
        if (auto* menu = dynamic_cast<eng::Menu*>(child.get())) menu->setEnabled(enabled);
    }
}

// ---------------------------------------------------------------- attribute-change rows

std::vector<eng::RefPtr<eng::Action>> GameManager::getAction(const eng::Dictionary& changes, eng::Node* parent,
                                                             bool showGold) {
    std::vector<eng::RefPtr<eng::Action>> started;
    if (!parent || !player) return started;
    eng::Dictionary names = eng::PropertyList::readDictionary("AttributeName.plist");
    if (!showGold) names.erase("goldChange");

    const float r = static_cast<float>(KivStatic::r());
    int n = 0;
    for (const auto& entry : names) {
        const std::string& key = entry.first;
        const eng::Value* change = changes.find(key);
        if (!change || change->asString().empty()) continue;
        // The reward reader keeps fields inside the int range; a change from elsewhere is kept there too,
        // so that its magnitude and the month's running total stay defined.
        const long long v = std::clamp<long long>(change->asInt64(), -kLargestChange, kLargestChange);
        // No icon or digit style says "no change", so a zero shows no row.
        if (v == 0) continue;

        eng::Dictionary& month = player->monthChangeDict;
        const long long before = std::clamp<long long>(month.get(key).asInt64(), -kLargestTotal, kLargestTotal);
        month.set(key, std::to_string(std::clamp(before + v, -kLargestTotal, kLargestTotal)));

        eng::RefPtr<eng::Sprite> row = eng::Sprite::create("blank.png", eng::Rect(0, 0, 152 * r, 40 * r));
        row->setPosition(KivStatic::spr(180, 164 + 48 * n));
        // More fatigue is bad news, so "tired" rises in the falling style and falls in the rising one.
        bool risingStyle = (v > 0) != (key == "tired");
        eng::RefPtr<eng::DigitLabel> digits = eng::DigitLabel::create(
            std::to_string(v > 0 ? v : -v), risingStyle ? "number_stadd.png" : "number_streduce.png", 28 * r,
            40 * r, '0');
        digits->setAnchorPoint({0, 0.5f});
        digits->setPosition(KivStatic::sprs(96, 20));
        row->addChild(digits);
        if (int icon = Player::iconNumber(key)) {
            std::string picture = eng::format("att%d_%d.png", icon, v > 0 ? 1 : 2);
            eng::RefPtr<eng::Sprite> sign = eng::Sprite::create(picture);
            sign->setAnchorPoint({0, 0.5f});
            sign->setPosition(KivStatic::sprs(0, 20));
            row->addChild(sign);
        }
        // The row and what it holds fade in together from nothing.
        row->setCascadeOpacity(true);
        row->setOpacity(0);
        row->setScale(1.2f);
        parent->addChild(row, 4);

        eng::Sprite* rowPtr = row.get();  // the row owns the action, so the action must not own the row
        eng::RefPtr<eng::Action> sequence = eng::Sequence::create({
            eng::Delay::create(0.1 * n),
            eng::Spawn::create({eng::FadeIn::create(0.1), eng::ScaleTo::create(0.1, 1.0f)}),
            eng::Delay::create(1.2),
            eng::MoveBy::create(0.1, KivStatic::sprs(0, 48)),
            eng::CallFunc::create([self = eng::RefPtr<GameManager>(this), rowPtr] { self->actionCallF1(rowPtr); }),
        });
        row->runAction(sequence);
        started.push_back(sequence);
        ++n;
    }
    return started;
}

void GameManager::actionCallF1(eng::Node* row) {
    if (row) row->removeFromParent(true);
}

void GameManager::actionCallF2(const std::vector<eng::RefPtr<eng::Action>>& actions) { (void)actions; }
