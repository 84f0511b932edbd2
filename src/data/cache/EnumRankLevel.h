#pragma once

namespace game {

// The weekly ladder's ranks, lowest first.
enum class EnumRankLevel {
    Beginner = 0,
    JuniorArcher = 1,
    IntermediateArcher = 2,
    SeniorArcher = 3,
    ProfessionalArcher = 4,
    ExpertArcher = 5,
    TopArcher = 6,
};

}  // namespace game
