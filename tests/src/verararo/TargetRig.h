#pragma once

#include <string>
#include <vector>

#include "src/verararo/targets/Target.h"
#include "src/verararo/targets/TargetInfo.h"
#include "tests/support/GameTest.h"

namespace verararo_test {

// Frame, surface and drone assets made as data for every frame kind (the frames' layout follows what a
// target needs of them), and a way to build a target from them. Frame assets: decoration "frame", mounts,
// movers on "rotate", four way points (0,0,0) (1,0,0) (1,1,0) (0,1,0) for walking kinds.
class TargetRig : public testing_support::GameTest {
public:
    static constexpr float kWindmillMounts[4][2] = {{3, 0}, {0, 1}, {-3, 0}, {0, -1}};

protected:
    void SetUp() override;
    void TearDown() override;

    // A frame of kind `info.FrameType` at `at`, built from `info`; null (test failure) when it did not build.
    game::Target* Build(game::TargetInfo info, engine::Vector3 at = {});
    game::Target* Build(const std::string& frame, float speed = 1, const std::string& type = "Basic",
                        const std::string& surface = "Basic");
    // Runs frames until `surface` has reached `count` way points; the reached indices in order.
    std::vector<int> RecordWalk(game::TargetSurface& surface, size_t count);

private:
    std::vector<std::string> registered_;
};

}  // namespace verararo_test
