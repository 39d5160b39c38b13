// How the player likes events to read: the text speed (how fast captions rise, or all at once)
// and the auto speed (how long a page stays before Auto turns it). Both are lasting values of
// the key-value store ("textSpeed", "autoSpeed"), shared by every save and kept by the browser.
// Depends on eng::KeyValueStore.
#pragma once

#include <string>

class ReaderSettings {
public:
    enum class Speed { Slow, Normal, Fast, Instant };

    static constexpr const char* kTextSpeedKey = "textSpeed";
    static constexpr const char* kAutoSpeedKey = "autoSpeed";

    // "normal" until the player picks another; a stored word the game does not know reads as normal.
    static Speed textSpeed();
    static Speed autoSpeed();  // never Instant: a page needs time to be read
    // Stored at once and written to the store's file.
    static void setTextSpeed(Speed speed);
    static void setAutoSpeed(Speed speed);

    // "slow", "normal", "fast", "instant": the stored words.
    static const char* word(Speed speed);
    static bool parse(const std::string& word, Speed& out);

    // How many times the game's own pace a caption rises at (1 at normal); 0 for instant, where
    // every line stands at once.
    static double captionPace(Speed speed);
    // Seconds Auto leaves `text` on screen: a pause plus a time for each character.
    static double autoDelay(const std::string& text, Speed speed);
    // Characters of UTF-8 text (a wide character counts as two: it says as much as a word).
    static double readingLength(const std::string& text);
};
