/*
 * Brings the game's ad component up inside a test, gives the interstitial controller its rule and
 * counts what reached the fake ad SDK. StartAdCentre writes its settings before it creates the
 * component, then steps frames through the start message and the start delay. The rule lives in
 * the controller's static list, so it is shared by whatever else uses that controller in the
 * process.
 */
#include "tests/support/AdCentre.h"

#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "src/data/tables/ProjectConst.h"
#include "src/platform/ads/AdIdPairs.h"
#include "src/platform/ads/InterstitialController.h"
#include "src/platform/ads/MopubCenter.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/PlatformFakes.h"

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
    // The extra 0.05 s carries the run past the start delay instead of ending exactly on it.
    FrameDriver::RunFor(game::MopubCenter::kStartDelaySeconds + 0.05f, 0.05f);
    FrameDriver::Step(3);
}

void InterstitialOnEveryLevel() {
    using IC = game::InterstitialController;
    IC::ReadRecord();
    game::InterstitialCondition everyLevel;
    // The country is read at the time of the call, so a test that wants another one must set it
    // first.
    everyLevel.country = game::SDKManager::GetCountry();
    everyLevel.situation = IC::SingleGame;
    everyLevel.first_condition = 1;
    everyLevel.rate = 1;
    everyLevel.stop_condition_video = 10;
    everyLevel.stop_condition_interstitial = 10;
    everyLevel.open = true;
    // The assignment replaces the whole list, so SelectCondition, which must come after it, has
    // this one rule to choose from.
    IC::AllConditions = {everyLevel};
    IC::SelectCondition();
}

size_t InterstitialsShown(const FakeAdMediation& ads) {
    size_t shown = 0;
    // Requests for other formats are also logged as ShowAd, so both the operation and the format
    // have to match.
    for (const AdCall& call : ads.Calls())
        if (call.operation == "ShowAd" && call.format == game::AdFormat::Interstitial) ++shown;
    return shown;
}

}  // namespace testing_support
