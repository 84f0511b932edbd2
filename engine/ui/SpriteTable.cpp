/*
 * Holds one process-wide table of sprites, filled row by row from code or in bulk from a JSON
 * catalogue. Both ways pass through Fault before anything is stored; RegisterSprite logs the
 * fault, while the catalogue loaders return it as text. A catalogue is read completely into a
 * temporary list first, so a bad row leaves the table as it was.
 */
#include "engine/ui/SpriteTable.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PatternTable.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {

PatternTable<SpriteInfo>& Sprites() {
    // Built on first use, so registration does not depend on the initialisation order of other
    // globals.
    static PatternTable<SpriteInfo> sprites;
    return sprites;
}

// Empty when the row can be registered, else why not.
std::string Fault(const std::string& name, const SpriteInfo& info) {
    if (name.empty()) return "a sprite needs a name";
    // The negated comparisons also catch NaN, which would pass a plain test for below zero.
    if (!(info.size.x >= 0) || !(info.size.y >= 0)) return "sprite '" + name + "' needs a non-negative size";
    const Vector4& b = info.border;
    // Opposite borders share one side: left 6 and right 5 do not fit a width of 10, while 5 and 5
    // just do.
    if (!(b.x >= 0 && b.y >= 0 && b.z >= 0 && b.w >= 0) || b.x + b.z > info.size.x || b.y + b.w > info.size.y) {
        return "sprite '" + name + "' has borders that are negative or wider than the sprite";
    }
    if (!info.image.empty()) {
        const std::filesystem::path image(info.image);
        bool climbs = false;
        // Compares whole path parts, so "a..b.png" passes but "icons/../b.png" is refused, even
        // though it would end up inside the folder.
        for (const auto& part : image) climbs = climbs || part == "..";
        if (image.is_absolute() || climbs) {
            return "sprite '" + name + "' image \"" + info.image + "\" must lie inside the resources folder";
        }
    }
    return {};
}

}  // namespace

bool SpriteTable::Register(const std::string& name, Vector2 size) {
    SpriteInfo info;
    info.size = size;
    return RegisterSprite(name, std::move(info));
}

bool SpriteTable::RegisterSprite(const std::string& name, SpriteInfo info) {
    if (std::string fault = Fault(name, info); !fault.empty()) {
        Log::Warning("SpriteTable: " + fault + "; refused");
        return false;
    }
    Sprites().Set(name, std::move(info));
    return true;
}

std::optional<SpriteInfo> SpriteTable::Find(std::string_view name) {
    // Answers a copy, so the caller's result stays valid after a later Set or Clear.
    if (const SpriteInfo* info = Sprites().Find(name)) return *info;
    return std::nullopt;
}

std::optional<Vector2> SpriteTable::Size(std::string_view name) {
    if (const SpriteInfo* info = Sprites().Find(name)) return info->size;
    return std::nullopt;
}

void SpriteTable::Clear() { Sprites().Clear(); }

std::string SpriteTable::LoadCatalogue(const std::string& path) {
    auto asset = Resources::Load<TextAsset>(path);
    if (!asset) return "Sprite catalogue: no text resource at \"" + path + "\"";
    std::string error = LoadCatalogueText(asset->Text());
    return error.empty() ? error : error + " (in \"" + path + "\")";
}

std::string SpriteTable::LoadCatalogueText(std::string_view json) {
    // The false turns exceptions off: malformed text yields a discarded value, tested on the next
    // line.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return "Sprite catalogue: expected one JSON object of name: sprite";
    std::vector<std::pair<std::string, SpriteInfo>> rows;
    for (const auto& [name, fields] : doc.items()) {
        SpriteInfo info;
        std::string error;
        float border[4] = {};
        // The chain stops at the first failure, so error describes that field. It stays empty when
        // the row is no object or has no size, and the message then ends without a detail.
        const bool read = fields.is_object() && fields.contains("size") &&
                          PrefabFields::ReadVector2(fields, "size", info.size, error) &&
                          PrefabFields::ReadString(fields, "image", info.image, error) &&
                          PrefabFields::ReadColor(fields, "color", info.color, error);
        if (!read) {
            return "Sprite catalogue: sprite '" + name + "' needs {\"size\": [w, h]} and well-formed fields" +
                   (error.empty() ? "" : ": " + error);
        }
        if (fields.contains("border")) {
            const auto& b = fields["border"];
            if (!b.is_array() || b.size() != 4) return "Sprite catalogue: sprite '" + name + "' border must be [l, b, r, t]";
            for (size_t i = 0; i < 4; ++i) {
                // Checked before get<float>, which throws on a value of another type such as a
                // string.
                if (!b[i].is_number()) return "Sprite catalogue: sprite '" + name + "' border must be numbers";
                border[i] = b[i].get<float>();
            }
            info.border = {border[0], border[1], border[2], border[3]};
        }
        if (std::string fault = Fault(name, info); !fault.empty()) return "Sprite catalogue: " + fault;
        rows.emplace_back(name, std::move(info));
    }
    // Reached only once each row has passed. The table is not cleared first, so sprites registered
    // earlier under other names remain.
    for (auto& [name, info] : rows) Sprites().Set(name, std::move(info));
    return {};
}

}  // namespace engine
