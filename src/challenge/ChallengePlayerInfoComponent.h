#pragma once

#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

// The name and head of the challenge's opponent, OneVsOneGameConfig::oppRecordData.opp_info, on the
// challenge screens. The name is the recorded one unless the player is logged in to the social network and
// the opponent carries a social id: then the cached social name, fetched ("Msg_RequesteFB") when there is
// none yet. The head is the built-in one, else the opponent's social picture (fetched with
// "Msg_DownLoadHead"), else "head/head_1". A social id is one of digits only: anything else taken from the
// shared record counts as none and never reaches an address. Drawn at the first frame and at every
// re-activation; listens from creation to destruction. Children "myName" (Text) and "head" (Image), either
// may be missing. Main thread only.
class ChallengePlayerInfoComponent : public engine::Component {
public:
    static constexpr const char* kDefaultHead = "head/head_1";

    engine::Handle<engine::Text> myName;
    engine::Handle<engine::Image> head;
    bool inited = false;

    // The opponent's social id when it is one (all digits), else empty.
    static std::string SocialId();
    // The social network's public picture address of `id` (the endpoint from UserData's share settings);
    // empty without it.
    static std::string PictureAddress(const std::string& id);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void OnNameChange();
    void OnHeadChange();
    void OnHeadDownloaded(const funmsg::Payload& data);
    void OnFBRequested(const funmsg::Payload& data);

private:
    void Listen(bool on);
    void ShowSprite(const std::string& sprite);
    bool listening_ = false;
};

}  // namespace game
