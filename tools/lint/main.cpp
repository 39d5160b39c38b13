// lint: checks a whole shipped asset folder and prints one line per fault ("file:row: reason",
// row 0 for a file as a whole), then the event scripts not written yet, which do not fail.
// Usage: lint ASSET_FOLDER. Exit 0 without faults, 1 with faults, 2 for wrong usage.
#include <iostream>

#include "AssetLint.h"
#include "eng/Log.h"
#include "eng/TextBackend.h"
#ifdef HEARTH_LINT_REAL_FONTS
#include "SdlTextBackend.h"
#endif

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: lint ASSET_FOLDER\n";
        return 2;
    }
    // The engine's own log lines about bad files would repeat what the report says.
    eng::setLogSink([](const std::string&) {});
#ifdef HEARTH_LINT_REAL_FONTS
    // Pages are measured with the fonts the game draws with, as the game measures them.
    eng::SdlTextBackend fonts;
    eng::TextBackend::install(&fonts);
#endif
    lint::AssetLint lint(argv[1]);
    lint.run();
    lint.report().print(std::cout);
    const int status = lint.report().hasFaults() ? 1 : 0;
#ifdef HEARTH_LINT_REAL_FONTS
    eng::TextBackend::install(nullptr);
#endif
    return status;
}
