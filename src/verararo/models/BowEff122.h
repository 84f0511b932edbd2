#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/verararo/models/ModelEffBase.h"

namespace game {

// A bow effect whose smoke stops emitting while the bow is drawn; the particles already out live on.
class BowEff122 : public ModelEffBase {
public:
    engine::Handle<engine::ParticleSystem> smoke;  // set in the effect asset

    void FadeOutEff() override;
    void ResumeEff() override;
};

}  // namespace game
