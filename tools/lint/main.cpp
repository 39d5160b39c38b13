// lint: checks a whole shipped asset folder and prints one line per fault ("file:row: reason",
// row 0 for a file as a whole); an event the game can start without a script is one of them.
// Usage: lint [--scripts] [--allow-missing] ASSET_FOLDER; --scripts first lists every written
// script and what starts it; --allow-missing lists the scripts not written yet under their own
// heading without failing. Exit 0 without faults, 1 with faults, 2 for wrong usage.
// lint --screen-pictures ASSET_FOLDER prints the pictures the screens name, one a line.
#include <iostream>
#include <string>

#include "AssetIndex.h"
#include "AssetLint.h"
#include "GameFonts.h"
#include "ScreenPictures.h"
#include "eng/Log.h"
#include "eng/TextBackend.h"
#ifdef HEARTH_LINT_REAL_FONTS
#include "SdlTextBackend.h"
#endif

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--screen-pictures") {
        eng::setLogSink([](const std::string&) {});
        for (const std::string& name : lint::ScreenPictures::needed(lint::AssetIndex(argv[2]))) std::cout << name << "\n";
        return 0;
    }
    bool listScripts = false, allowMissing = false;
    for (int i = 1; i + 1 < argc; ++i) {
        std::string option = argv[i];
        if (option == "--scripts") listScripts = true;
        else if (option == "--allow-missing") allowMissing = true;
        else argc = 0;
    }
    if (argc < 2) {
        std::cerr << "usage: lint [--scripts] [--allow-missing] ASSET_FOLDER | lint --screen-pictures ASSET_FOLDER\n";
        return 2;
    }
    // The engine's own log lines about bad files would repeat what the report says.
    eng::setLogSink([](const std::string&) {});
#ifdef HEARTH_LINT_REAL_FONTS
    // Pages are measured with the fonts the game draws with, as the game measures them.
    eng::SdlTextBackend fonts;
    fonts.setFontAliases(GameFonts::aliases());
    eng::TextBackend::install(&fonts);
#endif
    lint::AssetLint lint(argv[argc - 1]);
    lint.report().allowMissingScripts(allowMissing);
    lint.run();
    lint.report().print(std::cout, listScripts);
    const int status = lint.report().hasFaults() ? 1 : 0;
#ifdef HEARTH_LINT_REAL_FONTS
    eng::TextBackend::install(nullptr);
#endif
    return status;
}
