#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class Canvas;
class RectTransform;

// Base of every visible widget: a colour, and whether touches on its rectangle stop here (raycastTarget).
// Only graphics that are raycast targets take part in input routing. Main thread only.
class Graphic : public Component {
public:
    void Awake() override;

    Color GetColor() const { return color_; }
    virtual void SetColor(Color color) { color_ = color; }
    void SetAlpha(float alpha) { SetColor(color_.WithAlpha(alpha)); }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    RectTransform& GetRectTransform() const;
    Canvas* GetCanvas() const;  // the root canvas it draws in, or null
    // The colour's alpha times the canvas groups' alpha: what a renderer draws with.
    float EffectiveAlpha() const;

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace engine
