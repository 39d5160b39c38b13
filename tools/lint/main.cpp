// lint: checks a whole shipped asset folder and prints one line per fault ("file:row: reason",
// row 0 for a file as a whole), then the event scripts not written yet, which do not fail.
// Usage: lint [--scripts] ASSET_FOLDER; --scripts first lists every written script and what
// starts it. Exit 0 without faults, 1 with faults, 2 for wrong usage.
// lint --screen-pictures ASSET_FOLDER prints the pictures the screens name, one a line.
#include <iostream>
#include <string>

#include "AssetIndex.h"
#include "AssetLint.h"
#include "ScreenPictures.h"
#include "eng/Log.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--screen-pictures") {
        eng::setLogSink([](const std::string&) {});
        for (const std::string& name : lint::ScreenPictures::needed(lint::AssetIndex(argv[2]))) std::cout << name << "\n";
        return 0;
    }
    bool listScripts = argc == 3 && std::string(argv[1]) == "--scripts";
    if (argc != 2 && !listScripts) {
        std::cerr << "usage: lint [--scripts] ASSET_FOLDER | lint --screen-pictures ASSET_FOLDER\n";
        return 2;
    }
    // The engine's own log lines about bad files would repeat what the report says.
    eng::setLogSink([](const std::string&) {});
    lint::AssetLint lint(argv[argc - 1]);
    lint.run();
    lint.report().print(std::cout, listScripts);
    return lint.report().hasFaults() ? 1 : 0;
}
