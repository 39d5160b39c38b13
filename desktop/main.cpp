// hearth: the game on the desktop, in a window or headless.
#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "DesktopApp.h"
#include "eng/Log.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    desktop::ParseResult parsed = desktop::parseCommandLine(args);
    if (!parsed.ok()) {
        // The fault quotes what was typed: its control bytes are shown, never obeyed by the terminal.
        std::fprintf(stderr, "hearth: %s\n", eng::printableLogText(parsed.error).c_str());
        return 2;
    }
    if (parsed.options.showHelp) {
        std::fputs(desktop::usageText().c_str(), stdout);
        return 0;
    }
    if (parsed.options.showVersion) {
        std::printf("hearth %s\n", desktop::versionText().c_str());
        return 0;
    }
    desktop::DesktopApp app(parsed.options);
    return app.run();
}
