#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

// The object at `path` under a template's root, or the component T on it; a missing part is logged as a
// template fault and answers null. Windows, rows and panels find their parts with these once, at creation.
inline engine::GameObject* TemplateChild(engine::GameObject& root, const std::string& path) {
    engine::GameObject* object = root.FindChild(path);
    if (!object) engine::Log::Error("UI: " + root.Name() + " lacks " + path + "; check its template");
    return object;
}

template <class T>
T* TemplatePart(engine::GameObject& root, const std::string& path) {
    engine::GameObject* object = root.FindChild(path);
    T* part = object ? object->GetComponent<T>() : nullptr;
    if (!part) engine::Log::Error("UI: " + root.Name() + " lacks " + path + "; check its template");
    return part;
}

}  // namespace game
