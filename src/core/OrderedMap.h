#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A string-keyed map that keeps insertion order, for the game's keyed lists whose order players see
// (vape slots in template order, catalogue and inventory kinds in folder order). The maps are small
// (ten slots, eight kinds), so a linear lookup beats a tree or hash and keeps the order for free.
template <class Value>
class OrderedMap final {
public:
    using Entry = std::pair<std::string, Value>;

    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    Value* Find(std::string_view key) {
        const auto it = Position(key);
        return it == entries_.end() ? nullptr : &it->second;
    }
    const Value* Find(std::string_view key) const {
        const auto it = Position(key);
        return it == entries_.end() ? nullptr : &it->second;
    }

    // A new key goes to the end; an existing key keeps its place and gets the new value.
    Value& Set(std::string key, Value value) {
        if (Value* existing = Find(key)) {
            *existing = std::move(value);
            return *existing;
        }
        entries_.emplace_back(std::move(key), std::move(value));
        return entries_.back().second;
    }

    void Clear() { entries_.clear(); }
    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }

    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    auto Position(std::string_view key) {
        return std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.first == key; });
    }
    auto Position(std::string_view key) const {
        return std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.first == key; });
    }

    std::vector<Entry> entries_;
};
