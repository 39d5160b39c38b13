// Small helpers every screen uses: splitting and replacing text, string arrays, an integer sort,
// and the flat key encodings of arrays and dictionaries in the key-value store.
// Depends on the engine's Value, Dictionary, KeyValueStore, Log and Random.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "eng/Dictionary.h"
#include "eng/KeyValueStore.h"
#include "eng/Value.h"

class KivUtils {
public:
    // The pieces between separators, empty pieces kept: "a;;b" gives a, "", b; "" gives one "".
    static std::vector<std::string> split(const std::string& text, const std::string& separator);
    // Every non-overlapping occurrence of `pattern` replaced by `replacement`, left to right.
    static std::string m_replace(const std::string& text, const std::string& replacement,
                                 const std::string& pattern);

    // Integers taken from data, the store or the command line: these never throw and never
    // overflow, so a damaged or hand-edited file cannot stop the game.
    // The leading decimal integer after blanks, as the C library reads it ("12;x" 12, "1e3" 1,
    // "" 0), saturated at the long long range; intOf clamps it to the int range.
    static long long leadingInteger(const std::string& text);
    static int intOf(const std::string& text);
    // True, with `value`, when the whole text (blanks around it allowed) is one decimal integer
    // with an optional sign; false, `value` untouched, for anything else ("", "12x", "1e3").
    // readInteger saturates past the long long range; readInt refuses what lies outside the int
    // range ("9999999999").
    static bool readInteger(const std::string& text, long long& value);
    static bool readInt(const std::string& text, int& value);

    // Text a person typed or a stored name, safe to show and to print: broken UTF-8 (overlong
    // forms, surrogates, cut sequences) and control characters (C0, DEL, C1) are dropped.
    static std::string printableText(const std::string& text);
    // The code points of well-formed UTF-8 text with the bytes each takes, in order.
    static std::vector<std::pair<char32_t, std::string>> characters(const std::string& text);

    // Whole-text comparison; array elements that are not strings never match.
    static bool containsString(const std::vector<std::string>& array, const std::string& text);
    static bool containsString(const eng::Value::Array& array, const std::string& text);
    // Removes every element equal to `text`; a null array is left alone.
    static void removeStringFromArray(std::vector<std::string>* array, const std::string& text);
    static void removeStringFromArray(eng::Value::Array* array, const std::string& text);

    // The texts up to the terminating null, in order; a null first text gives an empty array.
    static std::vector<std::string> arrayWithObjects(const char* first, ...)
        __attribute__((sentinel));
    // One log line per element.
    static void logStringOfArray(const std::vector<std::string>& array);

    // Ascending, in place; the pivot is drawn from eng::Random.
    static void quickSort(std::vector<int>& values);

    // Stored collections under a full key name N: an array as N_count and N_i; a dictionary as
    // N_count, N_i_key and N_i in the dictionary's own order. Values are written as their text.
    static void saveArray(const std::string& key, const std::vector<std::string>& array,
                          eng::KeyValueStore& store = eng::KeyValueStore::instance());
    static void saveArray(const std::string& key, const eng::Value::Array& array,
                          eng::KeyValueStore& store = eng::KeyValueStore::instance());
    static void saveDictionary(const std::string& key, const eng::Dictionary& dictionary,
                               eng::KeyValueStore& store = eng::KeyValueStore::instance());
    // An absent count reads as an empty collection.
    static std::vector<std::string> loadArray(
        const std::string& key, const eng::KeyValueStore& store = eng::KeyValueStore::instance());
    static eng::Dictionary loadDictionary(
        const std::string& key, const eng::KeyValueStore& store = eng::KeyValueStore::instance());
};
