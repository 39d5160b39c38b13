// The one table of texts the player reads, in English (the default) and in Chinese; the Chinese
// column holds the game's original wording where it has one. The language comes from --lang or
// the system locale (LANG=zh_* is Chinese). Log lines are not player texts and stay out of it.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

class Strings {
public:
    enum class Language { English, Chinese };

    // The text of `key` in the current language (English where no Chinese is written); a key
    // the table does not hold gives itself and one log line, so a slip shows on screen.
    static const std::string& get(const std::string& key);
    // Whether the table holds `key` (for texts that have a fallback of their own).
    static bool has(const std::string& key);
    // The text with its one "%d" or "%s" filled in.
    static std::string format(const std::string& key, long long number);
    static std::string format(const std::string& key, const std::string& text);
    // The text with its "%s" marks filled in order.
    static std::string format(const std::string& key, std::initializer_list<std::string> texts);

    static void setLanguage(Language language);
    static Language language();
    // "en" or "zh" (also "english", "chinese", and locale names such as "zh_CN.UTF-8").
    static bool parse(const std::string& name, Language& out);
    // The language a locale value such as "zh_TW.UTF-8" asks for: Chinese for zh*, else English.
    static Language fromLocale(const std::string& locale);
    // From LC_ALL, LC_MESSAGES, then LANG, the first that is set.
    static Language fromEnvironment();

    // Every key, in table order (for tests and lint).
    static std::vector<std::string> keys();
};
