// The clothes catalogues merged for the store and the wardrobe.
// Depends on ClothesTables.h and eng/PropertyList.h.
#include "ClothesTables.h"

#include "eng/PropertyList.h"

namespace {

// Merges the sold and the never-sold catalogue into one table by copying entries in a fixed order,
// where a later copy replaces an earlier one with the same number. The three table builders read
// the property lists on each call and return a fresh dictionary; rewardOf then looks a number up
// in such a table.
void addOver(eng::Dictionary& into, const eng::Dictionary& from) {
    for (const auto& [number, reward] : from) into.set(number, eng::Value(reward.asString()));
}

std::string groupKey(int ageGroup) { return "clothes_" + std::to_string(ageGroup); }

}  // namespace

eng::Dictionary ClothesTables::ageGroupClothes(int ageGroup) {
    eng::Dictionary clothes;
    addOver(clothes, eng::PropertyList::readDictionary("Clothes.plist").get(groupKey(ageGroup)).asDictionary());
    addOver(clothes, eng::PropertyList::readDictionary("Clothes_out.plist").get(groupKey(ageGroup)).asDictionary());
    return clothes;
}

eng::Dictionary ClothesTables::fittingClothes(int ageGroup) {
    eng::Dictionary clothes = ageGroupClothes(ageGroup);
    // Replaces any entry for "0" that the files hold, whereas allClothes keeps theirs.
    clothes.set(kDefaultDress, eng::Value(kDefaultDressReward));
    return clothes;
}

eng::Dictionary ClothesTables::allClothes() {
    eng::Dictionary sold = eng::PropertyList::readDictionary("Clothes.plist");
    eng::Dictionary kept = eng::PropertyList::readDictionary("Clothes_out.plist");
    eng::Dictionary clothes;
    for (int group = 1; group <= 3; ++group) addOver(clothes, sold.get(groupKey(group)).asDictionary());
    // A second loop, so that a never-sold entry wins even over a sold one from a later group.
    for (int group = 1; group <= 3; ++group) addOver(clothes, kept.get(groupKey(group)).asDictionary());
    if (!clothes.contains(kDefaultDress)) clothes.set(kDefaultDress, eng::Value(kDefaultDressReward));
    return clothes;
}

std::string ClothesTables::rewardOf(const eng::Dictionary& table, const std::string& number) {
    const eng::Value* reward = table.find(number);
    return reward ? reward->asString() : std::string();
}
