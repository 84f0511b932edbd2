/*
 * Maps resource names to clips, filled one at a time by code or in bulk from a JSON table.
 * LoadTable fetches the text and passes it to LoadTableText, which checks the whole table before
 * it registers the first clip. Faults come back as text, and empty text means success.
 */
#include "engine/audio/AudioClips.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"

namespace engine {

namespace {

// The transparent comparator lets Find search by string_view without building a string. The map is
// ordered, so Names answers in sorted order.
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    return clips;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClips::Register(const std::string& name, double lengthSeconds) {
    auto clip = std::make_shared<AudioClip>(name, lengthSeconds);
    clip->SetPath(name);
    Registry()[name] = clip;
    return clip;
}

void AudioClips::Unregister(const std::string& name) { Registry().erase(name); }

std::shared_ptr<AudioClip> AudioClips::Find(std::string_view name) {
    auto& clips = Registry();
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second;
}

std::vector<std::string> AudioClips::Names() {
    std::vector<std::string> names;
    for (const auto& entry : Registry()) names.push_back(entry.first);
    return names;
}

std::string AudioClips::LoadTable(const std::string& path) {
    auto asset = Resources::Load<TextAsset>(path);
    if (!asset) return "Audio clip table: no text resource at \"" + path + "\"";
    std::string error = LoadTableText(asset->Text());
    return error.empty() ? error : error + " (in \"" + path + "\")";
}

std::string AudioClips::LoadTableText(std::string_view json) {
    // With exceptions turned off, bad JSON gives a discarded value, tested next.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded()) return "Audio clip table: not valid JSON";
    std::vector<std::pair<std::string, double>> entries;
    // Checks one entry and queues it, answering empty text when it is accepted. A length of 0
    // passes, while -1 or "2" is refused.
    auto add = [&](const std::string& name, const nlohmann::json& length) -> std::string {
        if (name.empty()) return "Audio clip table: a clip without a name";
        if (!length.is_number() || length.get<double>() < 0) {
            return "Audio clip table: clip \"" + name + "\" needs a length in seconds (a number, 0 or more)";
        }
        entries.emplace_back(name, length.get<double>());
        return {};
    };
    if (doc.is_object()) {
        for (const auto& [name, length] : doc.items()) {
            if (std::string e = add(name, length); !e.empty()) return e;
        }
    } else if (doc.is_array()) {
        for (const auto& row : doc) {
            // The order matters: the key must be known to exist before it is read, as reading a
            // missing key of a const JSON object is undefined. The length's type is left to the
            // check in add.
            if (!row.is_object() || !row.contains("name") || !row["name"].is_string() ||
                !row.contains("length")) {
                return "Audio clip table: each entry must be {\"name\": text, \"length\": seconds}";
            }
            if (std::string e = add(row["name"].get<std::string>(), row["length"]); !e.empty()) return e;
        }
    } else {
        return "Audio clip table: expected an object of name: seconds or an array of {name, length}";
    }
    // Reached only when every entry passed, so a fault in the last row leaves the registry
    // untouched. If an array names a clip twice, the later length wins.
    for (const auto& [name, length] : entries) Register(name, length);
    return {};
}

void AudioClips::ResetForTests() { Registry().clear(); }

}  // namespace engine
