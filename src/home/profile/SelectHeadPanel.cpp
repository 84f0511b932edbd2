/*
 * Resolves the block and its image by path in Awake, then decides their state once in Start from
 * the login type held by DataCache.
 */
#include "src/home/profile/SelectHeadPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/HeadPicture.h"
#include "src/data/player/UserData.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

void SelectHeadPanel::Awake() {
    engine::GameObject& root = *GetGameObject();
    fbHead = engine::Handle<engine::GameObject>(TemplateChild(root, "fbHead"));
    fbHeadImg = engine::Handle<engine::Image>(TemplatePart<engine::Image>(root, "fbHead/fbHeadImg"));
    BindPartButton(root, "btnClose", [this] { OnClickClose(); });
}

void SelectHeadPanel::Start() {
    const LoginType login = DataCache::Instance().loginType;
    const bool social = login == LoginType::LoginWechat || login == LoginType::LoginFacebook;
    if (engine::GameObject* block = fbHead.Get()) block->SetActive(social);
    // A Facebook login gets the block without a draw from this method; a WeChat picture is looked
    // up under facebook_id as well.
    if (login == LoginType::LoginWechat) HeadPicture::ShowCached(fbHeadImg.Get(), UserData::GetInstance().facebook_id);
}

void SelectHeadPanel::OnClickClose() { GetGameObject()->SetActive(false); }

}  // namespace game
