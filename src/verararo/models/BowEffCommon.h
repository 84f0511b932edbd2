#pragma once

#include "src/verararo/models/ModelEffBase.h"

namespace game {

// A bow effect that stays as it is while the bow is drawn.
class BowEffCommon : public ModelEffBase {
public:
    void FadeOutEff() override {}
    void ResumeEff() override {}
};

}  // namespace game
