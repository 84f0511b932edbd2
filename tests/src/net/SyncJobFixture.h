#pragma once

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/net/Reachability.h"
#include "src/data/player/UserData.h"
#include "src/data/store/JsonMapper.h"
#include "src/net/BackgroundDownload.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LoopbackWeb.h"
#include "tests/support/ServerTest.h"

namespace game::sync_jobs {

// The plain GETs of the sync jobs (the address service, pictures) go to a loopback web server.
using testing_support::LoopbackWeb;

// The sync service logged in against the fake game server, with the network switched on and the
// address-information service pointed at the loopback web server.
class SyncJobTest : public testing_support::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        engine::Reachability::SetForTests(true);
        JsonMapper::SetCulture("zh");
        JsonMapper::RegisterReadingConversions();
        UserData::GetInstance().user_id = "u42";
        HttpNetWork::isLogin = true;
        net = HttpNetWork::GetInstance();
        web = std::make_unique<LoopbackWeb>();
        engine::Settings::Instance().SetString(BackgroundDownload::kIpHostSetting, web->Base());
        service = engine::GameObject::Create("BackgroundDownload")->AddComponent<BackgroundDownload>();
    }
    void TearDown() override {
        if (service) engine::World::Instance().DestroyImmediate(service->GetGameObject());
        service = nullptr;
        ServerTest::TearDown();
        web.reset();
    }

    static void Send(const char* message, const std::any& payload = {}) {
        UnsafeMsgCenter::Instance().RunListener(message, payload);
    }
    // Frames of `frame` game seconds while real time passes, until the condition holds or `limitMs` ran out.
    static bool Pump(const std::function<bool()>& condition, float frame = 0.001f, int limitMs = 15000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine::World::Instance().Step(frame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Lets the network threads answer while game time hardly moves: every request sent so far has arrived
    // and its answer has been heard.
    static bool Settle() { return testing_support::FrameDriver::SettleNetwork(5000, 0.0001f); }
    // `seconds` of game time in 0.1 s frames with the network settled after each: whatever the jobs send in
    // that time has been answered, however loaded the machine.
    static bool Advance(float seconds) {
        for (float passed = 0; passed < seconds - 1e-4f; passed += 0.1f) {
            engine::World::Instance().Step(0.1f);
            if (!Settle()) return false;
        }
        return true;
    }

    HttpNetWork* net = nullptr;
    BackgroundDownload* service = nullptr;
    std::unique_ptr<LoopbackWeb> web;
};

}  // namespace game::sync_jobs
