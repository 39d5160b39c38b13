// What the tests that play event scripts with the event viewer share: a test's asset folder made
// ready for packed scripts, the shipped script sources under assets/csv, packing one into the
// folder as the build would, and running the viewer frame by frame until its event is over.
// Depends on CSVParse, GameManager, Settings and the desktop's EventViewer; the state they change
// is the test guard's to put back.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CSVParse.h"
#include "EventViewer.h"
#include "GameManager.h"
#include "Settings.h"
#include "eng/Assets.h"
#include "eng/Director.h"

namespace testsupport {

// The readable sources of the game's data: csv/event_N.txt, data/*.plist.
inline const std::filesystem::path& shippedSources() {
    static const std::filesystem::path folder = std::filesystem::path(HEARTH_TEST_DATA) / ".." / ".." / "assets";
    return folder;
}

// Scripts are packed into `folder`/csv, which is searched first; the shipped data (tables,
// property lists) behind it when asked. The settings are read again, the design is 640 x 1136
// and a game is made to play the scripts in.
inline void prepareScriptFolder(const std::filesystem::path& folder, bool withShippedData) {
    std::filesystem::create_directories(folder / "csv");
    std::vector<std::string> paths = {folder.string()};
    if (withShippedData) paths.push_back((shippedSources() / "data").string());
    eng::Assets::instance().setSearchPaths(paths);
    Settings::instance().reload();
    eng::Director& director = eng::Director::instance();
    director.setFrameSize(eng::Size(640, 1136));
    director.setDesignResolution(eng::Size(640, 1136));
    GameManager::sharedGameManager();
}

// The plain text of event `id`'s shipped script; "" when there is none.
inline std::string readScriptSource(int id) {
    std::ifstream in(shippedSources() / "csv" / ("event_" + std::to_string(id) + ".txt"), std::ios::binary);
    if (!in.good()) return std::string();
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes the script as the game reads it: csv/event_N.csv, enciphered, under `folder`.
inline void packScript(const std::filesystem::path& folder, int id, const std::string& plain) {
    std::ofstream(folder / "csv" / ("event_" + std::to_string(id) + ".csv"), std::ios::binary | std::ios::trunc)
        << CSVParse::packText(plain);
}

// The viewer tapping for the player through event `id`, a twentieth of a second after each wait
// begins, giving these answers in turn.
inline desktop::EventViewerOptions autotapping(int id, std::vector<int> answers) {
    desktop::EventViewerOptions options;
    options.eventID = id;
    options.autotap = true;
    options.tapAfter = 0.05;
    options.choices = std::move(answers);
    return options;
}

// Steps the director with the viewer, a frame at least, until its event is over or `limit`
// seconds have passed; true when it is over.
inline bool runViewer(desktop::EventViewer& viewer, double limit, double frame) {
    eng::Director& director = eng::Director::instance();
    for (double t = 0; t < limit; t += frame) {
        viewer.beforeStep(frame);
        director.step(frame);
        if (viewer.isFinished()) return true;
    }
    return false;
}

}  // namespace testsupport
