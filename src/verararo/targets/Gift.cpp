#include "src/verararo/targets/Gift.h"

#include "engine/core/GameObject.h"
#include "engine/scene3d/MeshRenderer.h"

namespace game {

void Gift::Start() { mesh = GetGameObject()->GetComponent<engine::MeshRenderer>(); }

void Gift::ShowBoom() {
    isDie = true;
    GetGameObject()->SetActive(false);
}

void Gift::OnRefreshBox(const funmsg::Payload&) {
    // A gift shot away before its first frame has not cached its renderer yet.
    if (!mesh) mesh = GetGameObject()->GetComponent<engine::MeshRenderer>();
    if (engine::MeshRenderer* renderer = mesh.Get()) renderer->SetEnabled(true);
    isDie = false;
    GetGameObject()->SetActive(true);
}

}  // namespace game
