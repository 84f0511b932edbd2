/*
 * Draws the opponent's name and head from the recorded challenge, using what is already cached and
 * asking over the message bus for what is not. OnNameChange and OnHeadChange draw and send the
 * requests; OnFBRequested and OnHeadDownloaded take the answers, matching them by social id
 * because the bus is shared. The answers carry the id only, and the name or picture itself is read
 * from UserData.
 */
#include "src/challenge/ChallengePlayerInfoComponent.h"

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/player/UserData.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/platform/social/SocialGraph.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/util/TextureDownloadUnit.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

namespace {

using C = OneVsOneGameConfig;

// Points into the static record, which can be reset while this component lives, so each method
// asks again and tests for null.
const PlayerInfoData* Opponent() { return C::oppRecordData ? &C::oppRecordData->opp_info : nullptr; }

}  // namespace

std::string ChallengePlayerInfoComponent::SocialId() {
    const PlayerInfoData* opp = Opponent();
    if (!opp || GameUtil::IsNullOrEmpty(opp->facebook_id)) return "";
    return GameUtil::IsStringNumeric(opp->facebook_id) ? opp->facebook_id : std::string();
}

// The id goes into the address as it is, so callers pass what SocialId returned. For the id 12345
// the result is the endpoint followed by "/12345/picture?type=large".
std::string ChallengePlayerInfoComponent::PictureAddress(const std::string& id) {
    const std::string endpoint =
        UserData::ShareSetting("graphEndpoint", "the opponent's social picture is not fetched");
    if (endpoint.empty()) return "";
    return endpoint + "/" + id + "/picture?type=large";
}

void ChallengePlayerInfoComponent::Awake() {
    engine::GameObject& root = *GetGameObject();
    if (engine::GameObject* name = root.FindChild("myName")) myName = name->GetComponent<engine::Text>();
    if (engine::GameObject* picture = root.FindChild("head")) head = picture->GetComponent<engine::Image>();
    // Listening begins before Start sends the first requests, so an answer that comes at once is
    // still heard.
    Listen(true);
}

void ChallengePlayerInfoComponent::Listen(bool on) {
    // Makes a repeated call do nothing, so the handlers are neither registered nor removed twice.
    if (on == listening_) return;
    listening_ = on;
    using W = ChallengePlayerInfoComponent;
    static const std::pair<const char*, void (W::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_HeadDownloaded, &W::OnHeadDownloaded},
        {MessageDefine::Msg_FBRequested, &W::OnFBRequested},
    };
    UnsafeMsgCenter::Instance().Listen(on, this, table);
}

void ChallengePlayerInfoComponent::Start() {
    // Warns only about an id that is present but rejected; an opponent with no id at all is an
    // ordinary case and is not logged.
    if (const PlayerInfoData* opp = Opponent();
        opp && !GameUtil::IsNullOrEmpty(opp->facebook_id) && SocialId().empty())
        engine::Log::Warning(
            "ChallengePlayerInfoComponent: the opponent's social id is not all digits; it is "
            "taken as none");
    OnNameChange();
    OnHeadChange();
    inited = true;
}

void ChallengePlayerInfoComponent::OnEnable() {
    // The first activation comes before Start. Returning here leaves the first drawing to Start,
    // so the requests are not sent twice.
    if (!inited) return;
    OnNameChange();
    OnHeadChange();
}

void ChallengePlayerInfoComponent::OnDestroy() {
    StopAllRoutines();
    // The bus holds handlers bound to this object, so they have to be removed before it goes.
    Listen(false);
}

void ChallengePlayerInfoComponent::OnNameChange() {
    engine::Text* text = myName.Get();
    const PlayerInfoData* opp = Opponent();
    if (!text || !opp) return;
    const std::string id = SocialId();
    if (id.empty() || !SocialGraph::Instance().IsLoggedIn()) {
        text->SetText(opp->user_name);
        return;
    }
    const std::string cached = UserData::GetInstance().GetRankFBName(id);
    if (!cached.empty()) {
        text->SetText(cached);
        return;
    }
    // The recorded name fills the gap until OnFBRequested replaces it, and it stays if no answer
    // comes.
    text->SetText(opp->user_name);
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RequesteFB, id);
}

void ChallengePlayerInfoComponent::ShowSprite(const std::string& sprite) {
    if (engine::Image* image = head.Get()) {
        // Replaces any tint the image had, so the head shows in its own colours.
        image->SetColor(engine::Color::White());
        image->SetSprite(sprite);
    }
}

void ChallengePlayerInfoComponent::OnHeadChange() {
    const PlayerInfoData* opp = Opponent();
    if (!head.Get() || !opp) return;
    // A head of 0 means that no built-in one was chosen; 3, for example, gives "head/head_3" and
    // ends the search before any social picture is looked for.
    if (opp->head != 0) {
        ShowSprite("head/head_" + std::to_string(opp->head));
        return;
    }
    const std::string id = SocialId();
    if (id.empty()) {
        ShowSprite(kDefaultHead);
        return;
    }
    if (UserData::GetInstance().HasHead(id)) {
        ShowSprite(UserData::kDownloadedHeadSprite + id);
        return;
    }
    const std::string address = PictureAddress(id);
    // Without an address nothing is requested and the image keeps what it showed before.
    if (address.empty()) return;
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_DownLoadHead,
                                            std::make_shared<const TextureDownloadUnit>(id, address));
}

void ChallengePlayerInfoComponent::OnHeadDownloaded(const funmsg::Payload& data) {
    const std::string* id = PayloadAs<std::string>(data);
    const PlayerInfoData* opp = Opponent();
    // The test for an empty id matters because SocialId is empty for an opponent without one, and
    // an empty message would otherwise match.
    if (!id || !opp || id->empty() || *id != SocialId()) return;
    if (opp->head != 0) {
        ShowSprite("head/head_" + std::to_string(opp->head));
    } else if (UserData::GetInstance().HasHead(*id)) {
        ShowSprite(UserData::kDownloadedHeadSprite + *id);
    }
}

void ChallengePlayerInfoComponent::OnFBRequested(const funmsg::Payload& data) {
    const std::string* id = PayloadAs<std::string>(data);
    if (!id || id->empty() || *id != SocialId()) return;
    const std::string name = UserData::GetInstance().GetRankFBName(*id);
    if (engine::Text* text = myName.Get()) text->SetText(name);
    // Kept in the record as well, so a later redraw that falls back to the recorded name shows
    // this one.
    if (C::oppRecordData) C::oppRecordData->opp_info.user_name = name;
}

}  // namespace game
