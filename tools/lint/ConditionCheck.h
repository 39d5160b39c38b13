// Checks one deciphered trigger condition: strict JSON, an object, only the keys the trigger
// rules know, each of its form and inside its value range, and at least one test (a condition
// without tests never fires). Depends on JsonCpp and Player (the attribute keys).
#pragma once

#include <string>
#include <vector>

namespace lint {

class ConditionCheck {
public:
    // The reasons the condition is wrong, in key order; empty when it is good. The scene names
    // it lists are appended to `scenes` when given.
    static std::vector<std::string> check(const std::string& text, std::vector<std::string>* scenes = nullptr);

    // Reasons a well-formed condition of event `eventId` can never hold: it needs the event itself
    // seen (only its own start records it), or needs an event seen that it also needs unseen.
    static std::vector<std::string> contradictions(const std::string& text, int eventId);

    // The scene names that the game's screens ask for.
    static const std::vector<std::string>& sceneNames();
};

}  // namespace lint
