#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "src/shell/windows/UIWindowName.h"

namespace game {

// One row of the "UIPath" table: which template a window is made from.
struct UIWindowInfo {
    UIWindowName windowName = UIWindowName::None;  // set from windowNameString after the row is read
    std::string windowNameString;
    std::string path;
};

// The "UIPath" table: {"infoList": [{"windowNameString": "Login", "path": "prefab/ui/Login"}, ...]}.
struct UIWindowJson {
    std::vector<UIWindowInfo> infoList;

    // Reads the table. Rows with an unknown name or a name already seen make the table invalid: each is
    // reported in `errors` and left out, the other rows are kept. A text that is not such a table gives no rows.
    static UIWindowJson Parse(std::string_view text, std::vector<std::string>& errors);
};

}  // namespace game
