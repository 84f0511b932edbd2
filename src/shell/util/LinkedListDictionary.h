#pragma once

#include <list>
#include <map>
#include <string>

#include "engine/core/Log.h"

namespace game {

// A map that also keeps its values in insertion order; adding an existing key moves it to the end.
template <class TK, class TV>
class LinkedListDictionary {
public:
    size_t Count() const { return list_.size(); }
    bool ContainsKey(const TK& k) const { return dictionary_.count(k) > 0; }

    void Add(const TK& k, TV v) {
        Remove(k);
        list_.push_back(std::move(v));
        dictionary_.emplace(k, std::prev(list_.end()));
    }
    bool Remove(const TK& k) {
        auto it = dictionary_.find(k);
        if (it == dictionary_.end()) return false;
        list_.erase(it->second);
        dictionary_.erase(it);
        return true;
    }
    TV GetValue(const TK& k) const {
        auto it = dictionary_.find(k);
        return it == dictionary_.end() ? TV{} : *it->second;
    }
    void Set(const TK& k, TV v) { Add(k, std::move(v)); }
    const std::list<TV>& Values() const { return list_; }
    void Clear() {
        dictionary_.clear();
        list_.clear();
    }

private:
    std::map<TK, typename std::list<TV>::iterator> dictionary_;
    std::list<TV> list_;
};

// A map whose lookup of a missing key logs and answers an empty value instead of failing.
template <class K, class V>
class LogDictionary : public std::map<K, V> {
public:
    V Get(const K& key) const {
        auto it = this->find(key);
        if (it != this->end()) return it->second;
        if constexpr (requires(const K& k) { std::to_string(k); }) {
            engine::Log::Error("Key not found in Dictionary,Key: " + std::to_string(key));
        } else {
            engine::Log::Error("Key not found in Dictionary,Key: " + std::string(key));
        }
        return V{};
    }
    void Set(const K& key, V value) { (*this)[key] = std::move(value); }
};

}  // namespace game
