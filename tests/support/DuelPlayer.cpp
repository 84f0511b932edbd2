/*
 * Plays a duel by feeding touches into the frame loop in answer to recorded bus messages. Each
 * pass reads the new messages, presses or releases the finger, and then steps a frame. Releases go
 * by real time, and the loop ends when the result window has entered or a bound is reached.
 */
#include "tests/support/DuelPlayer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/shell/windows/UIManager.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"

namespace testing_support {

namespace {

bool ResultEntered() {
    game::UIManager* ui = game::UIManager::Instance();
    game::BaseWindow* w = ui ? ui->GetWindow(game::UIWindowName::FinalRes) : nullptr;
    // Being shown is not enough: the window must also have completed its entry.
    return w && ui->IsWindowInShowing(game::UIWindowName::FinalRes) &&
           w->CurState() == game::UIWindowState::DidEnter;
}

}  // namespace

bool PlayDuelToResult(float holdSeconds) {
    namespace Msg = game::MessageDefine;
    using Config = game::OneVsOneGameConfig;
    BusRecorder bus({Msg::Msg_StartCount, Msg::Msg_AimPos});
    size_t seen = 0;
    // A negative value means that no release is scheduled.
    double releaseAt = -1;
    bool drawing = false;
    const engine::Vector2 finger{540, 960};
    const int frames = 60 * 60 * 10;  // far more than a match of twenty shots and its uploads need
    for (int frame = 0; frame < frames; ++frame) {
        // The index persists between frames, so each recorded message is handled once.
        while (seen < bus.Messages().size()) {
            const std::string name = bus.Messages()[seen++].name;
            if (name == Msg::Msg_StartCount && Config::turn == 1) {
                engine::Input::PointerDown(finger);
                drawing = true;
            } else if (name == Msg::Msg_AimPos && drawing && releaseAt < 0) {
                // The hold is counted from the first aim message after the touch, and later ones
                // do not extend it: with 0.4 s, aim at 12.0 lets go on the first pass at or after
                // 12.4.
                releaseAt = engine::Time::RealtimeSinceStartup() + holdSeconds;
            }
        }
        if (releaseAt >= 0 && engine::Time::RealtimeSinceStartup() >= releaseAt) {
            releaseAt = -1;
            drawing = false;
            engine::Input::PointerUp(finger);
        }
        FrameDriver::Step();
        if (ResultEntered()) return true;
        // The result window waits for the result's upload: real time now, whatever the frames.
        if (Config::pvpover && !drawing) {
            if (FrameDriver::PumpUntil(ResultEntered, 15000)) return true;
            break;
        }
    }
    ADD_FAILURE() << "no result window; set " << Config::round << ", over " << Config::pvpover;
    return false;
}

}  // namespace testing_support
