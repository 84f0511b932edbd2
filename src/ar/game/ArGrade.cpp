/*
 * Keeps the score rows in a vector for their order and a map from id to position for lookup; the
 * two must change together.
 */
#include "src/ar/game/ArGrade.h"

namespace game {

std::shared_ptr<ArGrade> ArGradeTable::Add(uint32_t kcpId) {
    if (std::shared_ptr<ArGrade> row = Find(kcpId)) return row;
    // Taken before the push, the size is the new row's position.
    index_.emplace(kcpId, rows_.size());
    return rows_.emplace_back(std::make_shared<ArGrade>(ArGrade{kcpId, 0, 0}));
}

std::shared_ptr<ArGrade> ArGradeTable::Find(uint32_t kcpId) const {
    const auto it = index_.find(kcpId);
    return it == index_.end() ? nullptr : rows_[it->second];
}

void ArGradeTable::clear() {
    rows_.clear();
    index_.clear();
}

}  // namespace game
