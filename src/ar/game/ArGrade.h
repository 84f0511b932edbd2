#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace game {

// One row of the AR score table. Never sent: each phone counts kills and deaths itself.
struct ArGrade {
    uint32_t kcpId = 0;
    int32_t kill = 0;  // balloons of others this player popped
    int32_t die = 0;   // times this player's balloon was popped
};

// The score table: rows in the order they were added (rank ties rely on it), shared with the rank lists
// taken from it, so a list shows later kills and deaths. Main thread.
class ArGradeTable {
public:
    // The row of `kcpId`, added with 0 kills and 0 deaths when missing.
    std::shared_ptr<ArGrade> Add(uint32_t kcpId);
    // The row of `kcpId`, or null.
    std::shared_ptr<ArGrade> Find(uint32_t kcpId) const;
    bool Contains(uint32_t kcpId) const { return index_.contains(kcpId); }
    size_t size() const { return rows_.size(); }
    const std::vector<std::shared_ptr<ArGrade>>& rows() const { return rows_; }
    void clear();

private:
    std::vector<std::shared_ptr<ArGrade>> rows_;
    std::unordered_map<uint32_t, size_t> index_;  // kcpId -> its row
};

}  // namespace game
