/*
 * Finds the cell's parts on Awake and fills them from ItemData on Start, which also registers the
 * language listener that OnDestroy removes.
 */
#include "src/home/lobby/HomeItemCell.h"

#include "engine/core/GameObject.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/rewards/RewardItemLook.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

void HomeItemCell::Awake() {
    engine::GameObject& root = *GetGameObject();
    myTrans = engine::Handle<engine::RectTransform>(root.GetComponent<engine::RectTransform>());
    img = engine::Handle<engine::Image>(TemplatePart<engine::Image>(root, "img"));
    bgImg = engine::Handle<engine::Image>(TemplatePart<engine::Image>(root, "bgImg"));
    itemName = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "itemName"));
}

void HomeItemCell::Start() {
    // ItemData and the three sprite names must be set by now; a later change shows only after
    // another call of Init.
    Init();
    localizeListener_ = engine::LocalizationTable::Instance().AddLanguageChangedListener([this] { OnLocalize(); });
}

void HomeItemCell::OnDestroy() {
    // The id is still -1 if the cell goes before Start has run, and then there is nothing to
    // remove.
    if (localizeListener_ >= 0) engine::LocalizationTable::Instance().RemoveLanguageChangedListener(localizeListener_);
}

void HomeItemCell::Init() {
    if (engine::Image* icon = img.Get()) icon->SetSprite("icon/" + std::to_string(ItemData.id));
    OnLocalize();
    // Epic and Legend share the yellow frame.
    if (engine::Image* bg = bgImg.Get())
        bg->SetSprite(ByQuality(ItemData.quality, greenSprite, blueSprite, yellowSprite, yellowSprite));
}

void HomeItemCell::OnLocalize() {
    // ItemData.name stays the untranslated key, so each language change can look it up afresh.
    if (engine::Text* name = itemName.Get()) name->SetText(engine::LocalizationTable::Instance().Translate(ItemData.name));
}

}  // namespace game
