// triggerdb: turns the trigger source (a JSON array of {"event": "<id>", "condition": {...}}) into
// the shipped database, each condition enciphered under the event-condition key of the Settings.
// Usage: triggerdb [--assets DIR] IN.json OUT.sqlite   (DIR: the asset folder whose settings.json counts)
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "Settings.h"
#include "TriggerDatabase.h"
#include "ToolArguments.h"
#include "eng/Assets.h"

int main(int argc, char** argv) {
    ToolArguments args(argc, argv);
    const std::vector<std::string>& files = args.files;
    if (files.size() != 2) {
        std::fprintf(stderr, "usage: triggerdb [--assets DIR] IN.json OUT.sqlite\n");
        return 2;
    }
    if (!args.error.empty()) {
        std::fprintf(stderr, "triggerdb: %s\n", args.error.c_str());
        return 1;
    }
    std::string why;
    std::optional<std::string> source = ToolArguments::readInput(files[0], &why);
    if (!source) {
        std::fprintf(stderr, "%s:1: %s\n", files[0].c_str(), why.c_str());
        return 1;
    }
    if (ToolArguments::outputIsFolder(files[1])) {
        std::fprintf(stderr, "triggerdb: cannot write %s: it is a folder, not a file\n", files[1].c_str());
        return 1;
    }
    std::vector<TriggerDatabase::Row> rows;
    std::string fault;
    if (!TriggerDatabase::parseSource(*source, files[0], rows, fault)) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        return 1;
    }
    if (!TriggerDatabase::write(rows, Settings::instance().eventKey(), files[1], fault)) {
        std::fprintf(stderr, "triggerdb: %s\n", fault.c_str());
        return 1;
    }
    std::printf("triggerdb: %s -> %s (%zu triggers)\n", files[0].c_str(), files[1].c_str(), rows.size());
    return 0;
}
