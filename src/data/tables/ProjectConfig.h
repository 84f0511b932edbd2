#pragma once

#include <string>

#include "src/data/tables/AppChannel.h"

namespace game {

// The project settings of the build (resource "ProjectSetting", a JSON object with the members named like
// the fields). Values the file lacks keep the ones below, which are those of a fresh settings asset.
class ProjectConfig {
public:
    static constexpr const char* kResourcePath = "ProjectSetting";

    int Major_Version_Number = 2;
    int Minor_Version_Number = 0;
    int Revision_Number = 0;
    int Build_Number = 2;
    AppChannel Channel = AppChannel::OPPO;
    bool IsDebug = false;

    // Reads the resource; a missing or damaged file gives the defaults and a warning (once per problem).
    // Main thread.
    static ProjectConfig Load();

    // Major, minor, revision and build joined by ".".
    std::string GetVersionName() const;
    AppChannel GetChannel() const { return Channel; }
};

}  // namespace game
