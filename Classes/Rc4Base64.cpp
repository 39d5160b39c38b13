// RC4 and base64 for the enciphered asset format (see Rc4Base64.h).
#include "Rc4Base64.h"

#include <array>
#include <cstdint>
#include <utility>

namespace {
// Turns asset text into plain bytes and back through two layers, base64 outside and RC4 inside.
// Decoding runs base64Decode and then rc4Apply; encoding runs rc4Apply and then base64Encode, with
// the same rc4Apply because XOR undoes itself. Failures travel as nullopt up to rc4Base64Decode,
// while the two wrappers below it flatten them to an empty string. Only the decode table outlives
// a call; it is built once, on first use.
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kPad = 64;     // symbol value of "="
constexpr int kSkip = -1;    // byte outside the alphabet

std::array<int, 256> makeDecodeTable() {
    std::array<int, 256> table{};
    table.fill(kSkip);
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
    table[static_cast<unsigned char>('=')] = kPad;
    return table;
}
}  // namespace

std::optional<std::string> rc4Apply(const std::string& key, const std::string& bytes) {
    if (key.empty()) return std::nullopt;
    std::array<uint8_t, 256> state{};
    for (int i = 0; i < 256; ++i) state[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    uint8_t j = 0;
    // The key repeats over the 256 places, so the empty-key test above also keeps i % key.size()
    // from dividing by zero. j wraps at 256 through its type.
    for (size_t i = 0; i < 256; ++i) {
        j = static_cast<uint8_t>(j + state[i] + static_cast<uint8_t>(key[i % key.size()]));
        std::swap(state[i], state[j]);
    }
    std::string out(bytes);
    // The keystream starts afresh in each call, so a text must be passed whole; its second half
    // deciphered alone would meet the wrong key bytes.
    uint8_t a = 0;
    uint8_t b = 0;
    for (char& c : out) {
        a = static_cast<uint8_t>(a + 1);
        b = static_cast<uint8_t>(b + state[a]);
        std::swap(state[a], state[b]);
        uint8_t k = state[static_cast<uint8_t>(state[a] + state[b])];
        c = static_cast<char>(static_cast<uint8_t>(c) ^ k);
    }
    return out;
}

std::string base64Encode(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t v = (static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << 16) |
                     (static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8) |
                     static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 2]));
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes are left. A lone "M" (0x4D) gives v = 0x4D0000, whose top two six-bit
        // parts are 19 and 16, so the group becomes "TQ==".
        uint32_t v = static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << 16;
        if (rest == 2) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + 1])) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> base64Decode(const std::string& text) {
    static const std::array<int, 256> table = makeDecodeTable();
    std::string out;
    out.reserve(text.size() / 4 * 3);
    int group[4];
    int filled = 0;
    for (char ch : text) {
        int v = table[static_cast<unsigned char>(ch)];
        // A skipped byte does not count towards a group, so a line break may fall even inside one.
        if (v == kSkip) continue;
        group[filled++] = v;
        if (filled < 4) continue;
        filled = 0;
        // How a group ends says how many bytes it gives ("xx==" one, "xxx=" two); a "=" earlier in
        // a group counts as zero bits, as other writers of the format produce and read it.
        int pads = group[3] == kPad ? (group[2] == kPad ? 2 : 1) : 0;
        uint32_t bits = 0;
        // "TQ==" gives 19, 16, 0, 0 and so 0x4D0000; with pads at 2 only the byte 0x4D is written.
        for (int k = 0; k < 4; ++k) bits = (bits << 6) | static_cast<uint32_t>(group[k] == kPad ? 0 : group[k]);
        out += static_cast<char>((bits >> 16) & 0xFF);
        if (pads < 2) out += static_cast<char>((bits >> 8) & 0xFF);
        if (pads < 1) out += static_cast<char>(bits & 0xFF);
    }
    if (filled != 0) return std::nullopt;
    return out;
}

std::optional<std::string> rc4Base64Decode(const std::string& key, const std::string& text) {
    // The text ends at its first zero byte, as a C text would.
    std::optional<std::string> bytes = base64Decode(text.substr(0, text.find('\0')));
    if (!bytes) return std::nullopt;
    return rc4Apply(key, *bytes);
}

std::string rc4_base64_decrypt(const std::string& key, const std::string& text) {
    // An empty result can mean failure or an empty plain text; rc4Base64Decode tells the two
    // apart.
    return rc4Base64Decode(key, text).value_or(std::string());
}

std::string rc4_base64_encrypt(const std::string& key, const std::string& plain) {
    std::optional<std::string> bytes = rc4Apply(key, plain);
    return bytes ? base64Encode(*bytes) : std::string();
}
