#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Input.h"
#include "src/career/SingleGame.h"
#include "src/data/player/UserData.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/startup/starter.h"
#include "src/verararo/aim/SingleHeroContrl.h"
#include "tests/desktop_support/WindowRig.h"
#include "tests/src/career/CareerFixture.h"
#include "tests/src/verararo/ShotRig.h"

namespace {

namespace MessageDefine = game::MessageDefine;
using testing_support::FrameDriver;

// Level 1 set up as the career tests set it up, in a 540 x 960 window: on the line ready to shoot (the
// range, the bow and the hand in view), or at full draw looking through the sight.
class CareerFrame : public career_test::CareerTest {
public:
    void TestBody() override {}

    // False, with the reason in `why`, when the frame cannot be set up here.
    bool Open(bool fullDraw) {
        SetUp();
        game::starter::LoadLooks();
        bool skip = false;
        why = rig.Open(skip);
        if (!why.empty()) return false;
        LogIn();
        game::UserData::GetInstance().Sex = "1";
        UseLevel(1);
        why = "level 1 did not load";
        if (!Enter() || !RunToHud()) return false;
        TouchToEnter();
        why = "the archer never got ready";
        if (!FrameDriver::RunUntil([&] { return controller->contrl && controller->contrl->canOp; }, 600)) return false;
        if (fullDraw) {
            verararo_test::BusRecorder chain({MessageDefine::Msg_AimPos});
            engine::Input::PointerDown({270, 480});
            why = "no full draw";
            if (!FrameDriver::RunUntil([&] { return chain.Saw(MessageDefine::Msg_AimPos); }, 300)) return false;
        }
        rig.Window().Detach();  // from here on only the benchmark draws
        why.clear();
        return true;
    }
    void Close() {
        rig.Close();
        TearDown();
    }
    desktop_test::WindowRig rig;
    std::string why;
};

// One frame: the draw lists read from the engine, every camera's view and the UI drawn, and the software
// renderer done with it (no swap).
void BM_RenderCareerFrame(benchmark::State& state) {
    auto frame = std::make_unique<CareerFrame>();
    if (!frame->Open(state.range(0) == 1)) {
        state.SkipWithError(frame->why.c_str());
        frame->Close();
        return;
    }
    desktop::DesktopWindow& window = frame->rig.Window();
    for (auto _ : state) {
        window.Render();
        window.Finish();
    }
    frame->Close();
}
BENCHMARK(BM_RenderCareerFrame)->ArgName("fullDraw")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
