#pragma once

#include <map>
#include <optional>
#include <string>

namespace game {

// Target numbers of the arena data: number text to frame asset name (the asset is "prefab/Target/" + name).
// A fixed table, built on first use; safe to read from the main thread at any time.
class TargetRecord {
public:
    static const std::map<std::string, std::string>& TargetMapper();
    // Nothing for a key outside the table.
    static std::optional<std::string> Find(const std::string& key);
};

}  // namespace game
