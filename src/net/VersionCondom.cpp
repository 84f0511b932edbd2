/*
 * Reads the server's version reply and decides whether the installed build is behind it. Parse
 * goes over the text twice, once for the shared header and once for the "data" object, whose
 * fields pass through the small readers below. Numbers are strict, since one bad number refuses
 * the whole reply, while texts and the flag fall back to empty and false. A reply can come back
 * without version data, so that has to be tested before CompareVersion is called on it.
 */
#include "src/net/VersionCondom.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "src/data/tables/GameData.h"
#include "src/data/tables/ProjectConfig.h"

namespace game {

namespace {

// A version number: a whole JSON number or decimal text that fits 32 bits; missing or null reads as 0.
// Anything else (another type, a fraction, a number outside the 32-bit range) is refused.
std::optional<int> ReadInt(const nlohmann::json& data, const char* key) {
    const auto it = data.find(key);
    if (it == data.end() || it->is_null()) return 0;
    // Unsigned comes first because the library counts an unsigned number as an integer too:
    // 18446744073709551615 read as int64_t would wrap to -1 and pass the range test below.
    if (it->is_number_unsigned()) {
        const uint64_t value = it->get<uint64_t>();
        if (value > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(value);
    }
    if (it->is_number_integer()) {
        const int64_t value = it->get<int64_t>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(value);
    }
    if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be consumed: "12" gives 12, while "12a", " 12", "+12", an empty text
        // and an overflowing number are refused.
        if (error == std::errc() && end == text.data() + text.size()) return value;
    }
    return std::nullopt;
}

std::string ReadText(const nlohmann::json& data, const char* key) {
    const auto it = data.find(key);
    return it != data.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool ReadBool(const nlohmann::json& data, const char* key) {
    const auto it = data.find(key);
    if (it == data.end()) return false;
    if (it->is_boolean()) return it->get<bool>();
    // Only these two spellings count as true; "TRUE", "1" and the number 1 read as false.
    return it->is_string() && (it->get<std::string>() == "true" || it->get<std::string>() == "True");
}

}  // namespace

bool VersionData::CompareVersion() const {
    return CompareVersion(GameData::GetInstance().GetProjectConfig());
}

bool VersionData::CompareVersion(const ProjectConfig& installed) const {
    // The first part that differs decides, and later parts count only on a tie: server 1.2.9
    // against installed 1.3.0 stops at the minor numbers, 2 > 3, and gives false. Equal versions
    // give false too.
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
    // Exceptions are off, so broken text gives a discarded value, which fails the object test
    // below instead of throwing.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    VersionCondom reply{*header, std::nullopt};
    const auto data = json.find("data");
    // The header still reaches the caller here, with data left as nullopt.
    if (data == json.end() || !data->is_object()) return reply;
    VersionData version;
    struct Number {
        const char* key;
        int VersionData::*field;
    };
    static constexpr Number kNumbers[] = {
        {"Major_Version_Number", &VersionData::Major_Version_Number},
        {"Minor_Version_Number", &VersionData::Minor_Version_Number},
        {"Revision_Number", &VersionData::Revision_Number},
        {"Build_Number", &VersionData::Build_Number},
        {"multilingual_version", &VersionData::multilingual_version},
    };
    for (const Number& number : kNumbers) {
        const std::optional<int> value = ReadInt(*data, number.key);
        if (!value) return std::nullopt;  // answered as an unreadable reply, never as another version
        version.*number.field = *value;
    }
    version.multilingual_url = ReadText(*data, "multilingual_url");
    version.multilingual_md5 = ReadText(*data, "multilingual_md5");
    version.apk_url = ReadText(*data, "apk_url");
    version.tracking_permission = ReadBool(*data, "tracking_permission");
    reply.data = version;
    return reply;
}

}  // namespace game
