#include "engine/core/Prefab.h"

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

using nlohmann::json;

namespace {

// Every program that can instantiate a template links this file (Template::Instantiate lives here), so the
// resource store reads "<path>.prefab" files wherever they can be used.
[[maybe_unused]] const bool kTreeReaderInstalled = (Resources::SetTreeReader(&Prefab::Parse), true);

std::map<std::string, ComponentRegistry::Factory>& Factories() {
    static std::map<std::string, ComponentRegistry::Factory> factories;
    return factories;
}

bool CheckNode(const json& node, const std::string& where, std::string& error, int depth) {
    if (depth > 64) {
        error = where + ": nested too deeply";
        return false;
    }
    if (!node.is_object()) {
        error = where + ": an object is expected";
        return false;
    }
    if (node.contains("name") && !node["name"].is_string()) {
        error = where + ": \"name\" must be text";
        return false;
    }
    if (node.contains("components")) {
        if (!node["components"].is_array()) {
            error = where + ": \"components\" must be an array";
            return false;
        }
        for (const auto& c : node["components"]) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                error = where + ": every component needs a \"type\"";
                return false;
            }
            if (!ComponentRegistry::Has(c["type"].get<std::string>())) {
                error = where + ": unknown component type \"" + c["type"].get<std::string>() + "\"";
                return false;
            }
        }
    }
    if (node.contains("children")) {
        if (!node["children"].is_array()) {
            error = where + ": \"children\" must be an array";
            return false;
        }
        size_t i = 0;
        for (const auto& child : node["children"]) {
            std::string childWhere = where + "/" + (child.is_object() && child.contains("name") && child["name"].is_string()
                                                        ? child["name"].get<std::string>()
                                                        : std::to_string(i));
            if (!CheckNode(child, childWhere, error, depth + 1)) return false;
            ++i;
        }
    }
    return true;
}

// Children first, so a component's reader can find the objects it refers to by path; the caller's
// construction scope delays every Awake to the end.
void Build(GameObject& object, const json& node, const std::string& where) {
    std::string error;
    Vector3 v;
    if (PrefabFields::ReadVector3(node, "position", v, error) && node.contains("position")) {
        object.GetTransform().SetLocalPosition(v);
    }
    if (PrefabFields::ReadVector3(node, "rotation", v, error) && node.contains("rotation")) {
        object.GetTransform().SetLocalEulerAngles(v);
    }
    if (PrefabFields::ReadVector3(node, "scale", v, error) && node.contains("scale")) {
        object.GetTransform().SetLocalScale(v);
    }
    int layer = object.Layer();
    if (PrefabFields::ReadInt(node, "layer", layer, error)) object.SetLayer(layer);
    std::string tag = object.Tag();
    if (PrefabFields::ReadString(node, "tag", tag, error)) object.SetTag(tag);
    if (!error.empty()) Log::Error("Prefab " + where + ": " + error);

    if (node.contains("children")) {
        for (const auto& childNode : node["children"]) {
            const std::string name = childNode.value("name", std::string("GameObject"));
            GameObject* child = GameObject::Create(name, &object);
            Build(*child, childNode, where + "/" + name);
        }
    }
    if (node.contains("components")) {
        for (const auto& fields : node["components"]) {
            std::string why;
            const std::string type = fields["type"].get<std::string>();
            if (!ComponentRegistry::Add(type, object, fields, why)) {
                Log::Error("Prefab " + where + ": component " + type + " refused: " + why);
            }
        }
    }
    bool active = true;
    if (PrefabFields::ReadBool(node, "active", active, error) && !active) object.SetActive(false);
}

}  // namespace

void ComponentRegistry::Register(const std::string& type, Factory factory) { Factories()[type] = std::move(factory); }

bool ComponentRegistry::Has(const std::string& type) { return Factories().count(type) > 0; }

Component* ComponentRegistry::Add(const std::string& type, GameObject& object, const json& fields,
                                  std::string& error) {
    auto it = Factories().find(type);
    if (it == Factories().end()) {
        error = "unknown component type";
        return nullptr;
    }
    return it->second(object, fields, error);
}

std::shared_ptr<Template> Prefab::Parse(std::string_view text, std::string& error) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return nullptr;
    }
    const std::string rootName = doc.is_object() ? doc.value("name", std::string("GameObject")) : "";
    if (!CheckNode(doc, rootName, error, 0)) return nullptr;
    auto shared = std::make_shared<const json>(std::move(doc));
    return std::make_shared<Template>(rootName, [shared, rootName](GameObject& root) { Build(root, *shared, rootName); });
}

namespace PrefabFields {

bool Has(const nlohmann::json& fields, const char* key) { return fields.contains(key); }

namespace {
bool Bad(std::string& error, const char* key, const char* what) {
    error = std::string("\"") + key + "\" must be " + what;
    return false;
}
bool FloatArray(const json& value, size_t n, float* out) {
    if (!value.is_array() || value.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<float>();
    }
    return true;
}
}  // namespace

bool ReadFloat(const json& fields, const char* key, float& out, std::string& error) {
    if (!fields.contains(key)) return true;
    if (!fields[key].is_number()) return Bad(error, key, "a number");
    out = fields[key].get<float>();
    return true;
}

bool ReadInt(const json& fields, const char* key, int& out, std::string& error) {
    if (!fields.contains(key)) return true;
    if (!fields[key].is_number_integer()) return Bad(error, key, "a whole number");
    out = fields[key].get<int>();
    return true;
}

bool ReadBool(const json& fields, const char* key, bool& out, std::string& error) {
    if (!fields.contains(key)) return true;
    if (!fields[key].is_boolean()) return Bad(error, key, "true or false");
    out = fields[key].get<bool>();
    return true;
}

bool ReadString(const json& fields, const char* key, std::string& out, std::string& error) {
    if (!fields.contains(key)) return true;
    if (!fields[key].is_string()) return Bad(error, key, "text");
    out = fields[key].get<std::string>();
    return true;
}

bool ReadStrings(const json& fields, const char* key, std::vector<std::string>& out, std::string& error) {
    if (!fields.contains(key)) return true;
    const json& list = fields[key];
    if (!list.is_array()) {
        error = std::string("\"") + key + "\" must be a list of texts";
        return false;
    }
    std::vector<std::string> read;
    for (const auto& item : list) {
        if (!item.is_string()) {
            error = std::string("\"") + key + "\" must be a list of texts";
            return false;
        }
        read.push_back(item.get<std::string>());
    }
    out = std::move(read);
    return true;
}

bool ReadVector2(const json& fields, const char* key, Vector2& out, std::string& error) {
    if (!fields.contains(key)) return true;
    float v[2];
    if (!FloatArray(fields[key], 2, v)) return Bad(error, key, "[x, y]");
    out = {v[0], v[1]};
    return true;
}

bool ReadVector3(const json& fields, const char* key, Vector3& out, std::string& error) {
    if (!fields.contains(key)) return true;
    float v[3];
    if (!FloatArray(fields[key], 3, v)) return Bad(error, key, "[x, y, z]");
    out = {v[0], v[1], v[2]};
    return true;
}

bool ReadColor(const json& fields, const char* key, Color& out, std::string& error) {
    if (!fields.contains(key)) return true;
    const json& value = fields[key];
    float v[4];
    if (FloatArray(value, 4, v)) {
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#' &&
            text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            auto byte = [&](size_t at) { return static_cast<int>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)); };
            out = Color::FromBytes(byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : 255);
            return true;
        }
    }
    return Bad(error, key, "\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
}

}  // namespace PrefabFields

GameObject* Template::Instantiate(GameObject* parent) const {
    World::ConstructionScope scope;
    GameObject* root = GameObject::Create(rootName_, parent);
    if (build_) build_(*root);
    return root;
}

}  // namespace engine
