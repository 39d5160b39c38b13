// A damaged or fuzzed store opened, loaded, saved and reopened through the store's and the
// player's public calls. The first input byte chooses the damage: 0 takes the rest as the whole
// file; otherwise the rest patches a good store (saved from a played game) at offsets spread over
// the file, three bytes a patch, and the low bits of the first byte may cut its end.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FuzzSupport.h"
#include "GameManager.h"
#include "Player.h"
#include "eng/Assets.h"
#include "eng/KeyValueStore.h"

namespace {

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A store holding a saved game in slot 0 and slot 2 and the lasting values, as bytes.
const std::string& goodStore() {
    static const std::string bytes = [] {
        const std::string path = fuzz::workFolder() + "/good.sqlite";
        eng::KeyValueStore& store = eng::KeyValueStore::instance();
        store.close();
        store.open(path);
        Player& player = *GameManager::sharedGameManager()->player;
        player.gold = 1234;
        player.eventArray = {"101", "102"};
        player.saveProfile(0);
        player.saveProfile(2);
        store.flush();
        store.close();
        std::string whole = readWhole(path);
        std::filesystem::remove(path);
        return whole;
    }();
    return bytes;
}

void loadAll(Player& player) {
    for (int slot = 0; slot <= 3; ++slot) player.loadModelProfile(slot);
    player.loadForeverProfile();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpGameOnce();
    if (size == 0) return 0;
    const std::string& good = goodStore();
    std::string file;
    if (data[0] == 0) {
        file = fuzz::textOf(data + 1, size - 1);
    } else {
        file = good;
        for (size_t i = 1; i + 2 < size; i += 3) {
            size_t offset = ((static_cast<size_t>(data[i]) << 8) | data[i + 1]) * file.size() / 65536;
            if (offset < file.size()) file[offset] = static_cast<char>(data[i + 2]);
        }
        if (data[0] & 0x80) file.resize(file.size() * (data[0] & 0x7F) / 128);
    }
    fuzz::clearWorkFolder();
    const std::string path = fuzz::writeWorkFile("store/store.sqlite", file);
    // HEARTH_FUZZ_STORE_COPY=FILE keeps the damaged store of the input, for reading with sqlite3.
    if (const char* copy = std::getenv("HEARTH_FUZZ_STORE_COPY")) std::ofstream(copy, std::ios::binary) << file;

    Player& player = *GameManager::sharedGameManager()->player;
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    store.close();
    store.open(path);
    player.newGameStart();
    loadAll(player);
    player.years = 2048;
    player.months = 7;
    player.days = 11;
    const bool saved = player.saveProfile(1) && store.flush() && !store.inMemory();
    store.close();
    if (const char* copy = std::getenv("HEARTH_FUZZ_STORE_COPY"))
        std::filesystem::copy_file(path, std::string(copy) + ".saved", std::filesystem::copy_options::overwrite_existing);
    // What was saved must open again and read back.
    store.open(path);
    loadAll(player);
    player.loadModelProfile(1);
    if (saved && (player.years != 2048 || player.months != 7 || player.days != 11)) {
        std::fprintf(stderr, "slot 1 was saved as 2048-07-11 and reads back as %d-%02d-%02d (store %s)\n", player.years,
                     player.months, player.days, store.inMemory() ? "in memory" : "on disk");
        std::abort();
    }
    store.close();
    store.open(eng::KeyValueStore::kMemoryPath);
    return 0;
}
