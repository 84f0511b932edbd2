#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A picture from a sprite, tinted by the colour. A filled image shows the fraction `fillAmount` of itself,
// growing in the fill method's direction from the fill origin. Main thread only.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string name) { sprite_ = std::move(name); }
    Type GetType() const { return type_; }
    void SetType(Type type) { type_ = type; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool on) { fillClockwise_ = on; }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1; NaN is refused
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }
    // Drawn desaturated (a locked item).
    bool Grey() const { return grey_; }
    void SetGrey(bool on) { grey_ = on; }

    // Sizes the rectangle to the sprite's registered size; an unknown sprite logs and changes nothing.
    bool SetNativeSize();

private:
    std::string sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
    bool grey_ = false;
};

}  // namespace engine
