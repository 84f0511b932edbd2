#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/core/Time.h"
#include "src/duel/online/OneVsOneGameWindow.h"
#include "tests/src/duel/DuelSceneFixture.h"

namespace duel_test {

inline const std::vector<std::string> kWindowMessages = {
    Msg::Msg_GameUIEnter, Msg::Msg_TurnAnimOver, Msg::Msg_WindAnimOver,    Msg::Msg_CameraGoBack,
    Msg::Msg_Ready,       Msg::PLAY_EFFECT,      Msg::Msg_RequestPvpReward};

// The battle window opened on a fresh match that the player opens, its entry finished; the test plays the
// controller by sending its messages and setting the duel state.
class DuelBattleWindowTest : public DuelSceneTest {
protected:
    void SetUp() override {
        DuelSceneTest::SetUp();
        RealPVPGameData::first_index = 1;
        RealPVPGameData::my_index = 1;
        Config::GetInstance().Init();
        ASSERT_EQ(engine::AudioClips::LoadTable("config/audioClips"), "");  // the alarm's clip
        bus = std::make_unique<BusRecorder>(kWindowMessages);
        UIManager::Instance()->Show(UIWindowName::OneVsOneGame, false);
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return bus->Count(Msg::Msg_GameUIEnter) > 0; }, 120));
        window =
            dynamic_cast<OneVsOneGameWindow*>(UIManager::Instance()->GetWindow(UIWindowName::OneVsOneGame));
        ASSERT_NE(window, nullptr);
        root = window->GetGameObject();
    }
    void TearDown() override {
        bus.reset();
        engine::Time::SetTimeScale(1);
        DuelSceneTest::TearDown();
    }

    std::string Read(const char* path) { return WindowParts{root}.Read(path); }
    bool Shown(const char* path) { return WindowParts{root}.Shown(path); }
    template <class T>
    T* At(const char* path) {
        return WindowParts{root}.At<T>(path);
    }
    // Records a shot in the current slot of the side whose turn it is.
    static void Shot(int ring, float distance = 0.3f, bool valid = true) {
        const OneShotData shot{valid, valid ? ring : -1, valid ? distance : -1, valid ? 90.0f : -1};
        Config::turn == 1 ? Config::SetCurrentGrade(shot) : Config::SetCurrentGradeOpp(shot);
    }
    // As the controller's next-turn step: the shooter changes and a set closes after four shots.
    static void Advance() {
        ++Config::turnCount;
        (Config::turn == 1 ? Config::palyer1ShotIndex : Config::palyer2ShotIndex) += 1;
        Config::turn = Config::turn == 1 ? 2 : 1;
    }

    std::unique_ptr<BusRecorder> bus;
    OneVsOneGameWindow* window = nullptr;
    engine::GameObject* root = nullptr;
};

}  // namespace duel_test
