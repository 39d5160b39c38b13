// unpack: prints the plain text of a shipped table or script, deciphered under the CSV key of the
// game's Settings. Line ends are printed as LF; --raw prints the deciphered bytes unchanged.
// Usage: unpack [--assets DIR] [--raw] FILE   (DIR: the asset folder whose settings.json counts)
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "Rc4Base64.h"
#include "Settings.h"
#include "ToolArguments.h"
#include "eng/Assets.h"

int main(int argc, char** argv) {
    ToolArguments args(argc, argv, {"--raw"});
    const std::vector<std::string>& files = args.files;
    const bool raw = args.has("--raw");
    if (files.size() != 1) {
        std::fprintf(stderr, "usage: unpack [--assets DIR] [--raw] FILE\n");
        return 2;
    }
    if (!args.error.empty()) {
        std::fprintf(stderr, "unpack: %s\n", args.error.c_str());
        return 1;
    }
    std::string why;
    std::optional<std::string> packed = ToolArguments::readInput(files[0], &why);
    if (!packed) {
        std::fprintf(stderr, "unpack: %s\n", why.c_str());
        return 1;
    }
    std::optional<std::string> text = rc4Base64Decode(Settings::instance().csvKey(), *packed);
    if (!text) {
        std::fprintf(stderr, "unpack: %s is not valid base64 text\n", files[0].c_str());
        return 1;
    }
    if (!raw)
        for (char& c : *text)
            if (c == '\r') c = '\n';
    std::fwrite(text->data(), 1, text->size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
