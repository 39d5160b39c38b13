// CSVParse: asset file -> deciphered lines.
#include "CSVParse.h"

#include <cctype>
#include <climits>
#include <optional>

#include "KivUtils.h"
#include "Rc4Base64.h"
#include "Settings.h"
#include "eng/Assets.h"
#include "eng/Log.h"

bool CSVParse::openFile(const std::string& path) {
    // Cleared before anything can fail, so a failed open never leaves the previous file's rows
    // behind.
    lines_.clear();
    std::string fullPath = eng::Assets::instance().fullPath(path);
    std::optional<std::string> raw;
    if (!fullPath.empty()) raw = eng::Assets::readFile(fullPath);
    if (!raw) {
        eng::Assets::instance().warnOnce("CSVParse: cannot open " + path);
        return false;
    }
    std::optional<std::string> text = rc4Base64Decode(Settings::instance().csvKey(), *raw);
    if (!text) {
        eng::Assets::instance().warnOnce("CSVParse: " + path + " is not valid base64 text");
        return false;
    }
    // RC4 carries no check of its own: a wrong key still yields bytes, so only this test can tell
    // them from a real table.
    if (!isText(*text)) {
        // Deciphered with another key, or damaged: the bytes are noise, and noise must not reach
        // the tables (or a terminal through the loaders' notes).
        eng::Assets::instance().warnOnce("CSVParse: " + path +
                                         " does not decipher to text (damaged, or made with another key); no lines read");
        return false;
    }
    lines_ = splitLines(*text);
    return true;
}

bool CSVParse::isText(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size();) {
        auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\r' && c != '\n' && c != '\t') || c == 0x7F) return false;
            ++i;
            continue;
        }
        // The lead byte's high bits give the sequence length: 0xC3 >> 5 is 6, so 2 bytes; 0xE4 >>
        // 4 is 0xE, so 3. A stray continuation byte such as 0x80 gives 0 and is refused.
        size_t length = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // Must come before the loop below, which reads up to bytes[i + length - 1]; a sequence cut
        // off by the end of the text fails here.
        if (length == 0 || i + length > bytes.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

std::vector<std::string> CSVParse::splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The last piece sets start to size + 1, which ends the loop. "a\r\rb" gives "a", an empty
    // piece that is dropped, then "b".
    while (start <= text.size()) {
        size_t end = text.find('\r', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string CSVParse::packText(const std::string& plain, const std::string& key) {
    std::string text;
    text.reserve(plain.size());
    for (size_t i = 0; i < plain.size(); ++i) {
        if (plain[i] == '\n') {
            // In "a\r\nb" the CR was already copied, so the LF adds nothing; "a\nb" gains a CR in
            // its place. Testing i == 0 first keeps plain[i - 1] in range.
            if (i == 0 || plain[i - 1] != '\r') text += '\r';
        } else {
            text += plain[i];
        }
    }
    return rc4_base64_encrypt(key, text);
}

// Takes the same key as openFile, so what it packs can be read back there.
std::string CSVParse::packText(const std::string& plain) { return packText(plain, Settings::instance().csvKey()); }

int CSVParse::leadingInt(const std::string& field) { return KivUtils::intOf(field); }
