/*
 * Supplies the head-specific answers behind ChoiceCell: which ids are unlocked, which is chosen,
 * how to upload one and what to do once it is taken. Awake subscribes each cell to two messages
 * and OnDestroy withdraws them. Accept sends both, so the cell that made the choice is updated
 * through the same handlers as the others.
 */
#include "src/home/profile/SingleHead.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/HeadPicture.h"
#include "src/data/player/UserData.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/windows/TemplatePart.h"
#include "src/verararo/GameShare.h"

namespace game {

void SingleHead::Awake() {
    ChoiceCell::Awake();
    head = engine::Handle<engine::Image>(TemplatePart<engine::Image>(*GetGameObject(), "head"));
    Listen(true);
}

// The subscription names this object, so it must not outlive it.
void SingleHead::OnDestroy() { Listen(false); }

void SingleHead::Listen(bool on) {
    static constexpr std::pair<const char*, void (SingleHead::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_SelectHead, &SingleHead::OnSelectHead},
        {MessageDefine::Msg_HeadDownloaded, &SingleHead::OnHeadDownloaded},
    };
    Bus().Listen(on, this, table);
}

void SingleHead::Fill() {
    if (id != 0) return;
    const UserData& user = UserData::GetInstance();
    switch (DataCache::Instance().loginType) {
        case LoginType::LoginWechat:
            GetGameObject()->SetActive(true);
            HeadPicture::ShowCached(head.Get(), user.facebook_id.empty() ? user.user_id : user.facebook_id);
            break;
        case LoginType::LoginFacebook:
            GetGameObject()->SetActive(true);
            // The cache is tried only when player1Tex is set; if that or the lookup fails, the
            // picture is requested by message, and OnHeadDownloaded draws it when its key comes
            // back. Without a facebook_id there is nothing to ask for.
            if (GameShare::player1Tex && HeadPicture::ShowCached(head.Get(), user.facebook_id)) break;
            if (!user.facebook_id.empty()) Bus().RunListener(MessageDefine::Msg_RequesteFB, user.facebook_id);
            break;
        default: GetGameObject()->SetActive(false); break;
    }
}

bool SingleHead::Unlocked() const {
    const std::vector<int>& heads = DataCache::Instance().unlockHeads;
    return std::find(heads.begin(), heads.end(), id) != heads.end();
}

std::string SingleHead::LockText() const {
    // Grades count from the first graded head: id 18 gives 18 - 16 = 2.
    return GradeText("Unlock after reaching %% frame", id - kFirstGradeHead);
}

int SingleHead::Chosen() const { return UserData::GetInstance().selectHead; }

void SingleHead::Upload(NetCallback callback) {
    if (HttpNetWork* net = HttpNetWork::GetInstance()) net->UploadHead(id, std::move(callback));
}

void SingleHead::Accept() {
    UserData& user = UserData::GetInstance();
    // Stored before the messages go out, so a listener that reads UserData already finds the new
    // head.
    user.selectHead = id;
    Bus().RunListener(MessageDefine::Msg_SelectHead, id);
    Bus().RunListener(MessageDefine::Msg_HeadDownloaded, id == 0 ? user.facebook_id : user.user_id);
}

void SingleHead::OnSelectHead(const funmsg::Payload& data) {
    if (const int* chosen = PayloadAs<int>(data)) MarkChosen(*chosen);
}

void SingleHead::OnHeadDownloaded(const funmsg::Payload& data) {
    const std::string* key = PayloadAs<std::string>(data);
    const std::string& facebookId = UserData::GetInstance().facebook_id;
    // The empty test matters: without it an empty key would match a player who has no facebook_id.
    if (id != 0 || !key || key->empty() || *key != facebookId) return;
    HeadPicture::ShowCached(head.Get(), facebookId);
}

}  // namespace game
