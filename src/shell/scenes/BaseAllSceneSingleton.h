#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {

// The unqualified name of a type ("HttpNetWork" for game::HttpNetWork).
std::string SingletonTypeName(const char* mangled);

// A component that exists once for the whole run and survives scene changes. The first GetInstance creates
// its carrier object, named after the type and hidden from hierarchy listings. A second component of the type
// takes its own object out at once (deactivated, destroyed at the end of the frame); the first one stays. Derived classes that override Awake call this one
// first and stop when it answers false. Main thread only.
template <class T>
class BaseAllSceneSingleton : public engine::Component {
public:
    static T* GetInstance() {
        if (T* live = _instance.Get()) return live;
        engine::GameObject* carrier = engine::GameObject::Create(SingletonTypeName(typeid(T).name()));
        carrier->SetHiddenInHierarchy(true);
        carrier->AddComponent<T>();
        return _instance.Get();
    }
    static T* Existing() { return _instance.Get(); }

    void Awake() override { Register(); }

protected:
    // False when another instance already lives (this one's object is then gone).
    bool Register() {
        if (T* live = _instance.Get(); live && live != this) {
            // Gone at the end of the frame; inactive until then so it takes no part.
            GetGameObject()->SetActive(false);
            engine::Destroy(GetGameObject());
            return false;
        }
        _instance = static_cast<T*>(this);
        GetGameObject()->SetPersistent(true);
        return true;
    }

private:
    static inline engine::Handle<T> _instance;
};

}  // namespace game
