/*
 * Turns the held record into a name text and a head sprite, and asks over the message bus for what
 * is not cached yet. Fill works out `wechat` first, because the name and the head choice both read
 * it. An answer comes back later as a broadcast carrying a social id, which Mine compares with the
 * record held at that moment; the handlers then take the name from UserData and the picture by its
 * sprite name. Until Start has set `inited`, a new record is only stored.
 */
#include "src/duel/battle/WifiPlayerInfoComponent.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/player/UserData.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/social/SocialGraph.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/util/TextureDownloadUnit.h"

namespace game {

void WifiPlayerInfoComponent::SetPlayerData(const SinglePlayerData& record) {
    playerData_ = record;
    if (inited) Fill();
}

void WifiPlayerInfoComponent::Awake() {
    engine::GameObject& root = *GetGameObject();
    if (engine::GameObject* name = root.FindChild("myName")) myName = name->GetComponent<engine::Text>();
    if (engine::GameObject* picture = root.FindChild("head")) head = picture->GetComponent<engine::Image>();
    Bus().Register(MessageDefine::Msg_HeadDownloaded,
                   funmsg::Bind(this, &WifiPlayerInfoComponent::OnHeadDownloaded));
    Bus().Register(MessageDefine::Msg_FBRequested, funmsg::Bind(this, &WifiPlayerInfoComponent::OnFBRequested));
    listening_ = true;
}

// `inited` turns true only after this first fill, so an OnEnable that comes earlier does nothing
// and the first showing is not filled twice.
void WifiPlayerInfoComponent::Start() {
    Fill();
    inited = true;
}

void WifiPlayerInfoComponent::OnEnable() {
    if (inited) Fill();
}

void WifiPlayerInfoComponent::OnDestroy() {
    StopAllRoutines();
    // Both bindings hold `this`, so they have to leave the bus with the component. The flag skips
    // the removal when Awake never registered them.
    if (!listening_) return;
    Bus().Remove(MessageDefine::Msg_HeadDownloaded, funmsg::Bind(this, &WifiPlayerInfoComponent::OnHeadDownloaded));
    Bus().Remove(MessageDefine::Msg_FBRequested, funmsg::Bind(this, &WifiPlayerInfoComponent::OnFBRequested));
    listening_ = false;
}

void WifiPlayerInfoComponent::Fill() {
    const std::string& id = playerData_.facebook_id;
    // A numeric id such as "10023" gives false, and so does an empty one. False therefore does not
    // mean that there is an id, and both readers of the flag test for an empty id themselves.
    wechat = !id.empty() && !GameUtil::IsStringNumeric(id);
    OnNameChange();
    OnHeadChange();
}

std::string WifiPlayerInfoComponent::FallbackName() const {
    return GameUtil::IsNullOrEmpty(playerData_.user_name) ? playerData_.name : playerData_.user_name;
}

void WifiPlayerInfoComponent::OnNameChange(const std::string&) {
    engine::Text* text = myName.Get();
    if (!text) return;
    const std::string& id = playerData_.facebook_id;
    if (!HttpNetWork::isLogin || wechat || !SocialGraph::Instance().IsLoggedIn() || GameUtil::IsNullOrEmpty(id)) {
        text->SetText(FallbackName());
        return;
    }
    const std::string cached = UserData::GetInstance().GetRankFBName(id);
    if (!cached.empty()) {
        engine::Log::Info("FFFFFFF----已经拉取facebook个人信息");
        text->SetText(cached);
        return;
    }
    engine::Log::Info("FFFFFFF----开始拉取facebook个人信息");
    // The fallback goes in before the request, so a name that arrives while the request is being
    // sent is not overwritten by it.
    text->SetText(FallbackName());
    Bus().RunListener(MessageDefine::Msg_RequesteFB, id);
}

void WifiPlayerInfoComponent::ShowHead(const std::string& sprite) {
    engine::Image* image = head.Get();
    if (!image) return;
    image->SetSprite(sprite);
    image->SetColor(engine::Color::White());
}

void WifiPlayerInfoComponent::OnHeadChange(const std::string&) {
    if (!head.Get()) return;
    const int number = playerData_.head;
    if (!HttpNetWork::isLogin) {
        ShowHead(number == 0 ? kDefaultHead : "head/head_" + std::to_string(number));
        return;
    }
    // A stored number wins over any social picture: 3 gives "head/head_3", and only 0 goes on to
    // the social id.
    if (number != 0) {
        ShowHead("head/head_" + std::to_string(number));
        return;
    }
    const std::string& id = playerData_.facebook_id;
    if (GameUtil::IsNullOrEmpty(id)) {
        ShowHead(kDefaultHead);
        return;
    }
    if (UserData::GetInstance().HasHead(id)) {
        ShowHead(UserData::kDownloadedHeadSprite + id);
        return;
    }
    if (!wechat) {
        Bus().RunListener(MessageDefine::Msg_RequesteFB, id);
        return;
    }
    // A picture address in another phone's record is that phone's word: only this phone's own is fetched.
    if (GameUtil::IsNullOrEmpty(playerData_.head_url)) return;
    const std::string& me = UserData::GetInstance().user_id;
    // The test for an empty `me` matters because an empty own id would otherwise equal the empty
    // `user_id` of a record that has none.
    if (me.empty() || playerData_.user_id != me) {
        engine::Log::Warning("WifiPlayerInfoComponent: the picture address in player " + playerData_.user_id +
                             "'s record is not fetched; only this phone's own record is");
        return;
    }
    Bus().RunListener(MessageDefine::Msg_DownLoadHead,
                      std::make_shared<const TextureDownloadUnit>(id, playerData_.head_url));
}

// Every listening widget gets each broadcast, so this picks out its own. An empty id is refused,
// or a record without a social id would match an empty answer.
bool WifiPlayerInfoComponent::Mine(const funmsg::Payload& data) const {
    const std::string* id = PayloadAs<std::string>(data);
    return id && !id->empty() && *id == playerData_.facebook_id;
}

void WifiPlayerInfoComponent::OnHeadDownloaded(const funmsg::Payload& data) {
    if (!Mine(data)) return;
    // The number is looked at again because SetPlayerData may have replaced the record since the
    // request; a stored head still wins over the downloaded one.
    if (playerData_.head != 0) {
        ShowHead("head/head_" + std::to_string(playerData_.head));
    } else {
        ShowHead(UserData::kDownloadedHeadSprite + playerData_.facebook_id);
    }
}

void WifiPlayerInfoComponent::OnFBRequested(const funmsg::Payload& data) {
    if (!Mine(data)) return;
    if (engine::Text* text = myName.Get()) text->SetText(UserData::GetInstance().GetRankFBName(playerData_.facebook_id));
}

}  // namespace game
