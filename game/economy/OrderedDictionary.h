#pragma once
// A small map that remembers the order its keys were first added in: the saved customisation strings list their
// entries in that order. Lookups walk the list; these maps hold a few dozen entries at most.
#include <algorithm>
#include <utility>
#include <vector>

namespace Korvane::Tessalon {

template <class K, class V>
class OrderedDictionary {
public:
    using Entry = std::pair<K, V>;

    V* Find(const K& key) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
        return it == entries_.end() ? nullptr : &it->second;
    }
    const V* Find(const K& key) const { return const_cast<OrderedDictionary*>(this)->Find(key); }
    bool Contains(const K& key) const { return Find(key) != nullptr; }
    // Replaces the value of a known key in place; a new key goes last.
    void Set(const K& key, V value) {
        if (V* v = Find(key))
            *v = std::move(value);
        else
            entries_.emplace_back(key, std::move(value));
    }
    void Clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace Korvane::Tessalon
