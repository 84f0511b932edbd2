#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

class BaseWindow;

// The look of a window whose panel "Bg" grows open: entering, the window fades in while the panel grows from
// its shut size to its open size, then the panel's content fades in; leaving, the content fades out, the
// panel shrinks back and the window fades out last. Each step is awaited but the window's fade-in; fades are
// linear over kFadeSeconds, the growth eases in and out (the shrinking in) over kGrowSeconds, and every tween
// belongs to the window. A part gone is skipped. Main thread.
class GrowingPanel {
public:
    GrowingPanel(engine::Vector2 shut, engine::Vector2 open) : shut_(shut), open_(open) {}

    static constexpr float kFadeSeconds = 0.1f;
    static constexpr float kGrowSeconds = 0.2f;

    // The panel "Bg" under the window's root and its content's fade group at `content` (missing ones logged).
    void Bind(engine::GameObject& root, const char* content);

    engine::Routine Open(BaseWindow& window);
    engine::Routine Shut(BaseWindow& window);

    engine::RectTransform* Panel() const { return panel_.Get(); }
    engine::CanvasGroup* Content() const { return content_.Get(); }

private:
    engine::Vector2 shut_;
    engine::Vector2 open_;
    engine::Handle<engine::RectTransform> panel_;
    engine::Handle<engine::CanvasGroup> content_;
};

}  // namespace game
