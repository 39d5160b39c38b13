// The fixture of the end-to-end screen tests: the build's shipped assets, an in-memory store, a
// fresh game manager on a 640 x 960 design, a fixed seed and the scene driver's finger. TestGuard
// holds the rest of the process's state and gives each test its folder (guard_.folder()).
// Screens are opened by their --open names, so a test starts exactly where a reviewer would.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>

#include "GameManager.h"
#include "Player.h"
#include "ScreenOpeners.h"
#include "Settings.h"
#include "TestGuard.h"
#include "eng/Assets.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/SceneDriver.h"

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Assets::instance().setSearchPaths({HEARTH_SHIPPED_ASSETS});
        Settings::instance().reload();
        eng::Director& director = eng::Director::instance();
        director.setFrameSize(eng::Size(640, designHeight()));
        director.setDesignResolution(eng::Size(640, designHeight()));
        manager = GameManager::sharedGameManager();
        player = manager->player.get();
    }

    // Hides the shipped trigger table behind an empty one, so that no story event of a scene
    // ("main", "execute", the places) interrupts what a test drives.
    void withoutStoryEvents() {
        const std::string folder = guard_.path("no_story_events");
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/database.sqlite";
        sqlite3* db = nullptr;
        if (sqlite3_open(path.c_str(), &db) == SQLITE_OK)
            sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS event (condition TEXT, event TEXT); DELETE FROM event;", nullptr,
                         nullptr, nullptr);
        sqlite3_close(db);
        eng::Assets::instance().setSearchPaths({folder, HEARTH_SHIPPED_ASSETS});
    }

    // 960 unless a test overrides it (the tall phone is 1136).
    virtual float designHeight() const { return 960; }

    // Opens a screen by its --open name on a new game (or `slot`) and runs its first frame.
    // Fails the test when the screen cannot be opened.
    eng::Scene* open(const std::string& name, std::map<std::string, std::string> options = {}, int slot = -1) {
        OpenRequest request;
        request.name = name;
        request.slot = slot;
        request.options = std::move(options);
        std::string why;
        eng::RefPtr<eng::Scene> scene = ScreenOpeners::instance().open(request, &why);
        EXPECT_TRUE(scene) << why;
        if (!scene) return nullptr;
        eng::Director& director = eng::Director::instance();
        if (director.runningScene()) {
            director.replaceScene(scene);
        } else {
            director.runWithScene(scene);
        }
        driver.stepFrames(1);
        return scene.get();
    }

    // Taps the centre of the first visible node showing that picture; false when none is shown.
    bool tapPicture(const std::string& picture) {
        for (eng::Node* node : driver.findAllByPicture(picture)) {
            if (driver.visibleInScene(*node)) {
                driver.tap(eng::SceneDriver::worldCenter(*node));
                return true;
            }
        }
        return false;
    }

    // First: it holds the process's state until every other member is gone.
    testsupport::TestGuard guard_;
    eng::SceneDriver driver;
    GameManager* manager = nullptr;
    Player* player = nullptr;
};
