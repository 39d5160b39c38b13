// What the tests that play event scripts with the event viewer share: the shipped script sources
// under assets/csv, packing one into a test's asset folder as the build would, and running the
// viewer frame by frame until its event is over. Depends on CSVParse and the desktop's EventViewer.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "CSVParse.h"
#include "EventViewer.h"
#include "eng/Director.h"

namespace testsupport {

// The readable sources of the game's data: csv/event_N.txt, data/*.plist.
inline const std::filesystem::path& shippedSources() {
    static const std::filesystem::path folder = std::filesystem::path(HEARTH_TEST_DATA) / ".." / ".." / "assets";
    return folder;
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
