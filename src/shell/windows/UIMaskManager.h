#pragma once

#include "engine/core/Component.h"

namespace game {

// The dimming mask behind the front pop-up window: a child of the pop root placed among the pop windows.
class UIMaskManager : public engine::Component {
public:
    static UIMaskManager* Instance();

    void SetMaskActive(bool active);
    // Children earlier among the pop root's children are drawn behind later ones.
    void SetMaskSiblingIndex(int index);
    int MaskSiblingIndex() const;
    bool MaskActive() const;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
