/*
 * Reads the nation from the player's data at each refresh instead of from the message, so the
 * first frame and later updates share one path. It listens from Awake until OnDestroy.
 */
#include "src/home/profile/FlagUpdater.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "src/data/player/UserData.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/util/GameUtil.h"

namespace game {

namespace {

// One table serves both subscribing and unsubscribing, so an entry added here is also removed in
// OnDestroy.
void Listen(bool on, FlagUpdater* updater) {
    static constexpr std::pair<const char*, void (FlagUpdater::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_NationUpdate, &FlagUpdater::OnNationChange},
    };
    UnsafeMsgCenter::Instance().Listen(on, updater, table);
}

}  // namespace

void FlagUpdater::Awake() {
    flag = engine::Handle<engine::Image>(GetGameObject()->GetComponent<engine::Image>());
    // Only logged: the component still subscribes, and OnNationChange returns early without an
    // image.
    if (!flag.Get()) engine::Log::Error("FlagUpdater: " + GetGameObject()->Name() + " has no image");
    Listen(true, this);
}

void FlagUpdater::Start() { OnNationChange({}); }

void FlagUpdater::OnDestroy() { Listen(false, this); }

void FlagUpdater::OnNationChange(const funmsg::Payload&) {
    engine::Image* image = flag.Get();
    if (!image) return;
    std::string code = UserData::GetInstance().GetNation();
    if (GameUtil::IsNullOrEmpty(code)) code = SDKManager::kUnknownFlagNation;
    image->SetSprite(SDKManager::GetTWFlagSprite(code).value_or(""));
}

}  // namespace game
