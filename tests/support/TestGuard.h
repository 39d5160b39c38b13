// One test's hold on the state the engine and the game keep for the whole process: the asset search
// paths, the director, the picture caches, the audio, the key-value store, the random source, the
// notification centre and, where the game is linked, its settings, language and game manager.
// Made before the test, it saves what it finds and puts a known state in place; destroyed after
// it, it puts back what it saved. It also gives the test a folder of its own.
//
// Use it as the first member of a fixture, so that it is made before the fixture's SetUp and
// destroyed after its TearDown and after every later member (scenes, layers, a small disk):
//
//     class MyTest : public ::testing::Test {
//     protected:
//         void SetUp() override { eng::Assets::instance().setSearchPaths({guard_.folder().string()}); }
//         testsupport::TestGuard guard_;
//     };
//
// The known state: no asset search path, no scene, the director at 640 x 960 points and pixels
// and 60 frames a second, empty caches, the silent audio installed and emptied, the store open
// in memory, the random source seeded with kSeed, no observer, no renderer; with the game:
// English, the settings read again without the environment's HEARTH_CSV_KEY, HEARTH_EVENT_KEY
// and HEARTH_SHARE_LINK, and no game manager (the next sharedGameManager() makes a fresh one).
// The caches and the game manager are emptied again afterwards rather than given back.
//
// The folder is <build>/tests/tmp/<suite>/<test>, made empty at the start and removed at the end
// (kept when the test failed, to look at). ctest runs every test in a process of its own and
// several at once, so each test's folder is its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "eng/Assets.h"
#include "eng/Audio.h"
#include "eng/Director.h"
#include "eng/KeyValueStore.h"
#include "eng/NotificationCenter.h"
#include "eng/Random.h"
#include "eng/SpriteFrameCache.h"
#include "eng/TextureCache.h"

// The game's part, in the test programs that link the game.
#if __has_include("GameManager.h")
#include "GameManager.h"
#include "Settings.h"
#include "Strings.h"
#define HEARTH_TEST_GUARD_GAME 1
#endif

namespace testsupport {

class TestGuard {
public:
    static constexpr uint32_t kSeed = 20460101;

    TestGuard() {
        makeFolder();
        eng::Director& director = eng::Director::instance();
        saved_.paths = eng::Assets::instance().searchPaths();
        saved_.frameInterval = director.frameInterval();
        saved_.frameSize = director.frameSize();
        saved_.designSize = director.winSize();
        saved_.renderer = director.renderer();
        saved_.audio = &eng::AudioEngine::current();
        saved_.random = eng::Random::instance().state();
        eng::KeyValueStore& store = eng::KeyValueStore::instance();
        if (store.isOpen()) saved_.storePath = store.path();
#ifdef HEARTH_TEST_GUARD_GAME
        saved_.language = Strings::language();
        for (const char* name : kSettingsVariables) {
            const char* value = std::getenv(name);
            saved_.environment.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
#endif

        director.reset();
        director.setRenderer(nullptr);
        director.setFrameInterval(1.0 / 60);
        director.setFrameSize(eng::Size(640, 960));
        director.setDesignResolution(eng::Size(640, 960));
        eng::Assets::instance().setSearchPaths({});
        clearCaches();
        eng::AudioEngine::install(nullptr);
        eng::SilentAudio::shared().reset();
        store.close();
        store.open(eng::KeyValueStore::kMemoryPath);
        eng::Random::instance().seed(kSeed);
        eng::NotificationCenter::instance().clear();
#ifdef HEARTH_TEST_GUARD_GAME
        Strings::setLanguage(Strings::Language::English);
        Settings::instance().reload();
        GameManager::resetSharedGameManager();
#endif
    }

    ~TestGuard() {
        eng::Director& director = eng::Director::instance();
        director.reset();
#ifdef HEARTH_TEST_GUARD_GAME
        GameManager::resetSharedGameManager();
#endif
        eng::NotificationCenter::instance().clear();
        eng::KeyValueStore& store = eng::KeyValueStore::instance();
        store.close();
        if (saved_.storePath) store.open(*saved_.storePath);
        clearCaches();
        eng::SilentAudio::shared().reset();
        eng::AudioEngine::install(saved_.audio == &eng::SilentAudio::shared() ? nullptr : saved_.audio);
        eng::Random::instance().restore(saved_.random);
        director.setRenderer(saved_.renderer);
        director.setFrameInterval(saved_.frameInterval);
        director.setFrameSize(saved_.frameSize);
        director.setDesignResolution(saved_.designSize);
        eng::Assets::instance().setSearchPaths(saved_.paths);
#ifdef HEARTH_TEST_GUARD_GAME
        for (size_t i = 0; i < saved_.environment.size(); ++i) {
            if (saved_.environment[i]) {
                setenv(kSettingsVariables[i], saved_.environment[i]->c_str(), 1);
            } else {
                unsetenv(kSettingsVariables[i]);
            }
        }
        Settings::instance().reload();
        Strings::setLanguage(saved_.language);
#endif
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        if (!folder_.empty() && !(test && test->result()->Failed())) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }

    TestGuard(const TestGuard&) = delete;
    TestGuard& operator=(const TestGuard&) = delete;

    // This test's own folder, empty at the start.
    const std::filesystem::path& folder() const { return folder_; }
    // A file or folder name inside it, as a path string.
    std::string path(const std::string& name) const { return (folder_ / name).string(); }

private:
#ifdef HEARTH_TEST_GUARD_GAME
    static constexpr const char* kSettingsVariables[] = {"HEARTH_CSV_KEY", "HEARTH_EVENT_KEY", "HEARTH_SHARE_LINK"};
#endif

    static void clearCaches() {
        eng::SpriteFrameCache::instance().clear();
        eng::TextureCache::instance().clear();
    }

    // Parameterised names ("Sizes/LayoutTest.Fits/2") hold slashes: one folder level each would do
    // no harm, but a flat name is easier to find.
    static std::string flat(std::string name) {
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        return name;
    }

    void makeFolder() {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string suite = test ? flat(test->test_suite_name()) : "outside_a_test";
        const std::string name = test ? flat(test->name()) : "guard";
        folder_ = std::filesystem::path(HEARTH_TEST_TMP) / suite / name;
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        std::filesystem::create_directories(folder_, ignored);
    }

    struct Saved {
        std::vector<std::string> paths;
        double frameInterval = 1.0 / 60;
        eng::Size frameSize;
        eng::Size designSize;
        eng::Renderer* renderer = nullptr;
        eng::AudioEngine* audio = nullptr;
        eng::Random::State random;
        std::optional<std::string> storePath;  // the store was open on this path
#ifdef HEARTH_TEST_GUARD_GAME
        Strings::Language language = Strings::Language::English;
        std::vector<std::optional<std::string>> environment;  // kSettingsVariables, unset when empty
#endif
    };

    std::filesystem::path folder_;
    Saved saved_;
};

}  // namespace testsupport
