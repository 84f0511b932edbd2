/*
 * Fills the local player's name, flag, head and head frame from the player's data, choosing name
 * and head by login kind. Start and each later enable refresh all four; bus messages refresh
 * single parts in between. For a Facebook login it may first show what is at hand and send a
 * request over the bus; the name and picture are then updated by OnFBRequested and
 * OnHeadDownloaded.
 */
#include "src/home/profile/PlayerInfoComponent.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/HeadPicture.h"
#include "src/data/player/UserData.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/platform/social/SocialGraph.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/util/GameUtil.h"
#include "src/verararo/GameShare.h"

namespace game {

namespace {

// A missing child or component gives an empty handle, so a layout may leave out parts.
template <class T>
engine::Handle<T> Optional(engine::GameObject& root, const char* path) {
    engine::GameObject* object = root.FindChild(path);
    return engine::Handle<T>(object ? object->GetComponent<T>() : nullptr);
}

}  // namespace

void PlayerInfoComponent::Awake() {
    engine::GameObject& root = *GetGameObject();
    myName = Optional<engine::Text>(root, "myName");
    flag = Optional<engine::Image>(root, "flag");
    head = Optional<engine::Image>(root, "head");
    headFrame = Optional<engine::Image>(root, "headFrame");
    Listen(true);
}

void PlayerInfoComponent::OnDestroy() { Listen(false); }

void PlayerInfoComponent::Listen(bool on) {
    // The same table subscribes in Awake and unsubscribes in OnDestroy, so the two stay matched.
    static constexpr std::pair<const char*, void (PlayerInfoComponent::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_NationUpdate, &PlayerInfoComponent::OnNationChange},
        {MessageDefine::Msg_HeadDownloaded, &PlayerInfoComponent::OnHeadDownloaded},
        {MessageDefine::Msg_FBRequested, &PlayerInfoComponent::OnFBRequested},
        {MessageDefine::Msg_HeadFrameChange, &PlayerInfoComponent::OnHeadFrameChange},
    };
    Bus().Listen(on, this, table);
}

void PlayerInfoComponent::Start() {
    Refresh();
    // Set only after the first fill; from then on OnEnable does the refreshing.
    inited = true;
}

// The first showing's OnEnable comes before Start, which fills.
void PlayerInfoComponent::OnEnable() {
    if (inited) Refresh();
}

void PlayerInfoComponent::Refresh() {
    OnNationChange();
    OnNameChange();
    OnHeadChange();
    OnHeadFrameChange();
}

void PlayerInfoComponent::OnNationChange(const funmsg::Payload&) {
    engine::Image* image = flag.Get();
    if (!image) return;
    std::string code = UserData::GetInstance().GetNation();
    if (GameUtil::IsNullOrEmpty(code)) code = SDKManager::kUnknownFlagNation;
    image->SetSprite(SDKManager::GetTWFlagSprite(code).value_or(""));
}

void PlayerInfoComponent::OnNameChange() {
    const UserData& user = UserData::GetInstance();
    const LoginType login = DataCache::Instance().loginType;
    if (login == LoginType::LoginWechat) {
        // A WeChat login keeps its display name in the same `facebook_name` field.
        SetName(user.facebook_name);
    } else if (login == LoginType::LoginFacebook && SocialGraph::Instance().IsLoggedIn()) {
        // The account name stands in until the Facebook name is known; OnFBRequested replaces it
        // later. A Facebook login without a live SDK session takes the last branch and shows the
        // account name only.
        SetName(user.facebook_name.empty() ? user.user_name : user.facebook_name);
        Bus().RunListener(MessageDefine::Msg_RequesteFB, user.facebook_id);
    } else {
        SetName(user.user_name);
    }
}

void PlayerInfoComponent::OnHeadChange() {
    const UserData& user = UserData::GetInstance();
    engine::Image* image = head.Get();
    // A built-in head the player picked wins over the login's picture: with `selectHead` 3,
    // built-in head 3 is shown for every login kind. Zero means none is picked, and the login kind
    // decides.
    if (user.selectHead != 0) {
        HeadPicture::Show(image, HeadPicture::BuiltIn(user.selectHead));
        return;
    }
    switch (DataCache::Instance().loginType) {
        case LoginType::LoginWechat: HeadPicture::ShowCached(image, user.facebook_id); break;
        case LoginType::LoginFacebook:
            // The player's own picture is kept in the cache under his Facebook id as well.
            if (GameShare::player1Tex && HeadPicture::ShowCached(image, user.facebook_id)) break;
            // Reached when the own picture is not loaded or not cached. The image is left as it is
            // until OnHeadDownloaded reports the picture.
            if (!user.facebook_id.empty()) Bus().RunListener(MessageDefine::Msg_RequesteFB, user.facebook_id);
            break;
        default: HeadPicture::Show(image, HeadPicture::kDefaultHead); break;
    }
}

void PlayerInfoComponent::OnHeadDownloaded(const funmsg::Payload& data) {
    const std::string* id = PayloadAs<std::string>(data);
    const UserData& user = UserData::GetInstance();
    // The message may name the player by either id. The empty test matters: a player without a
    // Facebook id has an empty one, which an empty message id would otherwise match.
    if (!id || id->empty() || (*id != user.facebook_id && *id != user.user_id)) return;
    engine::Image* image = head.Get();
    // Tested again here, so a download that finishes late does not cover a built-in head.
    if (user.selectHead != 0) {
        HeadPicture::Show(image, HeadPicture::BuiltIn(user.selectHead));
    } else if (!HeadPicture::ShowCached(image, user.facebook_id)) {
        HeadPicture::Show(image, HeadPicture::kDefaultHead);
    }
}

void PlayerInfoComponent::OnFBRequested(const funmsg::Payload& data) {
    const std::string* id = PayloadAs<std::string>(data);
    const UserData& user = UserData::GetInstance();
    // Answers about other players are ignored, as is an empty id, which would match a player
    // without a Facebook id.
    if (id && !id->empty() && *id == user.facebook_id) SetName(user.facebook_name);
}

void PlayerInfoComponent::OnHeadFrameChange(const funmsg::Payload&) {
    HeadPicture::Show(headFrame.Get(), HeadPicture::Frame(UserData::GetInstance().selectHeadFrame));
}

void PlayerInfoComponent::SetName(const std::string& name) {
    if (engine::Text* text = myName.Get()) text->SetText(name);
}

}  // namespace game
