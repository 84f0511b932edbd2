#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

// The root of a UI tree. A root canvas covers the screen; its size in canvas units is the screen size divided
// by the scale factor of the CanvasScaler on the same object (1 without one). Canvases draw in sorting order,
// lowest first; within a canvas, depth-first hierarchy order, later siblings in front. A nested canvas draws
// with its parent's order unless it overrides sorting. Main thread only.
class Canvas final : public Component {
public:
    static constexpr ComponentKind kComponentKind = ComponentKind::Canvas;

    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    static constexpr float kDesignWidth = 1080;
    static constexpr float kDesignHeight = 1920;

    ~Canvas() override;
    void Awake() override;

    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on) { overrideSorting_ = on; }
    RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    const Canvas* RootCanvas() const;
    // Canvas units per screen pixel's inverse: screen pixels = canvas units * ScaleFactor().
    float ScaleFactor() const;
    Vector2 Size() const;  // canvas units

    // The root canvas an object draws in, or null when it is under none.
    static Canvas* RootOf(const GameObject& object);

    // Applies every layout group and brings every active UI object's Transform in step with its rectangle,
    // in the trees of the canvases only (objects under no canvas are left alone). Runs by itself after
    // LateUpdate each frame; call it to have layout groups applied at once. Only what changed since is laid
    // out again (GameObject::MarkLayoutDirty), with the result of LayOutEveryCanvasFully.
    static void ForceUpdateCanvases();
    // The same layout over every active UI object, changed or not: the reference the above must match.
    static void LayOutEveryCanvasFully();

private:
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
};

}  // namespace engine
