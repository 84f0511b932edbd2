#include "src/shell/windows/UIRoot.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/shell/screen/ResolutionAdjuster.h"
#include "src/shell/windows/UIManager.h"
#include "src/shell/windows/UIMaskManager.h"
#include "src/shell/windows/UIWindowName.h"

namespace game {

namespace {

engine::GameObject* Layer(const char* name, engine::GameObject* parent) {
    engine::RectTransform* rect = engine::RectTransform::CreateUiObject(name, parent);
    rect->Stretch();
    return rect->GetGameObject();
}

// A full-screen image that stops touches to everything behind it.
engine::GameObject* Blocker(const char* name, engine::GameObject* parent, engine::Color color) {
    engine::GameObject* object = Layer(name, parent);
    object->AddComponent<engine::Image>()->SetColor(color);
    return object;
}

}  // namespace

engine::GameObject* UIRoot::Create(engine::GameObject* parent) {
    engine::World::ConstructionScope scope;  // the manager's Awake sees the whole tree
    engine::RectTransform* rootRect = engine::RectTransform::CreateUiObject("uiroot", parent);
    engine::GameObject* root = rootRect->GetGameObject();
    root->AddComponent<engine::Canvas>();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({static_cast<float>(UIConst::DesignWidth), static_cast<float>(UIConst::DesignHeight)});
    scaler->SetMatchWidthOrHeight(1);
    // On phones taller than 16:9 the design's width must fit the screen's, or every window is cut at the
    // sides; the adjuster chooses the match as the root is made.
    root->AddComponent<ResolutionAdjuster>();

    Layer("hidden", root)->SetActive(false);
    Layer("normal", root);
    Layer("fix", root);
    engine::GameObject* pop = Layer("pop", root);
    Blocker("mask", pop, engine::Color{0, 0, 0, 0.7f})->AddComponent<UIMaskManager>();
    Layer("top", root);
    Blocker("block", root, engine::Color::Clear());
    root->AddComponent<UIManager>();
    return root;
}

}  // namespace game
