/*
 * Builds a full-screen overlay in code, counts it down and reports one of two outcomes as it
 * removes itself. Open makes the object tree, gives the component its callbacks and writes the
 * first countdown text; from then on Update lowers the remaining time each frame. The end of the
 * count and the skip button both lead into End. They share the ended_ flag: whichever comes first
 * sets it, and the other then does nothing.
 */
#include "src/platform/ads/SimulatedVideoWindow.h"

#include <cmath>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/text/Culture.h"
#include "engine/text/LocalizationTable.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/shell/widgets/text/Term.h"

namespace game {

namespace {

// Both anchors sit at the parent's centre, so the position is an offset from that centre and the
// size delta is the part's full size.
engine::RectTransform* Part(const char* name, engine::GameObject* parent, engine::Vector2 position,
                            engine::Vector2 size) {
    engine::RectTransform* rect = engine::RectTransform::CreateUiObject(name, parent);
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

engine::Text* Label(const char* name, engine::GameObject* parent, engine::Vector2 position,
                    engine::Vector2 size, int fontSize, const std::string& text) {
    auto* label = Part(name, parent, position, size)->GetGameObject()->AddComponent<engine::Text>();
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor(engine::Color::White());
    // The text takes no raycasts, so a touch on the skip label goes to the button's image and not
    // to the text covering it.
    label->SetRaycastTarget(false);
    label->SetText(text);
    return label;
}

}  // namespace

SimulatedVideoWindow* SimulatedVideoWindow::Open(std::function<void()> finished, std::function<void()> skipped) {
    engine::World::ConstructionScope scope;  // Awake sees the whole tree
    engine::RectTransform* rootRect = engine::RectTransform::CreateUiObject(kObjectName);
    engine::GameObject* root = rootRect->GetGameObject();
    root->SetPersistent(true);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(kSortingOrder);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({engine::Canvas::kDesignWidth, engine::Canvas::kDesignHeight});
    scaler->SetMatchWidthOrHeight(1);
    // Opaque and taking every touch, as a phone's video covers the game.
    root->AddComponent<engine::Image>()->SetColor(engine::Color{0.05f, 0.05f, 0.08f, 1});

    Label("title", root, {0, 300}, {1000, 120}, 64, Term(kTitleTerm));
    engine::Text* countdown = Label("countdown", root, {0, 0}, {1000, 200}, 96, "");
    engine::RectTransform* skip = Part("btnSkip", root, {0, -600}, {360, 120});
    skip->GetGameObject()->AddComponent<engine::Image>()->SetColor(engine::Color{0.35f, 0.35f, 0.4f, 1});
    auto* button = skip->GetGameObject()->AddComponent<engine::Button>();
    Label("Label", skip->GetGameObject(), {0, 0}, {360, 120}, 48, Term(kSkipTerm));

    auto* window = root->AddComponent<SimulatedVideoWindow>();
    window->finished_ = std::move(finished);
    window->skipped_ = std::move(skipped);
    window->countdown_ = engine::Handle<engine::Text>(countdown);
    // The listener keeps a handle instead of the raw pointer, so a click that arrives after the
    // window is gone finds null and does nothing.
    button->OnClick().AddListener([self = engine::Handle<SimulatedVideoWindow>(window)] {
        if (SimulatedVideoWindow* w = self.Get()) w->OnSkip();
    });
    // Fills the countdown label, created with empty text, without waiting for the first Update.
    window->WriteCountdown();
    return window;
}

// Real time: a game paused under the video (time scale 0) still sees it end.
void SimulatedVideoWindow::Update() {
    if (ended_) return;
    remaining_ -= engine::Time::UnscaledDeltaTime();
    if (remaining_ <= 0) {
        // Clamped so that Remaining() does not report a negative rest: 0.01 s left minus a 0.016 s
        // frame would otherwise leave -0.006.
        remaining_ = 0;
        End(finished_);
        return;
    }
    WriteCountdown();
}

void SimulatedVideoWindow::OnSkip() {
    if (!ended_) End(skipped_);
}

void SimulatedVideoWindow::WriteCountdown() {
    engine::Text* text = countdown_.Get();
    if (!text) return;
    // Rounded up, so 4.2 s left shows 5 and 0.3 s shows 1. Zero is not shown, because Update ends
    // the window before writing it.
    const int seconds = static_cast<int>(std::ceil(remaining_));
    const std::string pattern = Term(kCountdownTerm);
    const engine::FormatArg args[] = {seconds};
    // A pattern that cannot be formatted falls back to the bare number.
    text->SetText(engine::NumberFormat::TryFormat(pattern, args, engine::Culture::Invariant())
                      .value_or(std::to_string(seconds)));
}

void SimulatedVideoWindow::End(std::function<void()>& outcome) {
    ended_ = true;
    // outcome refers to finished_ or skipped_, so the callable is moved into a local before both
    // members are cleared. It runs last, after the destroy request, and needs nothing from this
    // window.
    std::function<void()> call = std::move(outcome);
    finished_ = nullptr;
    skipped_ = nullptr;
    engine::Destroy(GetGameObject());
    if (call) call();
}

}  // namespace game
