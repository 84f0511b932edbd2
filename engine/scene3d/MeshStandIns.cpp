/*
 * Turns JSON rows into lists of posed primitive shapes and answers look-ups by mesh name.
 * LoadTable fetches the text and hands it to LoadTableText, which descends through ReadSubMesh and
 * ReadPart; the first fault travels back up as an error string. Rows gather in a local list and
 * reach the shared table only once the whole document has passed. Find tries the primitive names
 * before that table.
 */
#include "engine/scene3d/MeshStandIns.h"

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Asset.h"
#include "engine/core/PatternTable.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {

using nlohmann::json;

// Must keep the order of the Primitive enum, because an index here is cast straight to it:
// "sphere" is entry 1 and so Primitive::Sphere.
constexpr std::array<const char*, 5> kPrimitiveNames = {"cube", "sphere", "cylinder", "capsule", "disc"};

PatternTable<MeshStandIn>& Table() {
    static PatternTable<MeshStandIn> table;
    return table;
}

// Built once on first use and never changed, so pointers that Find returns into this array outlast
// any load or reset.
const std::array<MeshStandIn, 5>& Primitives() {
    static const std::array<MeshStandIn, 5> primitives = [] {
        std::array<MeshStandIn, 5> out;
        for (size_t i = 0; i < out.size(); ++i) {
            StandInPart part;
            part.shape = static_cast<Primitive>(i);
            out[i].subMeshes.push_back({{part}});
        }
        return out;
    }();
    return primitives;
}

bool ReadShape(const json& fields, Primitive& out, std::string& error) {
    if (!fields.contains("shape")) {
        error = "\"shape\" is required";
        return false;
    }
    return PrefabFields::ReadEnum(fields, "shape", kPrimitiveNames, out, error);
}

// An absent field leaves `out` empty, which later means the material's own colour. Parsing goes
// through a local so that a bad value leaves `out` untouched.
bool ReadOptionalColor(const json& fields, std::optional<Color>& out, std::string& error) {
    if (!fields.contains("color")) return true;
    Color c;
    if (!PrefabFields::ReadColor(fields, "color", c, error)) return false;
    out = c;
    return true;
}

bool ReadPart(const json& fields, StandInPart& part, std::string& error) {
    if (!fields.is_object()) {
        error = "a part must be an object";
        return false;
    }
    // Scale starts at one, so a part that gives no scale keeps its unit size.
    Vector3 position, rotation, scale = Vector3::one();
    if (!ReadShape(fields, part.shape, error) ||
        !PrefabFields::ReadVector3(fields, "position", position, error) ||
        !PrefabFields::ReadVector3(fields, "rotation", rotation, error) ||
        !PrefabFields::ReadVector3(fields, "scale", scale, error) ||
        !ReadOptionalColor(fields, part.color, error) ||
        !PrefabFields::ReadFloat(fields, "alpha", part.alpha, error) ||
        !PrefabFields::ReadInt(fields, "bone", part.bone, error)) {
        return false;
    }
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(part.alpha >= 0 && part.alpha <= 1)) {
        error = "\"alpha\" must lie in 0..1";
        return false;
    }
    // Only the lower bound can be checked here: the bone list belongs to the renderer, and Walker
    // falls back to the renderer's transform for an index past its end.
    if (part.bone < 0) {
        error = "\"bone\" must be 0 or more";
        return false;
    }
    part.pose = Matrix4x4::TRS(position, Quaternion::Euler(rotation), scale);
    return true;
}

bool ReadSubMesh(const json& fields, StandInSubMesh& sub, std::string& error) {
    // The tests run in this order because a const json may be indexed only with a key it holds. An
    // empty "parts" array passes and gives a sub-mesh that draws nothing.
    if (!fields.is_object() || !fields.contains("parts") || !fields["parts"].is_array()) {
        error = "each sub-mesh must be {\"parts\": [...]}";
        return false;
    }
    for (const auto& p : fields["parts"]) {
        StandInPart part;
        if (!ReadPart(p, part, error)) return false;
        sub.parts.push_back(part);
    }
    return true;
}

}  // namespace

// The match is exact, case included: "Cube" gives no primitive.
std::optional<Primitive> PrimitiveNamed(std::string_view name) {
    for (size_t i = 0; i < kPrimitiveNames.size(); ++i) {
        if (name == kPrimitiveNames[i]) return static_cast<Primitive>(i);
    }
    return std::nullopt;
}

const MeshStandIn* MeshStandIns::Find(std::string_view meshName) {
    if (auto primitive = PrimitiveNamed(meshName)) return &Primitives()[static_cast<size_t>(*primitive)];
    return Table().Find(meshName);
}

std::string MeshStandIns::LoadTable(const std::string& path) {
    auto asset = Resources::Load<TextAsset>(path);
    if (!asset) return "Mesh stand-in table: no text resource at \"" + path + "\"";
    std::string error = LoadTableText(asset->Text());
    return error.empty() ? error : error + " (in \"" + path + "\")";
}

std::string MeshStandIns::LoadTableText(std::string_view text) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // and is reported like any other fault.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return "Mesh stand-in table: expected one JSON object of name: sub-meshes";
    std::vector<std::pair<std::string, MeshStandIn>> rows;
    for (const auto& [name, subs] : doc.items()) {
        // Find would answer with the primitive before reaching such a row, so it is refused rather
        // than silently ignored.
        if (PrimitiveNamed(name))
            return "Mesh stand-in table: \"" + name + "\" is a primitive and has no row";
        if (!subs.is_array() || subs.empty()) {
            return "Mesh stand-in table: \"" + name + "\" needs an array of one or more sub-meshes";
        }
        MeshStandIn standIn;
        for (const auto& s : subs) {
            StandInSubMesh sub;
            std::string error;
            if (!ReadSubMesh(s, sub, error)) return "Mesh stand-in table: \"" + name + "\": " + error;
            standIn.subMeshes.push_back(std::move(sub));
        }
        rows.emplace_back(name, std::move(standIn));
    }
    // Nothing above has touched the table, so a fault in the last row still leaves it as it was.
    for (auto& [name, standIn] : rows) Table().Set(name, std::move(standIn));
    return {};
}

void MeshStandIns::Reset() { Table().Clear(); }

}  // namespace engine
