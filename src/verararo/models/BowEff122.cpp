/*
 * Switches the smoke's emission off for the draw and on again afterwards; without a smoke system
 * both calls do nothing.
 */
#include "src/verararo/models/BowEff122.h"

#include "engine/scene3d/ParticleSystem.h"

namespace game {

void BowEff122::FadeOutEff() {
    if (engine::ParticleSystem* s = smoke.Get()) s->Stop(false, engine::ParticleStopBehavior::StopEmitting);
}

void BowEff122::ResumeEff() {
    if (engine::ParticleSystem* s = smoke.Get()) s->Play(false);
}

}  // namespace game
