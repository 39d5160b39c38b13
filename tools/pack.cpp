// pack: writes the shipped form of a plain table or script (";"-separated text with LF or CR LF
// line ends) as base64 of RC4 under the CSV key of the game's Settings, with CR line ends.
// Usage: pack [--assets DIR] IN.txt OUT.csv   (DIR: the asset folder whose settings.json counts)
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "CSVParse.h"
#include "Settings.h"
#include "ToolArguments.h"
#include "eng/Assets.h"

int main(int argc, char** argv) {
    ToolArguments args(argc, argv);
    const std::vector<std::string>& files = args.files;
    if (files.size() != 2) {
        std::fprintf(stderr, "usage: pack [--assets DIR] IN.txt OUT.csv\n");
        return 2;
    }
    if (!args.error.empty()) {
        std::fprintf(stderr, "pack: %s\n", args.error.c_str());
        return 1;
    }
    std::string why;
    std::optional<std::string> plain = ToolArguments::readInput(files[0], &why);
    if (!plain) {
        std::fprintf(stderr, "pack: %s\n", why.c_str());
        return 1;
    }
    if (ToolArguments::outputIsFolder(files[1])) {
        std::fprintf(stderr, "pack: cannot write %s: it is a folder, not a file\n", files[1].c_str());
        return 1;
    }
    std::string packed = CSVParse::packText(*plain, Settings::instance().csvKey());
    std::ofstream out(files[1], std::ios::binary | std::ios::trunc);
    out << packed;
    out.close();
    if (!out) {
        std::fprintf(stderr, "pack: cannot write %s\n", files[1].c_str());
        return 1;
    }
    std::printf("pack: %s -> %s (%zu bytes)\n", files[0].c_str(), files[1].c_str(), packed.size());
    return 0;
}
