#pragma once

#include <vector>

#include "src/data/store/JsonMapper.h"

namespace game {

enum class EquipKind { Bow, Arrow, Sight };

// The kind of a three-digit category as the marks, the cells and the upgrade openers take it: below 200 a
// bow, 300 and up or exactly 200 a sight, the rest arrows.
constexpr EquipKind MarkKind(int category) {
    if (category < 200) return EquipKind::Bow;
    if (category > 200 && category < 300) return EquipKind::Arrow;
    return EquipKind::Sight;
}

// Category ids that carry a new-equipment mark, per kind, in the order they were added, each at most once.
// An absent list reads as empty; the counts filter nothing (an unowned or unknown category still counts).
struct DotRecord {
    std::vector<int> bows;
    std::vector<int> arrows;
    std::vector<int> sights;

    // Every mark, whatever its kind: the home screen's equipment badge.
    int GetTotalDots() const { return GetBowDots() + GetArrowDots() + GetSightDots(); }
    // One kind's marks: the equipment page's tab dots.
    int GetBowDots() const { return static_cast<int>(bows.size()); }
    int GetArrowDots() const { return static_cast<int>(arrows.size()); }
    int GetSightDots() const { return static_cast<int>(sights.size()); }

    std::vector<int>& ListOf(EquipKind kind) {
        return kind == EquipKind::Bow ? bows : kind == EquipKind::Arrow ? arrows : sights;
    }
    const std::vector<int>& ListOf(EquipKind kind) const {
        return kind == EquipKind::Bow ? bows : kind == EquipKind::Arrow ? arrows : sights;
    }
    bool Has(int category) const {
        const std::vector<int>& list = ListOf(MarkKind(category));
        for (int id : list)
            if (id == category) return true;
        return false;
    }

    void Map(JsonMapper::Reader& r) { r.Field("bows", bows).Field("arrows", arrows).Field("sights", sights); }
};

}  // namespace game
