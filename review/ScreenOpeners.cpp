// The table of screens that open by name, and the game each opens on.
// Depends on ScreenOpeners.h, GameManager, Player and eng/Log.h.
#include "ScreenOpeners.h"

#include <cerrno>
#include <cstdlib>

#include "GameManager.h"
#include "Player.h"
#include "eng/Log.h"

// Keeps the screens that open by name and opens one on a new game or on a save. instance fills the
// registry through registerOpeners on first use. open looks up the entry, prepares the shared
// player, and only then calls the opener, since openers read and change that player. Each failure
// is logged, copied to the caller's error text if one was given, and returned as a null scene.
std::string OpenRequest::option(const std::string& key, const std::string& fallback) const {
    auto it = options.find(key);
    return it == options.end() ? fallback : it->second;
}

int OpenRequest::intOption(const std::string& key, int fallback) const {
    auto it = options.find(key);
    if (it == options.end() || it->second.empty()) return fallback;
    char* end = nullptr;
    // Cleared first because strtol sets errno on overflow but does not reset it on success.
    errno = 0;
    long value = std::strtol(it->second.c_str(), &end, 10);
    // The whole text must be a number in range: "12x" and "3000000000" give the fallback, not 12
    // or a clamped value.
    if (errno != 0 || *end != '\0' || value < -2147483647L || value > 2147483647L) return fallback;
    return static_cast<int>(value);
}

ScreenOpeners& ScreenOpeners::instance() {
    static ScreenOpeners openers = [] {
        ScreenOpeners screens;
        registerOpeners(screens);
        return screens;
    }();
    return openers;
}

void ScreenOpeners::add(const std::string& name, const std::string& description, Opener opener) {
    // Adding an empty function takes the name out of the registry.
    if (!opener) {
        entries_.erase(name);
        return;
    }
    entries_[name] = Entry{name, description, std::move(opener)};
}

const ScreenOpeners::Entry* ScreenOpeners::find(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

std::vector<const ScreenOpeners::Entry*> ScreenOpeners::entries() const {
    std::vector<const Entry*> all;
    for (const auto& [name, entry] : entries_) all.push_back(&entry);
    return all;
}

void ScreenOpeners::prepareNewGame() {
    Player& player = *GameManager::sharedGameManager()->player;
    player.newGameStart();
    GameManager::sharedGameManager()->dialogueHistory.clear();
    // The defaults only fill gaps, so a name or call that is still set after newGameStart is kept.
    if (player.name.empty()) player.name = kDefaultName;
    if (player.call.empty()) player.call = kDefaultCall;
    player.fileID = 0;
}

eng::RefPtr<eng::Scene> ScreenOpeners::open(const OpenRequest& request, std::string* error) const {
    auto fail = [&](const std::string& why) {
        eng::log(why);
        if (error) *error = why;
        return eng::RefPtr<eng::Scene>();
    };
    const Entry* entry = find(request.name);
    if (!entry) return fail("no screen is called \"" + request.name + "\" (--open list names them)");
    if (request.slot > 3) return fail("there is no save slot " + std::to_string(request.slot));
    // Slots 0 to 3 load a save; a negative slot means a new game.
    if (request.slot >= 0) {
        Player& player = *GameManager::sharedGameManager()->player;
        player.loadModelProfile(request.slot);
        GameManager::sharedGameManager()->dialogueHistory.clear();
        // A slot never written reads back as year 0: nothing to open it on.
        if (player.years == 0) return fail("save slot " + std::to_string(request.slot) + " is empty");
    } else {
        prepareNewGame();
    }
    eng::RefPtr<eng::Scene> scene = entry->open(request);
    if (!scene) return fail("the screen \"" + request.name + "\" built nothing");
    return scene;
}
