#include "src/net/VersionCondom.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "src/data/GameData.h"
#include "src/data/ProjectConfig.h"

namespace game {

namespace {

int ReadInt(const nlohmann::json& data, const char* key) {
    const auto it = data.find(key);
    if (it == data.end()) return 0;
    if (it->is_number_integer()) return it->get<int>();
    if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size()) return value;
    }
    return 0;
}

std::string ReadText(const nlohmann::json& data, const char* key) {
    const auto it = data.find(key);
    return it != data.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool ReadBool(const nlohmann::json& data, const char* key) {
    const auto it = data.find(key);
    if (it == data.end()) return false;
    if (it->is_boolean()) return it->get<bool>();
    return it->is_string() && (it->get<std::string>() == "true" || it->get<std::string>() == "True");
}

}  // namespace

bool VersionData::CompareVersion() const {
    return CompareVersion(GameData::GetInstance().GetProjectConfig());
}

bool VersionData::CompareVersion(const ProjectConfig& installed) const {
    if (Major_Version_Number != installed.Major_Version_Number)
        return Major_Version_Number > installed.Major_Version_Number;
    if (Minor_Version_Number != installed.Minor_Version_Number)
        return Minor_Version_Number > installed.Minor_Version_Number;
    return Revision_Number > installed.Revision_Number;
}

std::string VersionData::GetVersionCompareStr() const {
    return std::to_string(Major_Version_Number) + "." + std::to_string(Minor_Version_Number) + "." +
           std::to_string(Revision_Number);
}

std::optional<VersionCondom> VersionCondom::Parse(std::string_view text) {
    std::optional<NetBaseData> header = NetBaseData::Parse(text);
    if (!header) return std::nullopt;
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    VersionCondom reply{*header, std::nullopt};
    const auto data = json.find("data");
    if (data == json.end() || !data->is_object()) return reply;
    VersionData version;
    version.Major_Version_Number = ReadInt(*data, "Major_Version_Number");
    version.Minor_Version_Number = ReadInt(*data, "Minor_Version_Number");
    version.Revision_Number = ReadInt(*data, "Revision_Number");
    version.Build_Number = ReadInt(*data, "Build_Number");
    version.multilingual_url = ReadText(*data, "multilingual_url");
    version.multilingual_version = ReadInt(*data, "multilingual_version");
    version.multilingual_md5 = ReadText(*data, "multilingual_md5");
    version.apk_url = ReadText(*data, "apk_url");
    version.tracking_permission = ReadBool(*data, "tracking_permission");
    reply.data = version;
    return reply;
}

}  // namespace game
