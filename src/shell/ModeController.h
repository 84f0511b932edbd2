#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Routine.h"
#include "src/shell/UnsafeMsgCenter.h"

namespace engine {
class Template;
}

namespace game {

// What the scene controllers of the shooting modes share: the steps of their creation, their bus listener
// tables and the loads of their asset chains. Main thread only.
class ModeController {
public:
    template <class T>
    using Row = std::pair<const char*, void (T::*)(const funmsg::Payload&)>;

    // On creation of a mode: deep-link challenges off, downloaded head pictures dropped, the resource cache
    // emptied (the mode loads its own).
    static void EnterMode();

    // Registers (`on`) or removes one member handler of `owner` per row.
    template <class T, size_t N>
    static void Listen(T* owner, const Row<T> (&rows)[N], bool on) {
        auto& bus = UnsafeMsgCenter::Instance();
        for (const auto& [name, handler] : rows) {
            if (on) {
                bus.Register(name, funmsg::Bind(owner, handler));
            } else {
                bus.Remove(name, funmsg::Bind(owner, handler));
            }
        }
    }

    // Loads `path` through the shared cache; `out` stays null, with a warning naming `who`, when the
    // resource yields no object and that part of the scene is left out.
    static engine::Routine LoadTemplate(std::string who, std::string path,
                                        std::shared_ptr<engine::Template>* out);
};

}  // namespace game
