// The clothes catalogues as the store and the wardrobe look them up: clothes number -> reward ID
// from "Clothes.plist" (sold) and "Clothes_out.plist" (never sold), per age group or all together.
// Depends on the engine's PropertyList and Dictionary.
#pragma once

#include <string>

#include "eng/Dictionary.h"

class ClothesTables {
public:
    // The default dress: clothes number "0", whose reward row carries no bonus of its own.
    static constexpr const char* kDefaultDress = "0";
    static constexpr const char* kDefaultDressReward = "546";

    // "clothes_<group>" of "Clothes.plist" with the same group of "Clothes_out.plist" over it.
    static eng::Dictionary ageGroupClothes(int ageGroup);
    // What fits her now: ageGroupClothes plus the default dress.
    static eng::Dictionary fittingClothes(int ageGroup);
    // Every group of both files ("Clothes_out.plist" wins), plus the default dress, so that owned
    // clothes of any age group can still be named.
    static eng::Dictionary allClothes();
    // The reward ID of a clothes number in a table, "" when it has none.
    static std::string rewardOf(const eng::Dictionary& table, const std::string& number);
};
