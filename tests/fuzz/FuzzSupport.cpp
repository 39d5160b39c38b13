// The fuzz targets' shared set-up: work folder, asset search paths, silent logs, one game.
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "GameManager.h"
#include "Player.h"
#include "Settings.h"
#include "eng/Assets.h"
#include "eng/Director.h"
#include "eng/KeyValueStore.h"
#include "eng/Log.h"
#include "eng/Random.h"

#ifndef HEARTH_FUZZ_DEFAULT_ASSETS
// A relative path, so the fallback depends on the directory the fuzzer is started from.
#define HEARTH_FUZZ_DEFAULT_ASSETS "build/assets"
#endif

namespace fuzz {

namespace fs = std::filesystem;

namespace {

// Runs at exit, where an exception would end the process, so errors go into a code that is
// dropped.
void removeWorkFolder() {
    std::error_code ignored;
    fs::remove_all(workFolder(), ignored);
}

}  // namespace

const std::string& workFolder() {
    static const std::string folder = [] {
        std::error_code ec;
        fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        // The process id keeps fuzzers running side by side apart: process 4321 gets
        // hearth-fuzz-4321.
        fs::path own = base / ("hearth-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(own, ec);
        return own.string();
    }();
    // Registered after the name exists, so the folder goes before the name does.
    static const bool removedAtExit = (std::atexit(removeWorkFolder), true);
    (void)removedAtExit;
    return folder;
}

// The name must be relative, since joining an absolute path would replace the work folder. It may
// contain folders, as in "csv/reward.csv".
std::string writeWorkFile(const std::string& name, const std::string& bytes) {
    fs::path path = fs::path(workFolder()) / name;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the path is returned. Truncating removes what a longer earlier input left.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

void clearWorkFolder() {
    std::error_code ec;
    // If the folder cannot be opened the iterator is already at its end, and nothing happens.
    for (const auto& entry : fs::directory_iterator(workFolder(), ec)) fs::remove_all(entry.path(), ec);
}

std::string shippedAssets() {
    const char* folder = std::getenv("HEARTH_FUZZ_ASSETS");
    // A variable that is set but empty counts as unset.
    return folder && *folder ? folder : HEARTH_FUZZ_DEFAULT_ASSETS;
}

void setUpGameOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    // HEARTH_FUZZ_LOG=1 shows the game's lines, for reading what one input did.
    const char* logs = std::getenv("HEARTH_FUZZ_LOG");
    if (!logs || std::string(logs) != "1") eng::setLogSink([](const std::string&) {});
    eng::setLogThreshold(eng::LogLevel::Debug);
    // The work folder comes first, so a table written there hides the shipped one of the same
    // name.
    eng::Assets::instance().setSearchPaths({workFolder(), shippedAssets()});
    Settings::instance().reload();
    eng::Director& director = eng::Director::instance();
    director.reset();
    director.setFrameInterval(1.0 / 60);
    director.setFrameSize(eng::Size(640, 960));
    director.setDesignResolution(eng::Size(640, 960));
    // Opened before the game manager is made anew, so the game does not start on a store file on
    // disk.
    eng::KeyValueStore::instance().open(eng::KeyValueStore::kMemoryPath);
    // A fixed seed gives each run the same starting point for random choices, which helps an input
    // behave alike when replayed.
    eng::Random::instance().seed(20460101);
    GameManager::resetSharedGameManager();
    Player& player = *GameManager::sharedGameManager()->player;
    player.newGameStart();
    // The names are set after newGameStart, the same order the event target uses for each input.
    player.name = "Emma";
    player.call = "Papa";
}

std::string textOf(const uint8_t* data, size_t size) {
    // An empty input may come with a null pointer, which is never handed to the string
    // constructor. Zero bytes inside the data are kept.
    return size ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
}

}  // namespace fuzz
