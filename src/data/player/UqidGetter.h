#pragma once

#include <string>

namespace game {

// A device id that survives reinstalls of the settings only: the platform's device identifier, taken once
// and kept under the stored setting "uqid". Main thread.
class UqidGetter {
public:
    static constexpr const char* kSettingKey = "uqid";

    // The stored id; on first use (or while the platform gives none) the platform's id, stored when known.
    static std::string GetUqid();
};

}  // namespace game
