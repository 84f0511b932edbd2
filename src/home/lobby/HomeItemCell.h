#pragma once

#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/data/tables/Category.h"

namespace game {

// A small item cell: the item's icon "icon/" + id, its translated name, and a background by quality (green
// for Normal, blue for Rare, yellow otherwise). Whoever places it sets ItemData before its first frame, which
// fills it; from then on a language change re-translates the name, until the cell goes.
//
// Layout parts: "img", "bgImg" (images), "itemName" (text); fields "greenSprite", "blueSprite",
// "yellowSprite" (sprite names). Main thread.
class HomeItemCell : public engine::Component {
public:
    Category ItemData;
    std::string greenSprite;
    std::string blueSprite;
    std::string yellowSprite;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Init();

private:
    void OnLocalize();

    engine::Handle<engine::RectTransform> myTrans;
    engine::Handle<engine::Image> img;
    engine::Handle<engine::Image> bgImg;
    engine::Handle<engine::Text> itemName;
    int localizeListener_ = -1;
};

}  // namespace game
