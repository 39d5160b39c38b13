// The reader of the shipped tables and event scripts: an asset file of base64 text of
// RC4-enciphered bytes (CSV key of Settings), deciphered and cut into lines at carriage returns.
// Depends on eng::Assets, eng::Log, Settings and Rc4Base64.
#pragma once

#include <string>
#include <vector>

class CSVParse {
public:
    // Replaces the lines with those of the asset `path`. False, with no lines and one log line,
    // when the file is missing, unreadable or does not decode.
    bool openFile(const std::string& path);

    const std::vector<std::string>& lines() const { return lines_; }

    // Lines of a deciphered text: pieces between carriage returns, empty pieces dropped (so runs
    // of CRs count as one break). Line feeds are ordinary characters and stay in the lines.
    static std::vector<std::string> splitLines(const std::string& text);

    // True when the bytes are UTF-8 text without control characters other than CR, LF and tab:
    // what every table and script deciphers to, and what a wrong key or a damaged file never does.
    static bool isText(const std::string& bytes);

    // The shipped form of a plain table or script: LF and CR LF line ends become CRs, then the
    // text is enciphered under `key` (RC4, then base64). Empty when the key is empty.
    static std::string packText(const std::string& plain, const std::string& key);
    // The same under the CSV key of Settings.
    static std::string packText(const std::string& plain);

    // The integer of a leading decimal number, after leading white space (a CR LF file leaves a
    // line feed before a row's first field); 0 when there is none. Clamped to the int range.
    static int leadingInt(const std::string& field);

private:
    std::vector<std::string> lines_;
};
