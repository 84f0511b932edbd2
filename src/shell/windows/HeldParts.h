#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

// Template parts held across frames: found once at creation (a missing one logged as a template fault, as
// TemplateChild and TemplatePart do) and used through handles, so a part gone meanwhile is skipped.
inline engine::Handle<engine::GameObject> TemplateChildHandle(engine::GameObject& root, const std::string& path) {
    return engine::Handle<engine::GameObject>(TemplateChild(root, path));
}

template <class T>
engine::Handle<T> TemplatePartHandle(engine::GameObject& root, const std::string& path) {
    return engine::Handle<T>(TemplatePart<T>(root, path));
}

// A part shown or hidden: an object or a widget's object, held or found; a part gone or missing is skipped.
inline void SetShown(const engine::Handle<engine::GameObject>& part, bool on) {
    if (engine::GameObject* object = part.Get()) object->SetActive(on);
}

template <class T>
void SetShown(const engine::Handle<T>& part, bool on) {
    if (T* widget = part.Get()) widget->GetGameObject()->SetActive(on);
}

inline void SetShown(engine::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

inline void SetShown(engine::Component* part, bool on) {
    if (part) part->GetGameObject()->SetActive(on);
}

// The template part at `path` under `root` shown or hidden; a part the template lacks is skipped.
inline void SetShown(engine::GameObject& root, const char* path, bool on) {
    if (engine::GameObject* part = TemplateChild(root, path)) part->SetActive(on);
}

// Any widget with SetText.
template <class T>
void SetPartText(const engine::Handle<T>& part, const std::string& value) {
    if (T* widget = part.Get()) widget->SetText(value);
}

// Binds the button at `path` under a template's root to `onClick` (a missing button logged as a template
// fault, as TemplatePart does); the listener lives as long as the button.
inline void BindPartButton(engine::GameObject& root, const std::string& path, std::function<void()> onClick) {
    if (engine::Button* button = TemplatePart<engine::Button>(root, path))
        button->OnClick().AddListener(std::move(onClick));
}

}  // namespace game
