// The reading speeds kept in the store's lasting values.
// Depends on eng::KeyValueStore and eng::Log.
#include "ReaderSettings.h"

#include <set>

#include "eng/KeyValueStore.h"
#include "eng/Log.h"

namespace {

// At normal speed a page of 40 one-byte characters stays 1.2 + 40 * 0.05 = 3.2 seconds; autoDelay
// scales the pause together with the character time.
constexpr double kAutoPause = 1.2;          // seconds before Auto turns even a short page
constexpr double kAutoPerCharacter = 0.05;  // seconds a character, at normal

// A key never stored comes back as "normal" and parses, so only a word that parse refuses reaches
// the warning below.
ReaderSettings::Speed stored(const char* key) {
    const std::string word = eng::KeyValueStore::instance().getString(key, "normal");
    ReaderSettings::Speed speed = ReaderSettings::Speed::Normal;
    if (ReaderSettings::parse(word, speed)) return speed;
    // Told once for each word, though the speed is read again at every page.
    static std::set<std::string> told;
    // insert reports true only for a key and word not yet in the set, so a second bad word under
    // the same key is still told.
    if (told.insert(std::string(key) + "=" + word).second)
        eng::logWarningf("the stored %s \"%s\" is no speed (slow, normal, fast, instant); normal is used", key,
                         word.c_str());
    return ReaderSettings::Speed::Normal;
}

void store(const char* key, ReaderSettings::Speed speed) {
    eng::KeyValueStore& kv = eng::KeyValueStore::instance();
    kv.setString(key, ReaderSettings::word(speed));
    kv.flush();
}

}  // namespace

ReaderSettings::Speed ReaderSettings::textSpeed() { return stored(kTextSpeedKey); }

// "instant" is a valid word to parse, so one stored under the auto key gets this far and is
// lowered to Fast here, just as setAutoSpeed lowers it before storing.
ReaderSettings::Speed ReaderSettings::autoSpeed() {
    Speed speed = stored(kAutoSpeedKey);
    return speed == Speed::Instant ? Speed::Fast : speed;
}

void ReaderSettings::setTextSpeed(Speed speed) { store(kTextSpeedKey, speed); }

void ReaderSettings::setAutoSpeed(Speed speed) { store(kAutoSpeedKey, speed == Speed::Instant ? Speed::Fast : speed); }

const char* ReaderSettings::word(Speed speed) {
    switch (speed) {
        case Speed::Slow: return "slow";
        case Speed::Normal: return "normal";
        case Speed::Fast: return "fast";
        case Speed::Instant: return "instant";
    }
    return "normal";
}

// The match is exact, so "Fast" fails, and `out` is left untouched on failure. Going through
// word() keeps reading and writing in step, but a new Speed has to join this list as well as the
// switches.
bool ReaderSettings::parse(const std::string& text, Speed& out) {
    for (Speed speed : {Speed::Slow, Speed::Normal, Speed::Fast, Speed::Instant}) {
        if (text == word(speed)) {
            out = speed;
            return true;
        }
    }
    return false;
}

double ReaderSettings::captionPace(Speed speed) {
    switch (speed) {
        case Speed::Slow: return 0.5;
        case Speed::Normal: return 1;
        case Speed::Fast: return 2;
        case Speed::Instant: return 0;
    }
    return 1;
}

double ReaderSettings::readingLength(const std::string& text) {
    double length = 0;
    // The bytes must be unsigned: as negative signed chars, lead bytes would fail the 0xE0
    // comparison.
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80) continue;  // continuation bytes belong to the character before
        // A lead byte of 0xE0 or more opens a sequence of three or four bytes. "a" and "é" count
        // one each and "日" counts two, so "aé日" has length 4.
        length += c >= 0xE0 ? 2 : 1;
    }
    return length;
}

double ReaderSettings::autoDelay(const std::string& text, Speed speed) {
    // Instant falls through to 1.0, the same as Normal. The 3.2 seconds of a 40-character page
    // become 5.12 at Slow and 1.76 at Fast.
    const double scale = speed == Speed::Slow ? 1.6 : speed == Speed::Fast ? 0.55 : 1.0;
    return (kAutoPause + kAutoPerCharacter * readingLength(text)) * scale;
}
