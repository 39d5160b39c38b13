// Text, array, sort and stored-collection helpers shared by every screen.
// Depends on the engine's Log, Random and KeyValueStore.
#include "KivUtils.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "eng/Log.h"
#include "eng/Random.h"

namespace {

// The three key builders are shared by saving and loading, so changing a format here makes
// collections already stored unreadable. Arrays and dictionaries use the same count and element
// keys.
std::string countKey(const std::string& key) { return key + "_count"; }
std::string elementKey(const std::string& key, int i) { return key + "_" + std::to_string(i); }
std::string entryKeyKey(const std::string& key, int i) {
    return key + "_" + std::to_string(i) + "_key";
}

// The type is tested first, so a number 5 does not match the text "5".
bool sameText(const eng::Value& v, const std::string& text) {
    return v.isString() && v.asString() == text;
}

// A count larger than the elements written (a damaged store) would otherwise read millions of
// empty elements; reading stops at the first missing one.
bool presentOrLogged(const eng::KeyValueStore& store, const std::string& key, int i, int count) {
    // Only the value's key is tested, for dictionaries too; the entry's own key is not looked at.
    if (store.contains(elementKey(key, i))) return true;
    eng::logWarningf("stored collection %s: count %d but element %d is missing; read %d elements",
              key.c_str(), count, i, i);
    return false;
}

}  // namespace

long long KivUtils::leadingInteger(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

int KivUtils::intOf(const std::string& text) {
    // Clamping needs the wider type: "9999999999" fits a long long and is then cut to INT_MAX,
    // where a direct cast would give an unrelated number.
    const long long value = leadingInteger(text);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

bool KivUtils::readInteger(const std::string& text, long long& value) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    size_t i = begin;
    if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
    // Nothing is left after the blanks and the optional sign, as in "", "  " or "-".
    if (i == end) return false;
    for (size_t k = i; k < end; ++k) {
        if (!std::isdigit(static_cast<unsigned char>(text[k]))) return false;
    }
    // Only digits remain after the sign, so strtoll uses the whole trimmed text. This is the first
    // write to value, which keeps it untouched on every false return.
    value = leadingInteger(text.substr(begin, end - begin));
    return true;
}

bool KivUtils::readInt(const std::string& text, int& value) {
    // Reading into a local keeps the caller's value unchanged when the number is an integer but
    // outside the int range.
    long long whole = 0;
    if (!readInteger(text, whole) || whole > INT_MAX || whole < INT_MIN) return false;
    value = static_cast<int>(whole);
    return true;
}

namespace {

// The code point of the well-formed UTF-8 sequence at `i` and its length; length 0 when broken.
std::pair<char32_t, size_t> decodeAt(const std::string& s, size_t i) {
    // Where char is signed, a byte from 0x80 up would be negative and the comparisons and shifts
    // below would go wrong.
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) return {lead, 1};
    // The high bits of the lead byte give the length: 110 means 2, 1110 means 3, 11110 means 4. A
    // continuation byte standing alone matches none and gives 0.
    size_t length = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > s.size()) return {0, 0};
    // Drops the length bits of the lead. For the bytes C3 A9 the length is 2, the mask 0x1F leaves
    // 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
    char32_t cp = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return {0, 0};
        cp = (cp << 6) | (c & 0x3F);
    }
    // Indexed by length: a smaller code point would have fitted a shorter sequence, so C0 80,
    // which decodes to 0, is refused.
    static const char32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0, 0};
    return {cp, length};
}

bool isControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

}  // namespace

std::vector<std::pair<char32_t, std::string>> KivUtils::characters(const std::string& text) {
    std::vector<std::pair<char32_t, std::string>> out;
    for (size_t i = 0; i < text.size();) {
        auto [cp, length] = decodeAt(text, i);
        if (length == 0) {
            // Skipping one byte rather than the announced length keeps what follows a cut
            // sequence: E2 followed by "A" loses only the E2.
            ++i;
            continue;
        }
        out.emplace_back(cp, text.substr(i, length));
        i += length;
    }
    return out;
}

std::string KivUtils::printableText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const auto& [cp, bytes] : characters(text))
        if (!isControl(cp)) out += bytes;
    return out;
}

std::vector<std::string> KivUtils::split(const std::string& text, const std::string& separator) {
    // An empty separator would be found at i each time without moving i forward, and the loop
    // below would never end.
    if (separator.empty()) {
        eng::log("KivUtils::split: empty separator, text kept whole");
        return {text};
    }
    // With the separator appended every piece, the last one included, ends at a separator.
    const std::string padded = text + separator;
    std::vector<std::string> pieces;
    size_t i = 0;
    // "a;;b" is padded to "a;;b;", with separators at 1, 2 and 4, which gives "a", "" and "b"; i
    // is then 5, the padded size, and the loop ends.
    while (i < padded.size()) {
        size_t p = padded.find(separator, i);
        if (p == std::string::npos) break;
        pieces.push_back(padded.substr(i, p - i));
        i = p + separator.size();
    }
    return pieces;
}

std::string KivUtils::m_replace(const std::string& text, const std::string& replacement,
                                const std::string& pattern) {
    // An empty pattern matches everywhere with no length, so the search would never advance.
    if (pattern.empty()) return text;
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    for (size_t p = text.find(pattern); p != std::string::npos; p = text.find(pattern, i)) {
        out.append(text, i, p - i);
        out += replacement;
        // The search goes on in the source text behind the match, so inserted text is not searched
        // again and replacing "a" by "aa" ends.
        i = p + pattern.size();
    }
    out.append(text, i, std::string::npos);
    return out;
}

bool KivUtils::containsString(const std::vector<std::string>& array, const std::string& text) {
    return std::find(array.begin(), array.end(), text) != array.end();
}

bool KivUtils::containsString(const eng::Value::Array& array, const std::string& text) {
    return std::any_of(array.begin(), array.end(),
                       [&](const eng::Value& v) { return sameText(v, text); });
}

void KivUtils::removeStringFromArray(std::vector<std::string>* array, const std::string& text) {
    if (!array) return;
    // std::remove only moves the kept elements forward, in their order; erase then cuts off the
    // leftover tail.
    array->erase(std::remove(array->begin(), array->end(), text), array->end());
}

void KivUtils::removeStringFromArray(eng::Value::Array* array, const std::string& text) {
    if (!array) return;
    array->erase(std::remove_if(array->begin(), array->end(),
                                [&](const eng::Value& v) { return sameText(v, text); }),
                 array->end());
}

std::vector<std::string> KivUtils::arrayWithObjects(const char* first, ...) {
    std::vector<std::string> out;
    if (!first) return out;
    out.emplace_back(first);
    va_list args;
    va_start(args, first);
    // Each argument is read as a const char*, so callers must pass C strings and a null pointer
    // last; a std::string here would be undefined behaviour.
    for (const char* next = va_arg(args, const char*); next; next = va_arg(args, const char*)) {
        out.emplace_back(next);
    }
    va_end(args);
    return out;
}

void KivUtils::logStringOfArray(const std::vector<std::string>& array) {
    for (const std::string& s : array) eng::log(s);
}

void KivUtils::quickSort(std::vector<int>& values) {
    // Three-way partition so runs of equal values cost nothing; recursing into the smaller side
    // only keeps the stack depth logarithmic.
    struct Range { size_t lo, hi; };  // [lo, hi)
    std::vector<Range> pending{{0, values.size()}};
    eng::Random& random = eng::Random::instance();
    while (!pending.empty()) {
        Range r = pending.back();
        pending.pop_back();
        while (r.hi - r.lo > 1) {
            const size_t n = r.hi - r.lo;
            // The pivot is copied by value because the swaps below move elements about.
            const int pivot = values[r.lo + random.below(static_cast<uint32_t>(n))];
            size_t lt = r.lo, i = r.lo, gt = r.hi;
            // Within the range, [lo, lt) is below the pivot, [lt, i) equals it, [i, gt) is not yet
            // examined and [gt, hi) is above it. With 3 1 3 2 and pivot 3 the result is 1 2 3 3,
            // with lt 2 and gt 4.
            while (i < gt) {
                if (values[i] < pivot) {
                    std::swap(values[lt++], values[i++]);
                } else if (values[i] > pivot) {
                    // i stays where it is, because the value swapped in from the end has not been
                    // compared yet.
                    std::swap(values[i], values[--gt]);
                } else {
                    ++i;
                }
            }
            Range left{r.lo, lt}, right{gt, r.hi};
            // After this swap left is the larger side. It waits on the stack while the loop goes
            // on with the smaller one, which is at most half the range, hence the logarithmic
            // depth.
            if (left.hi - left.lo < right.hi - right.lo) std::swap(left, right);
            pending.push_back(left);
            r = right;
        }
    }
}

void KivUtils::saveArray(const std::string& key, const std::vector<std::string>& array,
                         eng::KeyValueStore& store) {
    // The count bounds what loadArray reads. Saving 2 elements over an earlier 5 does not touch
    // the old elements 2 to 4, but the new count keeps them from being read.
    store.setInt(countKey(key), static_cast<int>(array.size()));
    for (size_t i = 0; i < array.size(); ++i) {
        store.setString(elementKey(key, static_cast<int>(i)), array[i]);
    }
}

void KivUtils::saveArray(const std::string& key, const eng::Value::Array& array,
                         eng::KeyValueStore& store) {
    store.setInt(countKey(key), static_cast<int>(array.size()));
    for (size_t i = 0; i < array.size(); ++i) {
        // Only the text is stored, so loadArray returns strings whatever type the value had.
        store.setString(elementKey(key, static_cast<int>(i)), array[i].asString());
    }
}

void KivUtils::saveDictionary(const std::string& key, const eng::Dictionary& dictionary,
                              eng::KeyValueStore& store) {
    store.setInt(countKey(key), static_cast<int>(dictionary.size()));
    int i = 0;
    for (const auto& [entryKey, value] : dictionary) {
        // The entry's key and its value share the index i, which is what pairs them again in
        // loadDictionary.
        store.setString(entryKeyKey(key, i), entryKey);
        store.setString(elementKey(key, i), value.asString());
        ++i;
    }
}

std::vector<std::string> KivUtils::loadArray(const std::string& key,
                                             const eng::KeyValueStore& store) {
    std::vector<std::string> out;
    const int count = store.getInt(countKey(key));
    // A zero or negative count skips the loop and gives an empty array.
    for (int i = 0; i < count; ++i) {
        if (!presentOrLogged(store, key, i, count)) break;
        out.push_back(store.getString(elementKey(key, i)));
    }
    return out;
}

eng::Dictionary KivUtils::loadDictionary(const std::string& key, const eng::KeyValueStore& store) {
    eng::Dictionary out;
    const int count = store.getInt(countKey(key));
    for (int i = 0; i < count; ++i) {
        // Entries read before the gap are kept and returned; the ones after it are not looked for.
        if (!presentOrLogged(store, key, i, count)) break;
        // Each value comes back as a string Value, so a number that was saved must be converted by
        // whoever reads it.
        out.set(store.getString(entryKeyKey(key, i)), eng::Value(store.getString(elementKey(key, i))));
    }
    return out;
}
