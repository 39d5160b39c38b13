// A string-keyed dictionary of Values that keeps its keys in insertion (file) order.
// Replacing a value keeps its key's position; erasing closes the gap. Depends on Value.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "eng/Value.h"

namespace eng {

class Dictionary {
public:
    using Entry = std::pair<std::string, Value>;
    using const_iterator = std::vector<Entry>::const_iterator;
    using iterator = std::vector<Entry>::iterator;

    Dictionary() = default;
    Dictionary(std::initializer_list<Entry> entries);

    // The value under key, or null when there is none.
    const Value* find(const std::string& key) const;
    Value* find(const std::string& key);
    // The value under key, or a null Value when there is none.
    const Value& get(const std::string& key) const;
    // Adds at the end, or replaces in place when the key is already there.
    void set(const std::string& key, Value value);
    // Removes the key; false when it was not there.
    bool erase(const std::string& key);
    bool contains(const std::string& key) const { return index_.count(key) != 0; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear();
    std::vector<std::string> keys() const;

    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    // Values may be changed through these; keys must not be.
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }

    // Same keys in the same order with equal values.
    bool operator==(const Dictionary& o) const { return entries_ == o.entries_; }
    bool operator!=(const Dictionary& o) const { return !(*this == o); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> index_;  // key -> position in entries_
};

}  // namespace eng
