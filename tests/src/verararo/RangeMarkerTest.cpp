/*
 * Checks the two readouts of the aiming view, the wind marker and the distance bar, on bare
 * objects with a text label. Inputs and fields are set first and one frame is run, after which the
 * graphic's roll and the label's text are compared.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "src/career/SingleGameConfig.h"
#include "src/verararo/aim/DistanceBar.h"
#include "src/verararo/aim/Wind.h"
#include "tests/support/GameTest.h"

namespace {

class RangeMarkerTest : public testing_support::GameTest {
protected:
    static engine::Text* Label(engine::GameObject* parent) {
        return engine::GameObject::Create("label", parent)->AddComponent<engine::Text>();
    }
};

TEST_F(RangeMarkerTest, WindMarkerPointsWithTheWindAndShowsItsStrength) {
    struct Case {
        int dir;
        float wind;
        float rollDegrees;
        const char* text;
    };
    // Direction 0 turns the graphic by 180 degrees; 1 and 5 both leave it at 0. The strength is
    // rounded to one decimal, so 3.46 reads 3.5 and 0.04 reads 0.0.
    const Case cases[] = {{1, 3.46f, 0, "3.5"}, {0, 12.0f, 180, "12.0"}, {5, 0.04f, 0, "0.0"}};
    for (const auto& c : cases) {
        game::SingleGameConfig::GetInstance().WindDir = c.dir;
        game::SingleGameConfig::GetInstance().Wind = c.wind;
        engine::GameObject* object = engine::GameObject::Create("wind");
        auto* marker = object->AddComponent<game::Wind>();
        engine::GameObject* arrow = engine::GameObject::Create("arrow", object);
        // 90 is none of the expected angles, so each case proves that the marker wrote the roll.
        arrow->GetTransform().SetLocalEulerAngles({0, 0, 90});
        marker->wind = &arrow->GetTransform();
        marker->num = Label(object);
        Step(1);
        EXPECT_NEAR(arrow->GetTransform().LocalEulerAngles().z, c.rollDegrees, 1e-3f) << "dir " << c.dir;
        EXPECT_EQ(marker->num->GetText(), c.text);
    }
}

TEST_F(RangeMarkerTest, WindMarkerWithoutLabelLeavesTheGraphicAlone) {
    engine::GameObject* object = engine::GameObject::Create("wind");
    auto* marker = object->AddComponent<game::Wind>();
    engine::GameObject* arrow = engine::GameObject::Create("arrow", object);
    arrow->GetTransform().SetLocalEulerAngles({0, 0, 90});
    marker->wind = &arrow->GetTransform();
    // num was left unset, and without it the frame must not touch the arrow either: it keeps its
    // 90 degrees.
    Step(1);
    EXPECT_NEAR(arrow->GetTransform().LocalEulerAngles().z, 90, 1e-3f);
}

TEST_F(RangeMarkerTest, DistanceBarShowsTheMeterSetBeforeItsFirstFrame) {
    engine::GameObject* object = engine::GameObject::Create("bar");
    auto* bar = object->AddComponent<game::DistanceBar>();
    bar->dis = Label(object);
    bar->SetMeterValue(30);
    Step(1);
    EXPECT_EQ(bar->dis->GetText(), "30m");
    // After the first frame SetMeterValue no longer reaches the label, even with another frame
    // run. SetMeter writes it at once, hence no Step before the last checks.
    bar->SetMeterValue(50);
    Step(1);
    EXPECT_EQ(bar->dis->GetText(), "30m") << "a later number waits for SetMeter";
    bar->SetMeter(70);
    EXPECT_EQ(bar->dis->GetText(), "70m");
    EXPECT_EQ(bar->Meter(), 70);
}

}  // namespace
