#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/ProjectConst.h"
#include "src/platform/ads/AdIdPairs.h"
#include "src/platform/ads/MopubCenter.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/GameTest.h"
#include "tests/support/PlatformFakes.h"

namespace game {

// The ad centre on its own object with the scriptable ad SDK behind it and both unit ids configured.
class AdFixture : public testing_support::GameTest {
protected:
    static constexpr const char* kRewardId = "0123456789abcdef";
    static constexpr const char* kInterstitialId = "fedcba9876543210";
    static constexpr const char* kSdkKey = "test-sdk-key";

    void SetUp() override {
        GameTest::SetUp();
        fakes = std::make_unique<testing_support::PlatformFakes>();
        GameData::GetInstance();  // reads the project settings, which set the debug flag
        ProjectConst::IsDebug = false;
        engine::Settings& settings = engine::Settings::Instance();
        settings.SetString(AdIdPairs::kRewardedUnitSetting, kRewardId);
        settings.SetString(AdIdPairs::kInterstitialUnitSetting, kInterstitialId);
        settings.SetString(MopubCenter::kSdkKeySetting, kSdkKey);
    }
    void TearDown() override {
        engine::World::Instance().Reset();  // the centre leaves the fake SDK before the fake goes
        fakes.reset();
        GameTest::TearDown();
    }

    MopubCenter* MakeCentre() {
        engine::GameObject* carrier = engine::GameObject::Create("MopubCenter");
        carrier->SetPersistent(true);
        centre = carrier->AddComponent<MopubCenter>();
        Step(1);  // its first frame
        return centre;
    }
    static void StartSdk() { UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_StartInitSDKEvent); }
    // A centre whose SDK is initialized and whose first loads have been answered.
    void StartLoaded() {
        MakeCentre();
        StartSdk();
        Step(2);  // the initialization report
        RunFor(MopubCenter::kStartDelaySeconds + 0.05f);
        Step(3);  // the load reports
    }
    static void RunFor(float seconds) { testing_support::FrameDriver::RunFor(seconds, 0.05f); }

    size_t Calls(const std::string& operation, const std::string& argument) const {
        const auto& calls = fakes->ads.Calls();
        return std::count_if(calls.begin(), calls.end(), [&](const testing_support::AdCall& c) {
            return c.operation == operation && c.argument == argument;
        });
    }
    size_t Loads(const std::string& id) const { return Calls("LoadAd", id); }
    AdPool* Pool(AdType type) const {
        for (const auto& p : centre->Pools()) {
            if (p && p->PoolType() == type) return p.Get();
        }
        return nullptr;
    }

    std::unique_ptr<testing_support::PlatformFakes> fakes;
    MopubCenter* centre = nullptr;
};

}  // namespace game
