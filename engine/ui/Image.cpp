/*
 * Checks the two image settings that can be refused, the fill fraction and the native size; a
 * refusal logs a warning and leaves the image as it was.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteTable.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    // Tested before the clamp because ordered comparisons with NaN are false, so clamping cannot
    // be relied on to remove it.
    if (std::isnan(amount)) {
        Log::Warning("Image '" + Name() + "': fill amount NaN refused");
        return;
    }
    fillAmount_ = Mathf::Clamp01(amount);
}

bool Image::SetNativeSize() {
    const auto size = SpriteTable::Size(sprite_);
    if (!size) {
        Log::Warning("Image '" + Name() + "': no size known for sprite '" + sprite_ +
                     "'; register it in SpriteTable first");
        return false;
    }
    RectTransform& rt = GetRectTransform();
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size->x);
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size->y);
    return true;
}

}  // namespace engine
