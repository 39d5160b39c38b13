// The player's rules for what the store sells and the wardrobe puts on: food and goods change her
// attributes at once, clothes swap the bonus of the clothes worn before for their own.
// Depends on Player.h and KivUtils (its number readers); the screens look the rewards up and save.
#include "Player.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "KivUtils.h"
#include "eng/TextFormat.h"

namespace {

constexpr const char* kGold = "goldChange";

std::string fixedText(double value) {
    return eng::format("%f", value);
}

double floatOf(const eng::Value* value) { return value ? std::strtod(value->asString().c_str(), nullptr) : 0.0; }

// Integer parsing as the C library reads it: the leading integer, 0 for "" or a missing value.
long long integerOf(const eng::Value* value) {
    return value ? KivUtils::leadingInteger(value->asString()) : 0;
}

double clampAttribute(double value) { return value < 0 ? 0 : value > 999 ? 999 : value; }

// new - old for every attribute of `names`, the non-zero ones only, in the names' order.
std::vector<std::pair<std::string, long long>> bonusDifferences(const eng::Dictionary& newReward,
                                                                const eng::Dictionary& oldReward,
                                                                const eng::Dictionary& names) {
    std::vector<std::pair<std::string, long long>> differences;
    for (const auto& entry : names) {
        const std::string& key = entry.first;
        if (key == kGold) continue;
        long long difference = integerOf(newReward.find(key)) - integerOf(oldReward.find(key));
        if (difference != 0) differences.emplace_back(key, difference);
    }
    return differences;
}

}  // namespace

void Player::changeAtt(const eng::Dictionary& reward, const eng::Dictionary& names) {
    for (const auto& entry : names) {
        const std::string& key = entry.first;
        if (key == kGold) continue;
        const eng::Value* change = reward.find(key);
        if (!change || change->asString().empty()) continue;
        dataDict.set(key, eng::Value(fixedText(clampAttribute(floatOf(dataDict.find(key)) + floatOf(change)))));
    }
}

void Player::wearBoughtClothes(const std::string& number, const eng::Dictionary& newReward,
                               const eng::Dictionary& oldReward, const eng::Dictionary& names) {
    changeDisplayDict.clear();
    // Unbounded on purpose: taking the clothes off again must give back exactly what they gave.
    for (const auto& [key, difference] : bonusDifferences(newReward, oldReward, names)) {
        changeDisplayDict.set(key, eng::Value(std::to_string(difference)));
        dataDict.set(key, eng::Value(fixedText(floatOf(dataDict.find(key)) + static_cast<double>(difference))));
    }
    nowDressingDict.set("nowDressing", eng::Value(number));
}

void Player::changeAttribute(const std::string& number, const eng::Dictionary& newReward,
                             const eng::Dictionary& oldReward, const eng::Dictionary& names) {
    changeDisplayDict.clear();
    for (const auto& [key, difference] : bonusDifferences(newReward, oldReward, names)) {
        changeDisplayDict.set(key, eng::Value(std::to_string(difference)));
        long long value = integerOf(dataDict.find(key)) + difference;
        value = value < 0 ? 0 : value > 999 ? 999 : value;
        dataDict.set(key, eng::Value(std::to_string(value)));
    }
    nowDressingDict.set("nowDressing", eng::Value(number));
}
