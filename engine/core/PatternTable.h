#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Rows keyed by a name ("arrow") or by a prefix pattern ending in '*' ("gong_*"). A lookup takes the row of
// that exact name first, else the row of the longest pattern the name starts with. Setting a key again
// replaces its row.
template <class T>
class PatternTable {
public:
    static bool IsPattern(std::string_view key) { return !key.empty() && key.back() == '*'; }

    void Set(const std::string& key, T value) {
        if (!IsPattern(key)) {
            exact_.insert_or_assign(key, std::move(value));
            return;
        }
        std::string prefix = key.substr(0, key.size() - 1);
        auto same = std::find_if(prefixes_.begin(), prefixes_.end(),
                                 [&](const auto& p) { return p.first == prefix; });
        if (same != prefixes_.end()) {
            same->second = std::move(value);
            return;
        }
        // Longest first, so the first prefix that matches is the most specific.
        auto at = std::find_if(prefixes_.begin(), prefixes_.end(),
                               [&](const auto& p) { return p.first.size() < prefix.size(); });
        prefixes_.insert(at, {std::move(prefix), std::move(value)});
    }

    const T* Find(std::string_view name) const {
        if (auto it = exact_.find(name); it != exact_.end()) return &it->second;
        for (const auto& [prefix, value] : prefixes_) {
            if (name.substr(0, prefix.size()) == prefix) return &value;
        }
        return nullptr;
    }

    size_t Size() const { return exact_.size() + prefixes_.size(); }
    void Clear() {
        exact_.clear();
        prefixes_.clear();
    }

private:
    std::map<std::string, T, std::less<>> exact_;
    std::vector<std::pair<std::string, T>> prefixes_;
};

}  // namespace engine
