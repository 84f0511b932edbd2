/*
 * Defines the shared match state and hooks its Reset into GameSingletons during static
 * initialisation.
 */
#include "src/verararo/GameShare.h"

#include "engine/core/Screen.h"
#include "src/shell/scenes/GameSingletons.h"
#include "src/verararo/targets/Target.h"

namespace game {

int GameShare::CurMode = 1;
engine::Vector3 GameShare::hitPos;
bool GameShare::HitCollider = false;
engine::Handle<Target> GameShare::HitTarget;
float GameShare::moveSpeed = 0;

namespace {
const bool kGameShareRegistered = [] {
    GameSingletons::OnReset([] { GameShare::Reset(); });
    return true;
}();
}  // namespace

engine::Vector2 GameShare::GetFrontSight() {
    (void)kGameShareRegistered;
    engine::Rect safe = engine::Screen::SafeArea();
    // A safe area 1000 wide and 600 high at (40, 0) gives (540, 300).
    return {safe.width * 0.5f + safe.x, safe.height * 0.5f + safe.y};
}

void GameShare::Reset() {
    CurMode = 1;
    // A reference to HeadPicture::ownPicture, so this clears the picture there too.
    player1Tex.reset();
    hitPos = engine::Vector3::zero();
    HitCollider = false;
    HitTarget.Reset();
    moveSpeed = 0;
}

}  // namespace game
