// The screens a reviewer or a test can open directly by name ("hearth --open planner"), each on a
// new game or on a loaded slot. The screens and their options are listed in ScreenOpenerList.cpp.
// Kept out of the game: the program and the tests link it. Depends on the engine's Scene and on
// GameManager / Player for preparing the game.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "eng/Ref.h"
#include "eng/Scene.h"

// What was asked for: the screen's name, the game it opens on and the screen's own options
// ("plan" -> "1,29,48", "ending" -> "6", "album-all" -> "1", ...), named as on the command line
// without the leading dashes.
struct OpenRequest {
    std::string name;
    int slot = -1;  // -1: a new game; 0..3: that save slot, loaded from the store
    std::map<std::string, std::string> options;

    bool has(const std::string& key) const { return options.count(key) != 0; }
    std::string option(const std::string& key, const std::string& fallback = "") const;
    // The option as an integer; `fallback` when absent or not a whole number.
    int intOption(const std::string& key, int fallback = 0) const;
};

class ScreenOpeners {
public:
    using Opener = std::function<eng::RefPtr<eng::Scene>(const OpenRequest&)>;
    struct Entry {
        std::string name;
        std::string description;  // one line for "--open list"
        Opener open;
    };

    static ScreenOpeners& instance();

    void add(const std::string& name, const std::string& description, Opener opener);
    const Entry* find(const std::string& name) const;
    // Every registered screen, by name.
    std::vector<const Entry*> entries() const;

    // Prepares the game the request names (a new game with the default name and call, or the
    // slot loaded) and builds the screen. Null, with `error` set, for an unknown name, a slot
    // outside 0..3, an empty slot or a screen that built nothing.
    eng::RefPtr<eng::Scene> open(const OpenRequest& request, std::string* error = nullptr) const;

    // A new game as the new-game screens would leave it, with "Emma" and "Papa" when no name is set.
    static void prepareNewGame();

    static constexpr const char* kDefaultName = "Emma";
    static constexpr const char* kDefaultCall = "Papa";

private:
    std::map<std::string, Entry> entries_;
};

// Puts every screen that opens by name into the table; instance() calls it once, when first asked.
void registerOpeners(ScreenOpeners& openers);
