#pragma once

#include "engine/core/Component.h"

namespace game {

// The extra effect of a bow of category 122 and above; the hand fades it while drawing.
class ModelEffBase : public engine::Component {
public:
    virtual void FadeOutEff() = 0;
    virtual void ResumeEff() = 0;
};

}  // namespace game
