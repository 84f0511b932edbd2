/*
 * Turns the table's text into rows keyed by window value, gathering problems as messages instead
 * of stopping at the first. A broken document ends the read with an empty table, while a broken
 * row is dropped and the loop goes on.
 */
#include "src/shell/windows/UIWindowJson.h"

#include <set>

#include <nlohmann/json.hpp>

namespace game {

UIWindowJson UIWindowJson::Parse(std::string_view text, std::vector<std::string>& errors) {
    UIWindowJson table;
    // The false turns exceptions off: malformed text comes back as a discarded value, which the
    // next check catches before a member is read.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("infoList") || !doc["infoList"].is_array()) {
        errors.push_back("UIPath is not an object with an \"infoList\" array");
        return table;
    }
    std::set<UIWindowName> seen;
    size_t index = 0;
    for (const auto& row : doc["infoList"]) {
        // Counts from 0 and advances before any continue, so rejected rows keep their place in the
        // numbering.
        const std::string where = "UIPath row " + std::to_string(index++);
        if (!row.is_object() || !row.contains("windowNameString") || !row["windowNameString"].is_string() ||
            !row.contains("path") || !row["path"].is_string()) {
            errors.push_back(where + ": needs text fields \"windowNameString\" and \"path\"");
            continue;
        }
        UIWindowInfo info;
        info.windowNameString = row["windowNameString"].get<std::string>();
        info.path = row["path"].get<std::string>();
        auto name = ParseUIWindowName(info.windowNameString);
        if (!name || *name == UIWindowName::None) {
            errors.push_back(where + ": unknown window name \"" + info.windowNameString + "\"");
            continue;
        }
        // Of two rows with the same name the first one stays.
        if (!seen.insert(*name).second) {
            errors.push_back(where + ": window \"" + info.windowNameString + "\" is listed twice");
            continue;
        }
        info.windowName = *name;
        table.infoList.push_back(std::move(info));
    }
    return table;
}

}  // namespace game
