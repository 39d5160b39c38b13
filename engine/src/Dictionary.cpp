// Dictionary: ordered entries with a key index beside them.
#include "eng/Dictionary.h"

namespace eng {

// Keeps entries in insertion order and finds them through index_, which maps a key to its position
// in entries_. The two must change together, as set, erase and clear do. With a repeated key the
// later value wins in the first one's place.
Dictionary::Dictionary(std::initializer_list<Entry> entries) {
    for (const auto& e : entries) set(e.first, e.second);
}

const Value* Dictionary::find(const std::string& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

Value* Dictionary::find(const std::string& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

// A missing key gives one shared default Value; find can tell it from a stored one.
const Value& Dictionary::get(const std::string& key) const {
    static const Value null;
    const Value* v = find(key);
    return v ? *v : null;
}

void Dictionary::set(const std::string& key, Value value) {
    auto it = index_.find(key);
    if (it != index_.end()) {
        entries_[it->second].second = std::move(value);
        return;
    }
    // The size before the append is the new entry's position.
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
}

bool Dictionary::erase(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    size_t pos = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<long>(pos));
    // Later entries have moved down one: erasing b from a, b, c turns c's position from 2 into 1.
    for (size_t i = pos; i < entries_.size(); ++i) index_[entries_[i].first] = i;
    return true;
}

void Dictionary::clear() {
    entries_.clear();
    index_.clear();
}

std::vector<std::string> Dictionary::keys() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.first);
    return out;
}

}  // namespace eng
