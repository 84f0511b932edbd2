#pragma once

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Prefab.h"
#include "src/shell/windows/BaseWindow.h"

namespace game {

// Reads the window settings a layout's window component may carry: "windowLayer" ("Hide", "Normal", "Fix",
// "Pop", "Top"), "cacheLevel" ("Short", "Normal", "Mid", "Long", "VeryLong", "Custom"), "stayTime" (seconds,
// not negative) and "hidePrevious". Absent fields keep what the window's constructor set; a malformed one is
// refused with the reason in `error`, and then nothing is changed.
bool ReadWindowSettings(BaseWindow& window, const nlohmann::json& fields, std::string& error);

// Registers a window class for layouts: its settings are read as above, then its own fields by `read`.
template <class W>
void RegisterWindow(const std::string& type, std::function<bool(W&, const nlohmann::json&, std::string&)> read = nullptr) {
    engine::ComponentRegistry::Register<W>(
        type, [read](W& window, const nlohmann::json& fields, std::string& error) {
            return ReadWindowSettings(window, fields, error) && (!read || read(window, fields, error));
        });
}

}  // namespace game
