/*
 * Checks the equipment preview: turning a model by finger, the turntable's spin, the description
 * bubbles, and the centring and sizing of preview models. Input is simulated by setting the
 * pointer and then running a frame, as the viewer picks it up frame by frame. Turns are read back
 * from the model's local rotation through AngleAbout, while touches and closing are read from
 * recorded bus messages. The framing test measures drawn bounds in the holder's space.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/MeshStandIns.h"
#include "engine/scene3d/StandInParts.h"
#include "engine/ui/RectTransform.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shop/equipment/ArrowAround.h"
#include "src/shop/equipment/EquipShow.h"
#include "src/shop/equipment/PreviewModel.h"
#include "src/shop/equipment/TipsEquipDscWindow.h"
#include "tests/src/shop/ShopFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::BusRecorder;
using testing_support::FrameDriver;
using testing_support::UiDriver;

// The angle in degrees by which `q` turns about the unit `axis` (a rotation about that axis alone).
float AngleAbout(engine::Quaternion q, engine::Vector3 axis) {
    // A rotation by a about the axis stores the sine of a/2 along the axis and the cosine of a/2
    // in w, so this projection is the signed sine. It keeps the sign of the turn, which an arc
    // cosine of w would lose.
    const float along = q.x * axis.x + q.y * axis.y + q.z * axis.z;
    float degrees = 2 * std::atan2(along, q.w) * 180 / 3.14159265f;
    // Twice atan2 lies between -360 and 360, so one correction is enough. It is needed because q
    // and -q are the same rotation: for 12 degrees, -q gives 2 * -174 = -348, and adding 360
    // brings it back to 12.
    if (degrees > 180) degrees -= 360;
    if (degrees < -180) degrees += 360;
    return degrees;
}

class EquipPreviewTest : public shop_test::ShopTest {
protected:
    std::vector<bool> Touches(const BusRecorder& bus) {
        // The payloads in the order sent: true for a touch, false when the tips should return
        // after it.
        return bus.Values<bool>(MessageDefine::Msg_TouchEquipShowTips);
    }
};

TEST_F(EquipPreviewTest, TheViewerTurnsEachKindByTheFingerAndTellsWhenTheTouchEnds) {
    struct Case {
        int type;
        engine::Vector3 axis;
        float degreesPerUnit;
    };
    // The kinds differ in axis, rate and sign. The finger travels 60 units below, so type 0 turns
    // by -6 degrees about y, and types 1 and 2 by 12 degrees about z.
    for (const Case c : {Case{0, {0, 1, 0}, -0.1f}, Case{1, {0, 0, 1}, 0.2f}, Case{2, {0, 0, 1}, 0.2f}}) {
        SCOPED_TRACE(c.type);
        engine::GameObject* viewer = engine::GameObject::Create("viewer");
        engine::GameObject* model = engine::GameObject::Create("model");
        auto* show = viewer->AddComponent<EquipShow>();
        show->SetEquip(&model->GetTransform(), c.type);
        BusRecorder bus({MessageDefine::Msg_TouchEquipShowTips});
        // The press gets a frame of its own, so the moves that follow have a starting point at x
        // 100.
        engine::Input::PointerDown({100, 500});
        Step(1);
        // The moves are uneven, 10, 20 and 30 units, so the turn has to add up over frames. The
        // height also changes from 500 to 520, which must not affect the angle.
        for (float x : {110.f, 130.f, 160.f}) {
            engine::Input::PointerMove({x, 520});
            Step(1);
        }
        EXPECT_NEAR(AngleAbout(model->GetTransform().LocalRotation(), c.axis), c.degreesPerUnit * 60, 1e-3f);
        engine::Input::PointerUp({160, 520});
        Step(1);
        EXPECT_EQ(Touches(bus), std::vector<bool>{true});
        // The two waits of 2.9 s and 0.2 s bracket the limit of 3 s after the release, so the
        // message can be neither early nor much late.
        FrameDriver::RunFor(2.9f);
        EXPECT_EQ(Touches(bus), std::vector<bool>{true}) << "not before 3 s";
        FrameDriver::RunFor(0.2f);
        EXPECT_EQ(Touches(bus), (std::vector<bool>{true, false}));
        FrameDriver::RunFor(4);
        EXPECT_EQ(Touches(bus).size(), 2u) << "false once";
        // The next round uses the same pointer, so the old viewer has to be gone by then or it
        // would respond to those presses too.
        engine::Destroy(viewer);
        engine::Destroy(model);
        Step(1);
    }
}

TEST_F(EquipPreviewTest, ANewPressRestartsTheCountAndEverySetEquipIsCounted) {
    engine::GameObject* viewer = engine::GameObject::Create("viewer");
    auto* show = viewer->AddComponent<EquipShow>();
    show->SetEquip(&viewer->GetTransform(), 1);
    // Showing another item in the same viewer is a new view: the event is expected twice, not once
    // per viewer.
    show->SetEquip(&viewer->GetTransform(), 2);
    EXPECT_EQ(fakes->analytics.designEvents, (std::vector<std::string>{"equipment_view", "equipment_view"}));

    BusRecorder bus({MessageDefine::Msg_TouchEquipShowTips, MessageDefine::Msg_CloseEquipShowTips});
    // Each round lasts a little over 2 s. By the end of the second, more than 4 s have passed
    // since the first release, so a count that had not restarted would already have sent false.
    for (int press = 0; press < 2; ++press) {
        engine::Input::PointerDown({10, 10});
        Step(1);
        engine::Input::PointerUp({10, 10});
        Step(1);
        FrameDriver::RunFor(2);
    }
    EXPECT_EQ(Touches(bus), (std::vector<bool>{true, true}));
    // Brings the time since the second release to just over 3 s. One false ends both touches.
    FrameDriver::RunFor(1.1f);
    EXPECT_EQ(Touches(bus), (std::vector<bool>{true, true, false}));

    show->Close();
    EXPECT_FALSE(viewer->ActiveSelf());
    EXPECT_EQ(bus.Count(MessageDefine::Msg_CloseEquipShowTips), 1u);
}

TEST_F(EquipPreviewTest, TheTurntableSpinsADegreeAFrameAndAPauseFreezesIt) {
    engine::GameObject* model = engine::GameObject::Create("arrow");
    auto* spin = model->AddComponent<ArrowAround>();
    Step(10);
    const float spun = AngleAbout(model->GetTransform().LocalRotation(), {0, 0, 1});
    // The tolerance leaves room for a frame more or less around the component's start.
    EXPECT_NEAR(spun, 10, 1.5f) << "per frame, whatever the frame time";
    spin->SetState(true);
    // Runs one second in long frames of 0.1 s while the spin is paused.
    FrameDriver::RunFor(1, 0.1f);
    EXPECT_NEAR(AngleAbout(model->GetTransform().LocalRotation(), {0, 0, 1}), spun, 1e-3f);
    spin->SetState(false);
    Step(5);
    // Both readings are taken between frames of a running component, so five steps must give five
    // degrees exactly, unlike the first reading.
    EXPECT_NEAR(AngleAbout(model->GetTransform().LocalRotation(), {0, 0, 1}), spun + 5, 1e-3f);
}

TEST_F(EquipPreviewTest, TipsSitBesideTheirButtonUnderTheTopLayerUntilTapped) {
    auto templ = engine::Resources::Load<engine::Template>(TipsEquipDscWindow::kResource);
    ASSERT_NE(templ, nullptr);
    // No parent is given here; the tips are expected to end up under the top layer by themselves.
    engine::GameObject* first = templ->Instantiate();
    engine::GameObject* second = templ->Instantiate();
    const engine::Vector3 at{200, 400, 0};  // the whole bubble fits on the screen from here
    first->GetComponent<TipsEquipDscWindow>()->Init("a bow's pull", at);
    second->GetComponent<TipsEquipDscWindow>()->Init("a sight's zoom", {0, 0, 0});
    Step(1);
    EXPECT_EQ(first->Parent(), uiRoot->FindChild("top"));
    EXPECT_EQ(UiDriver::ReadText(first, "tips/desc"), "a bow's pull");
    engine::Transform& bubble = first->FindChild("tips")->GetTransform();
    engine::Transform& parent = *bubble.Parent();
    // The bubble's place is a local position, so the point is first brought into the parent's
    // space. The offset is added after that, in the parent's units, and would be scaled wrongly if
    // it were added before.
    const engine::Vector3 expected = parent.InverseTransformPoint(at) + TipsEquipDscWindow::kOffset;
    EXPECT_NEAR(bubble.LocalPosition().x, expected.x, 1e-2f);
    EXPECT_NEAR(bubble.LocalPosition().y, expected.y, 1e-2f);

    engine::GameObject* top = uiRoot->FindChild("top");
    // Taken before the tap, so the check holds whatever else the top layer contains.
    const size_t tips = top->ChildCount();
    ASSERT_TRUE(UiDriver::Click(second, "bg"));
    // The tapped tip leaves the layer by the next frame, not necessarily inside the click.
    Step(1);
    EXPECT_EQ(top->ChildCount(), tips - 1);
    EXPECT_EQ(first->Parent(), top) << "the first tip stays";
}

// A model whose drawn shapes stand beside its origin is moved, in its holder's x-y plane only, until they
// are centred on the holder's axis; a small one first grows to the least size; one with nothing drawn stays.
TEST_F(EquipPreviewTest, APreviewModelIsCentredOnItsHolderAndASmallOneGrows) {
    // Loading returns an error text, empty on success. At scale 192 the first shape is 230.4 high
    // and its centre stands at (-24.96, 38.4) from the model's origin; the second is 9.6 at its
    // widest, below the least size.
    ASSERT_EQ(engine::MeshStandIns::LoadTableText(R"({
        "beside": [{"parts": [{"shape": "cube", "position": [-0.13, 0.2, 0], "scale": [0.1, 1.2, 0.1]}]}],
        "tiny": [{"parts": [{"shape": "cube", "position": [0.02, 0, 0], "scale": [0.05, 0.05, 0.01]}]}]
    })"),
              "");
    engine::GameObject* holder = engine::GameObject::Create("holder");
    holder->GetTransform().SetLocalEulerAngles({0, 40, 0});  // turned part-way, as a turning holder stands
    struct Case {
        const char* mesh;
        float scale;
        float expectedLargest;
    };
    for (const Case& c : {Case{"beside", 192, 1.2f * 192}, Case{"tiny", 192, kPreviewModelMinSize}}) {
        SCOPED_TRACE(c.mesh);
        engine::GameObject* model = engine::GameObject::Create(c.mesh);
        model->GetTransform().SetParent(&holder->GetTransform(), false);
        model->AddComponent<engine::MeshRenderer>()->SetMeshName(c.mesh);
        model->GetTransform().SetLocalPosition({0, 0, 82});
        model->GetTransform().SetLocalScale({c.scale, c.scale, c.scale});
        // Position and scale must be set before this call, since it corrects the values it finds.
        FramePreviewModel(*model, kPreviewModelMinSize);
        // Measured in the holder's space, so the holder's turn of 40 degrees does not enlarge the
        // box or shift its centre.
        const std::optional<engine::Box> box = engine::StandInBounds(*model, holder->GetTransform());
        ASSERT_TRUE(box);
        EXPECT_NEAR(box->Center().x, 0, 1e-3f);
        EXPECT_NEAR(box->Center().y, 0, 1e-3f);
        EXPECT_NEAR(box->Center().z, 82, 1e-3f) << "the distance to the camera is kept";
        const engine::Vector3 size = box->Size();
        EXPECT_NEAR(std::max({size.x, size.y, size.z}), c.expectedLargest, 1e-2f);
    }

    engine::GameObject* bare = engine::GameObject::Create("bare");
    bare->GetTransform().SetParent(&holder->GetTransform(), false);
    bare->GetTransform().SetLocalPosition({1, 2, 82});
    // With nothing drawn there are no bounds to centre or to enlarge, so the position and the
    // scale must come back exactly as they were.
    FramePreviewModel(*bare, kPreviewModelMinSize);
    EXPECT_EQ(bare->GetTransform().LocalPosition(), (engine::Vector3{1, 2, 82}));
    EXPECT_EQ(bare->GetTransform().LocalScale(), (engine::Vector3{1, 1, 1}));
}

}  // namespace
}  // namespace game
