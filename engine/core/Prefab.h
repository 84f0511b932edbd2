#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

// Component types that object trees described as data may use, by name. A type's reader sets the
// component's fields from the JSON object that names it; unknown fields are the reader's to ignore or refuse.
// Registration happens once at start-up (and in test set-up), from the layer that owns the types.
class ComponentRegistry {
public:
    // Adds (or, when the object has one already, reuses) a component of the type on `object`, configured from
    // `fields`; answers null with a reason to refuse bad fields.
    using Factory = std::function<Component*(GameObject& object, const nlohmann::json& fields, std::string& error)>;

    static void Register(const std::string& type, Factory factory);
    template <class T>
    static void Register(const std::string& type,
                         std::function<bool(T&, const nlohmann::json&, std::string&)> read = nullptr);
    static bool Has(const std::string& type);
    // The registered factory of `type` (empty when none), so a higher layer can wrap a type's reader.
    static Factory Find(const std::string& type);
    static Component* Add(const std::string& type, GameObject& object, const nlohmann::json& fields,
                          std::string& error);
};

// An object tree described as JSON: {"name", "active", "layer", "tag", "position", "rotation" (Euler),
// "scale", "components": [{"type": "...", ...fields}], "children": [...]}. Parsing checks the shape and that
// every component type is registered; building runs each type's reader. Bad input is refused with a reason.
// Parse may run on any thread; the template holds the tree in a decoded form and builds it in parts when
// asked (Template::BeginInstantiate).
class Prefab {
public:
    static std::shared_ptr<Template> Parse(std::string_view text, std::string& error);
};

// Field readers shared by the component readers: each answers false when the field is present but malformed.
namespace PrefabFields {
bool Has(const nlohmann::json& fields, const char* key);
bool ReadFloat(const nlohmann::json& fields, const char* key, float& out, std::string& error);
bool ReadInt(const nlohmann::json& fields, const char* key, int& out, std::string& error);
bool ReadBool(const nlohmann::json& fields, const char* key, bool& out, std::string& error);
bool ReadString(const nlohmann::json& fields, const char* key, std::string& out, std::string& error);
// A list of texts; `out` is replaced only when every entry is a text.
bool ReadStrings(const nlohmann::json& fields, const char* key, std::vector<std::string>& out, std::string& error);
bool ReadVector2(const nlohmann::json& fields, const char* key, Vector2& out, std::string& error);
bool ReadVector3(const nlohmann::json& fields, const char* key, Vector3& out, std::string& error);
// "#rrggbb", "#rrggbbaa" or [r, g, b, a] in 0..1.
bool ReadColor(const nlohmann::json& fields, const char* key, Color& out, std::string& error);

// A field whose value is one of `names`; `out` takes the name's index. A missing field leaves `out` alone;
// an unknown name answers false.
template <class E, size_t N>
bool ReadEnum(const nlohmann::json& fields, const char* key, const std::array<const char*, N>& names, E& out,
              std::string& error) {
    std::string text;
    if (!Has(fields, key)) return true;
    if (!ReadString(fields, key, text, error)) return false;
    for (size_t i = 0; i < N; ++i) {
        if (text == names[i]) {
            out = static_cast<E>(i);
            return true;
        }
    }
    error = std::string("\"") + key + "\" has no value \"" + text + "\"";
    return false;
}
}  // namespace PrefabFields

template <class T>
void ComponentRegistry::Register(const std::string& type,
                                 std::function<bool(T&, const nlohmann::json&, std::string&)> read) {
    Register(type, [read](GameObject& object, const nlohmann::json& fields, std::string& error) -> Component* {
        T* component = object.GetComponent<T>();
        if (!component) component = object.AddComponent<T>();
        if (read && !read(*component, fields, error)) return nullptr;
        return component;
    });
}

}  // namespace engine
