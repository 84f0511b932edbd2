#include "tests/support/AdCentre.h"

#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "src/data/ProjectConst.h"
#include "src/platform/AdIdPairs.h"
#include "src/platform/MopubCenter.h"
#include "src/shell/MessageDefine.h"
#include "src/shell/UnsafeMsgCenter.h"
#include "tests/support/FrameDriver.h"

namespace testing_support {

void StartAdCentre() {
    game::ProjectConst::IsDebug = false;
    engine::Settings& settings = engine::Settings::Instance();
    settings.SetString(game::AdIdPairs::kRewardedUnitSetting, kRewardedUnit);
    settings.SetString(game::AdIdPairs::kInterstitialUnitSetting, kInterstitialUnit);
    settings.SetString(game::MopubCenter::kSdkKeySetting, "test-sdk-key");
    engine::GameObject* carrier = engine::GameObject::Create("MopubCenter");
    carrier->SetPersistent(true);
    carrier->AddComponent<game::MopubCenter>();
    FrameDriver::Step(1);
    game::UnsafeMsgCenter::Instance().RunListener(game::MessageDefine::Msg_StartInitSDKEvent);
    FrameDriver::Step(2);
    FrameDriver::RunFor(game::MopubCenter::kStartDelaySeconds + 0.05f, 0.05f);
    FrameDriver::Step(3);
}

}  // namespace testing_support
