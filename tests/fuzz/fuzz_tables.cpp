// The enciphered tables through the game's own loaders: an input is the reward, task and ending
// tables as plain text, separated by byte 0x01. The first byte's low bit ships them enciphered
// (as the build does) or as raw bytes (a damaged or foreign file). Each reward row is applied to
// a player and the ending table chooses the ending of a new and of a grown game.
#include <cstdlib>
#include <vector>

#include "CSVParse.h"
#include "EndLayer.h"
#include "FuzzSupport.h"
#include "GameManager.h"
#include "Player.h"

namespace {

std::vector<std::string> sections(const std::string& text) {
    std::vector<std::string> parts(3);
    size_t at = 0;
    for (size_t k = 0; k < 3; ++k) {
        size_t end = k < 2 ? text.find('\x01', at) : std::string::npos;
        parts[k] = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpGameOnce();
    if (size == 0) return 0;
    const bool enciphered = (data[0] & 1) == 0;
    const std::vector<std::string> parts = sections(fuzz::textOf(data + 1, size - 1));
    const char* const names[3] = {"csv/reward.csv", "csv/task.csv", "csv/EndEvent.csv"};
    for (size_t k = 0; k < 3; ++k) fuzz::writeWorkFile(names[k], enciphered ? CSVParse::packText(parts[k]) : parts[k]);

    GameManager& manager = *GameManager::sharedGameManager();
    manager.rewardTable.clear();
    manager.taskTable.clear();
    manager.endingTable.clear();
    manager.readRewardCSV();
    manager.readTaskCSV();
    manager.readEndEvent();

    Player player = *manager.player;
    int applied = 0;
    for (const auto& entry : manager.rewardTable) {
        if (++applied > 16) break;
        player.mergeRewardValues(entry.second.asDictionary());
    }
    for (const Player* who : {manager.player.get(), &player}) {
        const int ending = EndLayer::chooseEnding(manager.endingRows, *who);
        const int event = EndLayer::eventOfEnding(ending);
        if (event < 0) std::abort();
    }
    return 0;
}
