#pragma once

#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

// A block of stacked labels filled from a list of texts (the licence window's text), whose height follows
// the labels' heights.
class MultiText : public engine::Component {
public:
    std::vector<engine::Handle<engine::Text>> texts;

    void Awake() override;

    // Entry i goes into label i; entries at or past the last label go into the last one, so it shows the
    // last entry; labels past the list are emptied. The height is recomputed at the end of the frame (at
    // once when the block is inactive). A null list changes nothing.
    void SetContent(const std::vector<std::string>* strs);
    // Height = the labels' rectangle heights + 20; the width stays.
    void Refresh();
    // The block's touch-and-fade group, or null.
    engine::CanvasGroup* getCanvasGroup() const;

private:
    void TakeRects();
    engine::Routine RefreshAtEndOfFrame();

    engine::Handle<engine::RectTransform> rect_;
    std::vector<engine::Handle<engine::RectTransform>> textsRect_;
    bool rectsTaken_ = false;
};

}  // namespace game
