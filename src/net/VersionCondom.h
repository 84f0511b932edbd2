#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "src/data/replies/NetBaseData.h"

namespace game {

class ProjectConfig;

// The newest app version on the server and the current language pack. Numbers missing from the reply read
// as 0, which never asks for an update.
struct VersionData {
    int Major_Version_Number = 0;
    int Minor_Version_Number = 0;
    int Revision_Number = 0;
    int Build_Number = 0;  // not compared
    std::string multilingual_url;
    int multilingual_version = 0;
    std::string multilingual_md5;
    std::string apk_url;
    bool tracking_permission = false;

    // True when the installed build (major, minor, revision of the project settings) is older than the
    // server's; builds never take part.
    bool CompareVersion() const;
    bool CompareVersion(const ProjectConfig& installed) const;
    std::string GetVersionCompareStr() const;  // "major.minor.revision" of the server
};

struct VersionCondom {
    NetBaseData header;
    std::optional<VersionData> data;

    // Nullopt when the text is not a reply object, or when a version number in its data is neither a whole
    // number within 32 bits nor missing. Numbers may come as JSON numbers or decimal texts.
    static std::optional<VersionCondom> Parse(std::string_view text);
};

}  // namespace game
