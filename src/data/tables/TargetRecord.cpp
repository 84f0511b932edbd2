/*
 * Translates a target number, held as text, into its frame asset name through one constant table.
 */
#include "src/data/tables/TargetRecord.h"

namespace game {

const std::map<std::string, std::string>& TargetRecord::TargetMapper() {
    // The keys are strings, so iteration follows text order: "10" comes before "2". Code that
    // walks the map must not expect numeric order.
    static const std::map<std::string, std::string> mapper = {
        {"1", "Target_Basic"},         {"2", "Target_Vertical"},     {"3", "Target_S"},
        {"4", "Target_BarMove"},       {"5", "Target_TriangleYeg"},  {"6", "Target_Circle"},
        {"7", "Target_Windmill"},      {"8", "Target_ChineseKnot"},  {"9", "Target_Flower"},
        {"10", "Target_Curve1"},       {"11", "Target_Curve2"},      {"12", "Target_Curve3"},
        {"13", "Target_SixPointStar"}, {"14", "Target_Star"},        {"15", "Target_FiveStarH"},
        {"16", "Target_Hourglass"},    {"17", "Target_DoubleTS"},    {"18", "Target_DoubleTH"},
        {"19", "Target_CrossH"},       {"20", "Target_FiveSquareH"}, {"21", "Target_FiveSquareS"},
        {"22", "Target_Snow"},
    };
    return mapper;
}

// The key must match exactly: "5" gives "Target_TriangleYeg", while "05" gives nothing. The caller
// receives its own copy of the name.
std::optional<std::string> TargetRecord::Find(const std::string& key) {
    const auto& mapper = TargetMapper();
    auto it = mapper.find(key);
    if (it == mapper.end()) return std::nullopt;
    return it->second;
}

}  // namespace game
