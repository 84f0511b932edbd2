/*
 * Checks the turntable that shows the player's archer: which body is loaded for the stored sex,
 * how a button press swaps and uploads it, and how dragging and equipment changes act on it. Each
 * test stores the sex, builds a small page holding a RoleShow component and runs frames until its
 * hero exists. The hero is loaded over several frames, so nothing about it may be read before
 * Loaded has answered true.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene3d/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "src/data/player/UserData.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shop/equipment/RoleShow.h"
#include "src/verararo/models/CombineHero.h"
#include "tests/src/shop/ShopFixture.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/FrameDriver.h"

namespace game {
namespace {

using testing_support::FakeGameServer;
using testing_support::FrameDriver;

// The smallest page RoleShow can work on: a camera child and a "root" child that carries the hero.
// The renderTex value is the name later expected as the camera's target texture.
constexpr const char* kPage =
    R"({"name": "rolePage", "components": [{"type": "RoleShow", "renderTex": "role"}],
    "children": [{"name": "rootCamera", "components": [{"type": "Camera"}]}, {"name": "root"}]})";

void ExpectNear(engine::Vector3 a, engine::Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

class RoleShowTest : public shop_test::ShopTest {
protected:
    // The sex is stored before the page is built, so the first body loaded is already the wanted
    // one. The null check is an EXPECT because gtest's ASSERT macros cannot be used in a function
    // that returns a value.
    RoleShow* Make(const std::string& sex) {
        UserData::GetInstance().Sex = sex;
        engine::GameObject* page = Build(kPage);
        EXPECT_NE(page, nullptr);
        return page ? page->GetComponent<RoleShow>() : nullptr;
    }
    // Answers false when no hero has appeared within the limit, which is the expected outcome for
    // a sex without a body.
    static bool Loaded(RoleShow& show) {
        return FrameDriver::RunUntil([&] { return show.Hero() != nullptr; }, 120);
    }
};

TEST_F(RoleShowTest, TheArcherOfTheStoredSexStandsOnTheTurntable) {
    struct Case {
        const char* sex;
        bool shown;
        engine::Vector3 at;
    };
    // The two bodies stand at different offsets under the root, 25 and 0 on the x axis. "7" names
    // no body, so the turntable stays empty.
    for (const Case c : {Case{"0", true, {25, 0, 0}}, Case{"1", true, {0, 0, 0}}, Case{"7", false, {}}}) {
        SCOPED_TRACE(c.sex);
        RoleShow* show = Make(c.sex);
        ASSERT_NE(show, nullptr);
        Step(1);
        engine::GameObject* page = show->GetGameObject();
        ExpectNear(page->FindChild("rootCamera")->GetTransform().LocalPosition(), RoleShow::kCameraPos);
        ExpectNear(show->Root()->LocalPosition(), RoleShow::kRootPos);
        FrameDriver::RunFor(0.05f);
        EXPECT_EQ(page->FindChild("rootCamera")->GetComponent<engine::Camera>()->TargetTexture(), "role");
        EXPECT_EQ(Loaded(*show), c.shown);
        if (c.shown) {
            engine::Transform& hero = show->Hero()->GetTransform();
            EXPECT_EQ(hero.Parent(), show->Root());
            ExpectNear(hero.LocalPosition(), c.at);
            ExpectNear(hero.LocalScale(), {192, 192, 192});
        }
        // The page is removed and a frame run before the next case builds its own.
        engine::Destroy(page);
        Step(1);
    }
}

TEST_F(RoleShowTest, TheSameSexButtonTwiceReturnsToTheFirstBodyAndUploadsTwice) {
    server.SetReply("user/sexEdit", FakeGameServer::Reply::Ok(nlohmann::json::object()));
    RoleShow* show = Make("0");
    ASSERT_TRUE(Loaded(*show));
    // The button toggles: from "0" it stores "1", and the second press goes back to "0". The
    // stored value changes at once, before the new body has loaded.
    show->OnClickMan();
    EXPECT_EQ(UserData::GetInstance().Sex, "1");
    ASSERT_TRUE(Loaded(*show));
    show->OnClickMan();
    ASSERT_TRUE(Loaded(*show));
    EXPECT_EQ(UserData::GetInstance().Sex, "0");
    // Finding the text at position 0 makes this a prefix test; the rest of the name is free.
    EXPECT_EQ(show->Hero()->Name().rfind("hero_0", 0), 0u) << show->Hero()->Name();
    // The second upload waits for the first answer, so the server ends with the shown body.
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return server.RequestsTo("user/sexEdit").size() == 2; }));
    EXPECT_EQ(server.RequestsTo("user/sexEdit")[0].Field("sex"), "1");
    EXPECT_EQ(server.RequestsTo("user/sexEdit")[1].Field("sex"), "0");
}

TEST_F(RoleShowTest, ADragTurnsTheTurntableAndTheFirstEquipChangeRemountsTheArrow) {
    RoleShow* show = Make("1");
    ASSERT_TRUE(Loaded(*show));
    engine::PointerEventData e;
    e.position = {100, 0};
    show->OnPointerDown(e);
    show->OnBeginDrag(e);
    e.position = {150, 0};
    show->OnDrag(e);
    Step(1);
    show->OnPointerUp(e);
    Step(3);
    // The turn is about the y axis, so the angle is twice atan2(y, w). A drag from 100 to 150 at
    // -0.2 degrees per unit gives -10 degrees, and the frames run after the release must not add
    // to it.
    const engine::Quaternion q = show->Root()->LocalRotation();
    EXPECT_NEAR(2 * std::atan2(q.y, q.w) * 180 / 3.14159265f, -0.2f * 50, 1e-2f);

    CombineHero* dress = show->Hero()->GetComponent<CombineHero>();
    ASSERT_NE(dress, nullptr);
    Step(2);
    // Kept only as an address to compare with; the object may be gone after the message, so it
    // must not be dereferenced.
    const engine::GameObject* before = dress->arrow.Get();
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::EQUIP_CHANGE);
    EXPECT_NE(dress->arrow.Get(), before) << "mounted again though the arrow did not change";
}

}  // namespace
}  // namespace game
