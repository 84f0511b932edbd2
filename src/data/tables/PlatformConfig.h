#pragma once

#include <string>
#include <string_view>

namespace game {

// The platform's configuration file, resources/config/platform.json: one JSON object of defaults that the
// desktop stand-ins fall back to when neither the environment nor the settings store names a value.
// Main thread (it reads through the resource store).
class PlatformConfig {
public:
    static constexpr const char* kResourcePath = "config/platform";

    // The text member `key`, or `def` when the file, the member or its text form is missing. A missing or
    // damaged file is logged once per problem, not on every read.
    static std::string GetString(std::string_view key, std::string def = "");
};

}  // namespace game
