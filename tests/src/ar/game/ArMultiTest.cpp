/*
 * Tests the multi-player AR game from discovery to leaving, with scripted phones 20 and 90 around
 * the game's own id 50. A test joins one or both phones, so which of them joins decides whether
 * the game becomes server (lowest id) or client. Inputs are bus messages for local actions and
 * frames for remote ones; results are read from ARGameConfig, the controller's per-peer maps,
 * recorded messages, the log and the frames the phones received. Frames start with 17 header
 * bytes, which is why payloads are read from offset 17. Checks that something did not happen first
 * wait for proof that the input was handled, or let some time pass.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene3d/Camera.h"
#include "src/ar/game/ARArrowCotrl.h"
#include "src/ar/game/ARGameConfig.h"
#include "src/ar/game/ARHeroContrl.h"
#include "src/ar/game/ArArrowShoot.h"
#include "src/ar/game/ArHitData.h"
#include "src/ar/game/ArModeSwitch.h"
#include "src/ar/game/ArSelectWindow.h"
#include "src/ar/game/ArTip.h"
#include "src/ar/game/ArrowPool.h"
#include "src/ar/game/GrayEffect.h"
#include "src/ar/game/Qiqiu.h"
#include "src/ar/game/multi/ARWorldMapController.h"
#include "src/ar/lan/ArFrame.h"
#include "src/ar/lan/KcpManager.h"
#include "src/platform/ar/ArSessionService.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/scenes/ManagerScene.h"
#include "tests/src/ar/game/ArMultiFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/UiDriver.h"

namespace ar_test {
namespace {

using game::ARGameConfig;
using game::DataType;
using game::UIWindowName;
using testing_support::BusRecorder;
using testing_support::FrameDriver;
using testing_support::UiDriver;
namespace msg = game::MessageDefine;

using game::Bus;

// Gives the paths of the played effects in the order they were sent. The recorder must have been
// made with PLAY_EFFECT among its messages, or the list is empty; its other messages are skipped.
std::vector<std::string> Sounds(const BusRecorder& bus) {
    std::vector<std::string> sounds;
    for (const game::MicData& m : bus.Values<game::MicData>(msg::PLAY_EFFECT)) sounds.push_back(m.path);
    return sounds;
}

// The payload is the JSON text alone, without a header. The shooter named in it is independent of
// the phone that sends the frame, which lets a test make the two disagree.
std::vector<uint8_t> HitPayload(uint32_t shooter, uint32_t target) {
    const std::string text = game::ArHitData{shooter, target}.ToJson();
    return {text.begin(), text.end()};
}

// ---- Discovery and records.

TEST_F(ArMultiTest, DiscoveryAnnouncesFromTheFirstFrameEveryHalfSecondAndAnswersAPeerUntilItAcknowledges) {
    ASSERT_NE(Create(), nullptr);
    // No frame is stepped while it arrives: a slow machine must not run the game on to its next announcement.
    ASSERT_TRUE(Settle([&] { return low->DiscoveryHeard() >= 1 && high->DiscoveryHeard() >= 1; }))
        << "the first datagram on the first frame, to every destination of the table";
    // Create has already stepped one frame. With frames of 1/60 s, 28 more make 29, just short of
    // half a second, and the two below go past it.
    FrameDriver::Step(28);
    // Datagrams arrive in real time on another thread, so a wrongly early one gets 50 ms to show
    // up before the count is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(low->DiscoveryHeard(), 1u) << "nothing before half a second";
    FrameDriver::Step(2);
    EXPECT_TRUE(Await([&] { return low->DiscoveryHeard() >= 2; }, 2000));

    // Read before the phone announces itself at all, so the comparison below covers both
    // announcements: neither may add a session.
    const size_t sessions = game::SessionManager::Instance()->size();
    low->Announce(discoveryPort, game::ArFrame::Discovery(kLow));
    ASSERT_TRUE(Await([&] { return low->Received(DataType::UserInfo) == 1; }));
    EXPECT_TRUE(log.Contains("AR: SendMyInfo to 20"));
    // The JSON record follows the 17 header bytes. It describes this phone, and a player number of
    // 1 means that it counts nobody but itself so far.
    const auto info = low->Frames(DataType::UserInfo)[0];
    const auto own = game::ArUser::FromJson(std::string(info.begin() + 17, info.end()));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->kcpId, kOwn);
    EXPECT_TRUE(own->alive);
    EXPECT_EQ(own->playerNum, 1);

    low->Announce(discoveryPort, game::ArFrame::Discovery(kLow));
    ASSERT_TRUE(Await([&] { return low->Received(DataType::UserInfo) == 2; })) << "not yet acknowledged";
    EXPECT_EQ(game::SessionManager::Instance()->size(), sessions) << "no second session";

    low->SendFrame(DataType::UserInfoAck);
    ASSERT_TRUE(Await([] { return ARGameConfig::usersAck.IsAcked(kLow); }));
    // The controller's own counter proves that the third announcement was received. Without that
    // wait, a missing answer could simply mean that the datagram was still on its way.
    const uint64_t heard = Controller()->DiscoveryHeard();
    low->Announce(discoveryPort, game::ArFrame::Discovery(kLow));
    ASSERT_TRUE(Await([&] { return Controller()->DiscoveryHeard() > heard; }));
    Run(0.1f);
    EXPECT_EQ(low->Received(DataType::UserInfo), 2u) << "an acknowledged peer is not answered again";
}

TEST_F(ArMultiTest, ARecordAddsThePeerWithItsObjectsAndOneNamingAnotherIdIsDroppedUnanswered) {
    game::ARWorldMapController* game = Create();
    ASSERT_NE(game, nullptr);
    // Phone 20 sends a record that claims id 90. The sender in the frame and the id in the record
    // differ, so it must neither add a player nor be acknowledged.
    game::ArUser forged;
    forged.kcpId = kHigh;
    low->SendText(DataType::UserInfo, forged.ToJson());
    // The genuine record also carries leaveAck true, which must not be taken over from a peer, and
    // an unknown key "x", which must not spoil the parsing.
    high->SendText(DataType::UserInfo, R"({"bow":102,"arrow":103,"kcpId":90,"deviceName":"den","leaveAck":true,"x":1})");
    ASSERT_TRUE(Await([&] { return high->Received(DataType::UserInfoAck) == 1; }));
    // The two phones have separate connections, so the answer to 90 does not prove that the record
    // from 20 was handled. These frames give it time to be.
    Run(0.1f);
    EXPECT_EQ(low->Received(DataType::UserInfoAck), 0u);
    ASSERT_EQ(ARGameConfig::users.size(), 1u);
    const game::ArUser& peer = ARGameConfig::users.at(kHigh);
    EXPECT_EQ(peer.deviceName, "den");
    EXPECT_FALSE(peer.leaveAck) << "forced false";
    EXPECT_TRUE(ARGameConfig::usersGrades.Contains(kHigh));

    // The peer's balloon, proxy and arrow pool exist as soon as its record is in, but balloon and
    // proxy stay inactive. The proxy shows itself with the first position that is accepted.
    engine::GameObject* balloon = game->usersQiqiu.at(kHigh).Get()->GetGameObject();
    EXPECT_EQ(balloon->Name(), "90");
    EXPECT_FALSE(balloon->ActiveSelf());
    EXPECT_NEAR(balloon->GetTransform().LocalScale().x, 0.5f, 1e-6f);
    EXPECT_EQ(game->usersQiqiu.at(kHigh).Get()->belongTo, kHigh);
    engine::GameObject* entity = game->entitys.at(kHigh).Get();
    EXPECT_EQ(entity->Name(), "entity");
    EXPECT_FALSE(entity->ActiveSelf());
    // The children are read by index, so their order is part of the check: the reborn effect
    // first, the bow second.
    ASSERT_GE(entity->GetTransform().ChildCount(), 2u);
    ExpectNear(entity->GetTransform().GetChild(0)->LocalPosition(), {0, -1, 0}, "reborn effect");
    ExpectNear(entity->GetTransform().GetChild(1)->LocalPosition(), {0, -0.05f, 0.322f}, "bow");
    EXPECT_EQ(game->usersPool.at(kHigh).Get()->GetGameObject()->Name(), "arrowPool");
    EXPECT_EQ(entity->GetTransform().Parent(), game->root.Get());
}

// ---- Ready and election.

TEST_F(ArMultiTest, ReadyRepeatsUntilAllAgreeAndEveryPhoneElectsTheLowestId) {
    ASSERT_NE(Create(), nullptr);
    ASSERT_TRUE(Join(*high));
    BusRecorder bus({msg::Msg_ArSyncServer});
    Bus().RunListener(msg::Msg_ARReady);
    ASSERT_TRUE(Await([&] { return high->Received(DataType::Ready) == 1; }));
    // The payload is the number of players this phone knows, itself included: 50 and 90 make 2.
    EXPECT_EQ(game::ArFrame::ReadReady(std::span(high->Frames(DataType::Ready)[0]).subspan(17)), 2);
    Run(0.5f);
    EXPECT_TRUE(Await([&] { return high->Received(DataType::Ready) == 2; })) << "again after 0.5 s";

    // Frames from a phone that never joined change nothing.
    for (DataType type : {DataType::Leave, DataType::LeaveAck, DataType::FindArcheryIcon})
        low->SendFrame(type);
    // Phone 20 sends a count that would fit, but it has no record here. readyNum must stay at 1,
    // which is this phone alone.
    low->SendFrame(DataType::Ready, Int32Payload(2));
    Run(0.2f);
    EXPECT_EQ(ARGameConfig::readyNum, 1);
    EXPECT_EQ(low->Received(DataType::LeaveAck), 0u);

    high->SendFrame(DataType::Ready, Int32Payload(2));
    ASSERT_TRUE(Await([] { return ARGameConfig::self.serverKcpId != 0; }));
    EXPECT_EQ(ARGameConfig::self.serverKcpId, kOwn) << "50 is below 90";
    EXPECT_TRUE(ARGameConfig::isServer);
    EXPECT_EQ(bus.Count(), 1u);
    ASSERT_TRUE(Await([&] { return high->Received(DataType::SyncServer) == 1; }));
    // Taken after the election. One more second would hold two repetitions at 0.5 s each, so an
    // unchanged count shows that they ended.
    const size_t readies = high->Received(DataType::Ready);
    Run(1.0f);
    EXPECT_EQ(high->Received(DataType::Ready), readies) << "the repetition stopped";
}

// A phone that heard this one's record and pressed Ready before this phone heard its discovery: its Ready
// comes first, and it stops repeating once it sees everyone ready, so the early one must count.
TEST_F(ArMultiTest, AReadyThatCameBeforeItsSendersRecordCountsOnceTheRecordArrives) {
    ASSERT_NE(Create(), nullptr);
    Bus().RunListener(msg::Msg_ARReady);
    // Sent before Join, so the game has no record of 90 to attach it to. The Ready has to be kept
    // and applied when the record arrives, since the test sends no second one.
    high->SendFrame(DataType::Ready, Int32Payload(2));
    Run(0.2f);
    EXPECT_EQ(ARGameConfig::readyNum, 1) << "no record of 90 yet";
    EXPECT_EQ(ARGameConfig::self.serverKcpId, 0u);
    ASSERT_TRUE(Join(*high));
    ASSERT_TRUE(Await([] { return ARGameConfig::self.serverKcpId != 0; }))
        << "without a second Ready from 90";
    EXPECT_EQ(ARGameConfig::readyNum, 2);
    // The 2 from the early Ready must end up in the new record, as the election compares the
    // counts of the players and not just how many are ready.
    EXPECT_EQ(ARGameConfig::users.at(kHigh).playerNum, 2);
    EXPECT_TRUE(ARGameConfig::isServer);
}

TEST_F(ArMultiTest, AThirdPhoneJoiningHoldsTheElectionUntilAllThreeCountThree) {
    ASSERT_NE(Create(), nullptr);
    ASSERT_TRUE(Join(*high));
    Bus().RunListener(msg::Msg_ARReady);
    ASSERT_TRUE(Join(*low));
    // The game knows 50, 90 and 20 by now, so a count of 2 from phone 90 is out of date and must
    // not let the election go through.
    high->SendFrame(DataType::Ready, Int32Payload(2));
    Run(0.2f);
    EXPECT_EQ(ARGameConfig::self.serverKcpId, 0u) << "90 counts two of three";
    // Looks at the newest Ready only, because the first ones may have gone out while the game
    // still counted two.
    ASSERT_TRUE(Await([&] {
        const auto frames = high->Frames(DataType::Ready);
        return !frames.empty() && game::ArFrame::ReadReady(std::span(frames.back()).subspan(17)) == 3;
    })) << "this phone now counts three";
    high->SendFrame(DataType::Ready, Int32Payload(3));
    low->SendFrame(DataType::Ready, Int32Payload(3));
    ASSERT_TRUE(Await([] { return ARGameConfig::self.serverKcpId != 0; }));
    EXPECT_EQ(ARGameConfig::self.serverKcpId, kLow);
    EXPECT_FALSE(ARGameConfig::isServer);
    EXPECT_EQ(ARGameConfig::readyNum, 3);

    // The same report is sent twice, and the second must not raise syncNum. KCP delivers in order,
    // so once the Leave sent after them is answered, both reports have been handled, and syncNum
    // at 0 shows that nothing remains of either.
    low->SendFrame(DataType::FindArcheryIcon);
    low->SendFrame(DataType::FindArcheryIcon);
    ASSERT_TRUE(Await([] { return ARGameConfig::syncNum == 1; })) << "counted once per peer";
    low->SendFrame(DataType::Leave);
    ASSERT_TRUE(Await([&] { return low->Received(DataType::LeaveAck) == 1; }));
    // A player who leaves takes back what it contributed: readyNum goes from 3 to 2 and syncNum
    // from 1 to 0.
    EXPECT_EQ(ARGameConfig::readyNum, 2);
    EXPECT_EQ(ARGameConfig::syncNum, 0);
    EXPECT_FALSE(ARGameConfig::users.contains(kLow));
}

// ---- Reference point and countdown.

TEST_F(ArMultiTest, TheServerPlacesTheReferencePointAndStreamsTheCountdownToTheMatch) {
    game::ARWorldMapController* game = Create();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(Join(*high));
    ASSERT_TRUE(ReadyAll({high.get()}));
    BusRecorder bus({msg::Msg_ARSyncMapComplete, msg::Msg_ARStart});
    // Building looks for a floor point in the middle of the screen. The camera still looks level,
    // so half a second of frames must bring no reference point.
    Bus().RunListener(msg::Msg_ArBuild);
    Run(0.5f);
    EXPECT_EQ(bus.Count(msg::Msg_ARSyncMapComplete), 0u) << "the middle of the screen looks over the floor";
    // Pitching the device 40 degrees down brings the floor to the middle of the screen, and the
    // search that is already running finds it without a second message.
    session->SetDevicePose({{0, 0, 0}, engine::Quaternion::Euler(40, 0, 0)});
    ASSERT_TRUE(Await([&] { return bus.Count(msg::Msg_ARSyncMapComplete) == 1; }));
    EXPECT_TRUE(game->arPoint.has_value());
    EXPECT_TRUE(log.Contains("AR: find arachery icon."));
    EXPECT_EQ(high->Received(DataType::FindArcheryIcon), 0u) << "the server reports to nobody";
    // Asking again once the point is set must not complete the map a second time.
    Bus().RunListener(msg::Msg_ArScan);
    Run(0.5f);
    EXPECT_EQ(bus.Count(msg::Msg_ARSyncMapComplete), 1u) << "one reference point";

    // The countdown is started after loading has ended, as StartMatch does too.
    ASSERT_TRUE(Await([&] { return game->canStart; }));
    Bus().RunListener(msg::Msg_ArCountStart);
    ASSERT_TRUE(Await([] { return ARGameConfig::started; }, 10000));
    EXPECT_EQ(bus.Count(msg::Msg_ARStart), 1u);
    EXPECT_TRUE(ARGameConfig::Hand1.Get()->ActiveSelf());
    // Waits for the last count as well: the peer needs a value of 0 or less to start its own
    // match.
    ASSERT_TRUE(Await([&] {
        const auto frames = high->Frames(DataType::StartCounter);
        return !frames.empty() && game::ArFrame::ReadStartCounter(std::span(frames.back()).subspan(17)) <= 0;
    }));
    // Five seconds at 60 frames a second are about 300 counts. The bound of 250 leaves room for a
    // few that do not get through in the wait.
    EXPECT_GE(high->Received(DataType::StartCounter), 250u) << "one a frame for 5 s";
    EXPECT_TRUE(ARGameConfig::mapLoaded);
}

TEST_F(ArMultiTest, AClientReportsTheReferencePointAndFollowsTheServersCountdown) {
    ASSERT_NE(Create(), nullptr);
    ASSERT_TRUE(Join(*low));
    ASSERT_TRUE(ReadyAll({low.get()}));
    ASSERT_FALSE(ARGameConfig::isServer);
    // Puts the point straight into the session service, so this test needs neither a floor nor an
    // aimed camera. As a client the game has to report it to the server.
    game::ArSessionService::Instance().AddReferencePoint({});
    ASSERT_TRUE(Await([&] { return low->Received(DataType::FindArcheryIcon) == 1; }));

    BusRecorder bus({msg::Msg_ArSyncCountStart, msg::PLAY_EFFECT, msg::Msg_ARStart});
    // A tick sounds on the first count and whenever the whole second changes. 4999 and 4500 are
    // both in second 4, 3999 enters second 3 and 3900 stays there, so two ticks are due.
    for (int32_t ms : {4999, 4500, 3999, 3900}) low->SendFrame(DataType::StartCounter, Int32Payload(ms));
    // Only the last count, 3.9, is below 3.95 (3.999 is not), so this waits until the four frames
    // have been handled.
    ASSERT_TRUE(Await([] { return ARGameConfig::StartCounter < 3.95f; }));
    EXPECT_EQ(bus.Count(msg::Msg_ArSyncCountStart), 1u);
    EXPECT_TRUE(log.Contains("StartCounter: 4999"));
    EXPECT_EQ(Sounds(bus), (std::vector<std::string>{"clock_tik", "clock_tik"})) << "first frame, then 4 -> 3";
    ASSERT_TRUE(Await([&] { return Controller()->canStart; }));
    // The server's count can step past zero between two frames, so a slightly negative value must
    // start the match like 0 does.
    low->SendFrame(DataType::StartCounter, Int32Payload(-3));
    ASSERT_TRUE(Await([] { return ARGameConfig::started; }));
    EXPECT_EQ(bus.Count(msg::Msg_ARStart), 1u);
}

// ---- The match.

TEST_F(ArMultiTest, ShotsGoToThePeersAndAPeersShotFliesFromItsPool) {
    game::ARWorldMapController* game = Create();
    ASSERT_TRUE(game && Join(*high) && StartMatch({high.get()}));
    // The bus message stands for a shot of the local archer; the game has to turn it into a Shoot
    // frame for the peer.
    Bus().RunListener(msg::Msg_ArShootArrow, game::ArArrowShoot{{1, 2, 3}, {4, 5, 6}});
    ASSERT_TRUE(Await([&] { return high->Received(DataType::Shoot) == 1; }));
    const auto shot = game::ArFrame::ReadShoot(std::span(high->Frames(DataType::Shoot)[0]).subspan(17));
    ExpectNear(shot.hitPos, {4, 5, 6}, "hit point");

    // ArFrame builds a whole frame with the game's own header. Its first 17 bytes are cut off so
    // that SendFrame can put the phone's header in front, and the shot counts as coming from 90.
    const std::vector<uint8_t> frame = game::ArFrame::Shoot({0, 0, 0}, {0, 0, 10});
    high->SendFrame(DataType::Shoot, std::span(frame).subspan(17));
    // A peer's arrows come from the pool kept under its id, so the replayed shot is looked for
    // there and not among the local archer's arrows.
    game::ArrowPool* pool = game->usersPool.at(kHigh).Get();
    ASSERT_TRUE(Await([&] { return !pool->usingList.empty(); }));
    game::ARArrowCotrl* replay = pool->usingList.back().Get();
    ASSERT_NE(replay, nullptr);
    EXPECT_TRUE(replay->shoot);

    const size_t poses = high->Received(DataType::Postion);
    Run(1.0f);
    // The frames are over, but poses may still be on their way. The first wait collects the
    // fifteen that are due without stepping the game, and the second gives surplus ones 50 ms to
    // arrive; a sixteenth is allowed for the edge of the interval.
    ASSERT_TRUE(Settle([&] { return high->Received(DataType::Postion) >= poses + 15; }));
    Settle([] { return false; }, 50);
    EXPECT_LE(high->Received(DataType::Postion), poses + 16) << "15 a second of real time, not one a frame";
}

// One hit frame and its expected effect. The frame is sent by phone 90 in every case, so a shooter
// other than 90 makes the payload contradict its sender.
struct HitCase {
    const char* name;
    uint32_t shooter;
    uint32_t target;  // 0: this phone
    bool deadFirst;
    bool counts;
};

// Runs the cases in one match, so each starts by restoring the living state that the case before
// may have changed. In the first, 90 hits 50: the kill counts, the phone vibrates once, the view
// turns gray and the tip names "me". In the third, 90 hits 20: the kill and the tip count as well,
// but nothing happens to this phone's own player.
TEST_F(ArMultiTest, AHitFrameCountsOnlyFromItsShooterOnALivePlayer) {
    const HitCase cases[] = {
        {"on this phone", kHigh, 0, false, true},
        {"on this phone while dead", kHigh, 0, true, false},
        {"on the other peer", kHigh, kLow, false, true},
        {"naming another shooter", kLow, 0, false, false},
        {"on an unknown player", kHigh, 77, false, false},
    };
    game::ARWorldMapController* game = Create();
    ASSERT_TRUE(game && Join(*high, "den") && Join(*low, "hall") && StartMatch({high.get(), low.get()}));
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t target = c.target == 0 ? kOwn : c.target;
        ARGameConfig::self.alive = !(c.deadFirst && target == kOwn);
        ARGameConfig::ReliveCounter = 0;
        for (auto& [id, user] : ARGameConfig::users) user.alive = true;
        // Add also serves as the lookup here and must keep the grade of a player already listed.
        // The kills are compared with this starting value because they add up over the cases.
        const int32_t kills = ARGameConfig::usersGrades.Add(c.shooter)->kill;
        BusRecorder bus({msg::Msg_ArTip, msg::Msg_ArDie, msg::Msg_DisableAim, msg::PLAY_EFFECT});
        fakes->native.ClearRecords();
        // An accepted hit and a dropped one write different log lines. Counting both lets the wait
        // end either way, so a hit that must not count is checked after it was handled, not before
        // it arrived.
        const size_t handled = log.Count(" Hit: ") + log.Count("dropped a hit");
        high->SendFrame(DataType::Hit, HitPayload(c.shooter, target));
        ASSERT_TRUE(Await([&] { return log.Count(" Hit: ") + log.Count("dropped a hit") > handled; }));
        EXPECT_EQ(ARGameConfig::usersGrades.Add(c.shooter)->kill, kills + (c.counts ? 1 : 0));
        EXPECT_EQ(bus.Count(msg::Msg_ArTip), c.counts ? 1u : 0u);
        const bool diesHere = c.counts && target == kOwn;
        EXPECT_EQ(fakes->native.CallCount(game::native::kVibrate), diesHere ? 1u : 0u);
        EXPECT_EQ(game->grayEffect.Get()->On(), diesHere);
        if (diesHere) {
            EXPECT_EQ(bus.Last<bool>(msg::Msg_ArDie), true);
            EXPECT_EQ(bus.Last<bool>(msg::Msg_DisableAim), true);
            EXPECT_EQ(Sounds(bus), std::vector<std::string>{"AR_BALL_BOOM"});
            EXPECT_EQ(bus.Last<game::ArTip>(msg::Msg_ArTip)->dest, "me");
            EXPECT_FALSE(game->contrl1.Get()->canOp) << "no drawing while dead";
            // Undoes the death by hand, without waiting the five seconds for the comeback, so that
            // the gray view is off when the next case checks it.
            ARGameConfig::self.alive = true;
            game->grayEffect.Get()->Switch(false);
        }
        if (c.counts && target == kLow) {
            EXPECT_FALSE(ARGameConfig::users.at(kLow).alive);
            EXPECT_EQ(bus.Last<game::ArTip>(msg::Msg_ArTip)->shooter, "den");
            EXPECT_EQ(bus.Last<game::ArTip>(msg::Msg_ArTip)->dest, "hall");
        }
    }
}

TEST_F(ArMultiTest, ALocalPopCountsAtOnceAndADeathComesBackAfterFiveSeconds) {
    game::ARWorldMapController* game = Create();
    ASSERT_TRUE(game && Join(*high, "den") && StartMatch({high.get()}));
    BusRecorder bus({msg::Msg_ArTip, msg::Msg_ArDie, msg::PLAY_EFFECT});
    // A balloon popped on this phone is scored right away: the shooter's kill, the target's death
    // and the tip come before the peer has answered. The Hit frame then tells the peer.
    Bus().RunListener(msg::Msg_QiqiuDie, game::ArHitData{kOwn, kHigh});
    EXPECT_EQ(ARGameConfig::usersGrades.Find(kOwn)->kill, 1);
    EXPECT_EQ(ARGameConfig::usersGrades.Find(kHigh)->die, 1);
    EXPECT_FALSE(ARGameConfig::users.at(kHigh).alive) << "before its own phone heard of it";
    EXPECT_EQ(bus.Last<game::ArTip>(msg::Msg_ArTip)->dest, "den");
    ASSERT_TRUE(Await([&] { return high->Received(DataType::Hit) == 1; }));

    high->SendFrame(DataType::Hit, HitPayload(kHigh, kOwn));
    ASSERT_TRUE(Await([] { return !ARGameConfig::self.alive; }));
    // Drops the messages of the death, so what is recorded from here on belongs to the comeback.
    bus.Clear();
    // The comeback is due five seconds after the death. 4.8 s stays below that, and 0.3 s more
    // makes 5.1 s, which is past it.
    Run(4.8f);
    EXPECT_EQ(high->Received(DataType::Relive), 0u);
    Run(0.3f);
    ASSERT_TRUE(Await([&] { return high->Received(DataType::Relive) == 1; }));
    EXPECT_TRUE(ARGameConfig::self.alive);
    EXPECT_EQ(bus.Last<bool>(msg::Msg_ArDie), false);
    EXPECT_FALSE(game->grayEffect.Get()->On());
    EXPECT_EQ(Sounds(bus), std::vector<std::string>{"reborn"});

    // The peer comes back by its own frame, and its positions move its proxy and balloon.
    game::Qiqiu* balloon = game->usersQiqiu.at(kHigh).Get();
    // The local pop marked 90 dead here. Its own Relive frame is what brings it back, and its
    // balloon must be alive again too.
    high->SendFrame(DataType::Relive);
    ASSERT_TRUE(Await([] { return ARGameConfig::users.at(kHigh).alive; }));
    EXPECT_FALSE(balloon->IsDie());
    const std::vector<uint8_t> pose = game::ArFrame::Postion({2, 0, 4}, engine::Quaternion::identity());
    high->SendFrame(DataType::Postion, std::span(pose).subspan(17));
    // A peer's id enters msgIds with an accepted position, so this is the sign that the pose was
    // applied.
    ASSERT_TRUE(Await([] { return ARGameConfig::msgIds.contains(kHigh); }));
    EXPECT_TRUE(game->entitys.at(kHigh).Get()->ActiveSelf());
    ExpectNear(game->entitys.at(kHigh).Get()->GetTransform().LocalPosition(), {2, 0, 4}, "proxy");
    // The proxy jumps to the received position, while the balloon follows gradually. With frames
    // of 1/60 s, one step covers 6/60, a tenth of the remaining way, so its height lies between
    // the start and the target.
    const engine::Vector3 at = balloon->GetTransform().LocalPosition();
    EXPECT_GT(at.y, 0.0f);
    EXPECT_LT(at.y, 1.0f) << "moved toward the raised point by frame time x 6, not there at once";
    EXPECT_GE(high->Received(DataType::Postion), 1u) << "this phone sends its own pose too";
}

TEST_F(ArMultiTest, APositionIsIgnoredOnAClientBeforeItsMatchStarts) {
    game::ARWorldMapController* game = Create();
    // Stops after the election and does not start the match, with phone 20 as server and this
    // phone as client.
    ASSERT_TRUE(game && Join(*low) && ReadyAll({low.get()}));
    const std::vector<uint8_t> pose = game::ArFrame::Postion({2, 0, 4}, engine::Quaternion::identity());
    low->SendFrame(DataType::Postion, std::span(pose).subspan(17));
    // Sent after the pose as a marker. Frames of one phone arrive in order, so when the log shows
    // the Relive, the pose has been handled and ignored, not merely delayed.
    low->SendFrame(DataType::Relive);
    ASSERT_TRUE(Await([&] { return log.Contains("AR: Relive 20"); }));
    EXPECT_FALSE(ARGameConfig::msgIds.contains(kLow));
    EXPECT_FALSE(game->entitys.at(kLow).Get()->ActiveSelf());
}

TEST_F(ArMultiTest, TheMatchEndsOnItsOwnClockAndKeepsTheGradeOfAPlayerWhoLeft) {
    ASSERT_NE(Create(), nullptr);
    ASSERT_TRUE(Join(*high) && StartMatch({high.get()}));
    // Gives phone 90 a death before it leaves, so there is a grade that could get lost. The
    // recorder comes afterwards, which keeps this pop's tip out of it.
    Bus().RunListener(msg::Msg_QiqiuDie, game::ArHitData{kOwn, kHigh});
    BusRecorder bus({msg::Msg_DisableAim, msg::Msg_GameOver, msg::Msg_ArTip});
    high->SendFrame(DataType::Leave);
    ASSERT_TRUE(Await([&] { return high->Received(DataType::LeaveAck) == 1; }));
    EXPECT_EQ(bus.Last<game::ArTip>(msg::Msg_ArTip)->tipType, game::TipType::Leave);
    EXPECT_TRUE(ARGameConfig::usersGrades.Contains(kHigh));
    // The waits above step frames while the phones answer over the loopback, longer on a loaded machine:
    // the match's own clock says what is left of it.
    const float left = ARGameConfig::MultiTimeRemain;
    ASSERT_GT(left, 3.0f) << "the match's clock ran out while the phones answered";
    // Stops two seconds before the end, where the game must still be running; 2.1 s more passes
    // the end by a tenth. Nobody else is left in the match by then, so it ends without a peer.
    Run(left - 2.0f);
    EXPECT_EQ(bus.Count(msg::Msg_GameOver), 0u);
    Run(2.1f);
    EXPECT_EQ(bus.Count(msg::Msg_GameOver), 1u);
    EXPECT_EQ(bus.Count(msg::Msg_DisableAim), 1u);
    EXPECT_FALSE(ARGameConfig::Hand1.Get()->ActiveSelf());
    EXPECT_TRUE(log.Contains("end_ar_multiplayer"));
    EXPECT_EQ(ARGameConfig::usersGrades.Find(kHigh)->die, 1);
}

// ---- Leaving.

// Every message the controller listens to: closing leaves each with the listeners it had before the game.
const char* const kControllerMessages[] = {msg::Msg_ARReady, msg::Msg_ArCountStart, msg::Msg_ArScan,
                                           msg::Msg_ArBuild, msg::CLOSE_ONEVSONE, msg::Msg_ArUserDisConnect,
                                           msg::Msg_Ready, msg::Msg_Shoot, msg::Msg_QiqiuDie,
                                           msg::Msg_ArShootArrow};

// One way of leaving. withPeer joins phone 90, afterEnd marks the match as over before closing,
// and peerAnswers decides whether 90 acknowledges the Leave that sendsLeave expects.
struct LeaveCase {
    const char* name;
    bool withPeer;
    bool afterEnd;
    bool peerAnswers;
    bool sendsLeave;
    float closedWithin;  // seconds of frames after the close message
};

TEST_F(ArMultiTest, LeavingWaitsForTheAcknowledgementsOnlyWithPeersBeforeTheEnd) {
    // Alone or after the end there is nobody to wait for, and the game is gone within about three
    // frames. A silent peer holds it for more than 2.5 s but not for good: by 2.5 + 3.2 = 5.7 s it
    // must have closed anyway.
    const LeaveCase cases[] = {
        {"alone", false, false, false, false, 0.05f},
        {"with a peer that answers", true, false, true, true, 1.0f},
        {"with a peer that never answers", true, false, false, true, 3.2f},
        {"after the end", true, true, false, false, 0.05f},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // ARGameConfig is static and keeps the last case's players and flags, so it is reset
        // before a new game is made.
        ARGameConfig::Reset();
        NewPhones();
        std::vector<size_t> listeners;
        // Counted before Create, so that the comparison after closing shows whether a listener of
        // this game is left, whichever way it was closed.
        for (const char* name : kControllerMessages) listeners.push_back(Bus().ListenerCount(name));
        game::ARWorldMapController* game = Create();
        ASSERT_NE(game, nullptr);
        if (c.withPeer) {
            ASSERT_TRUE(Join(*high));
        }
        if (c.afterEnd) ARGameConfig::isGameOver = true;
        ASSERT_TRUE(Await([&] { return game->canStart; }));
        // The handles outlive the objects and turn null with them; the plain game pointer must not
        // be used after the close.
        engine::Handle<engine::GameObject> object(game->GetGameObject());
        const size_t leaves = high->Received(DataType::Leave);
        engine::Handle<engine::GameObject> hand(ARGameConfig::Hand1.Get());
        Bus().RunListener(msg::CLOSE_ONEVSONE);
        if (c.sendsLeave) {
            ASSERT_TRUE(Await([&] { return high->Received(DataType::Leave) > leaves; }));
            if (c.peerAnswers) high->SendFrame(DataType::LeaveAck);
            if (!c.peerAnswers) {
                Run(2.5f);
                EXPECT_TRUE(object.Get()) << "still waiting";
            }
        }
        Run(c.closedWithin);
        // The frames above are the allowance for closing; this further wait is bounded in real
        // time, for answers that are slow over the loopback.
        ASSERT_TRUE(Await([&] { return !object.Get(); }, 2000));
        EXPECT_EQ(high->Received(DataType::Leave) > leaves, c.sendsLeave);
        EXPECT_FALSE(game::KcpManager::getInstance().running());
        for (size_t i = 0; i < std::size(kControllerMessages); ++i)
            EXPECT_EQ(Bus().ListenerCount(kControllerMessages[i]), listeners[i]) << kControllerMessages[i];
        EXPECT_TRUE(ARGameConfig::users.empty());
        EXPECT_FALSE(session->Tracking()) << "the AR session is destroyed";
        EXPECT_FALSE(hand.Get()) << "the camera's children go";
    }
}

TEST_F(ArMultiTest, TheServerLeavingBeforeTheMatchEndsTheGameThroughTheDialog) {
    game::ARWorldMapController* game = Create();
    // Phone 20 is below 50, so it is the server that leaves here, after the election and before
    // the match.
    ASSERT_TRUE(game && Join(*low) && ReadyAll({low.get()}));
    engine::Handle<engine::GameObject> object(game->GetGameObject());
    low->SendFrame(DataType::Leave);
    // The Leave is acknowledged first. The wait for the dialog after it no longer pumps the
    // phones, so the answer has to be in by then.
    ASSERT_TRUE(Await([&] { return low->Received(DataType::LeaveAck) == 1; }));
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Entered(game::UIWindowName::TipsSingleButton); }));
    EXPECT_FALSE(ARGameConfig::users.contains(kLow));
    EXPECT_FALSE(ARGameConfig::ready && ARGameConfig::isServer) << "no new server before the player chose";
    EXPECT_TRUE(object.Get()) << "the dialog's button closes";
    // The dialog alone must not close the game; the controller goes when the player presses its
    // button.
    ASSERT_TRUE(UiDriver::Click(WindowRoot(game::UIWindowName::TipsSingleButton), "Bg/Button"));
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return !object.Get(); }, 200));
    EXPECT_FALSE(game::KcpManager::getInstance().running());
}

TEST_F(ArMultiTest, APauseWhileReadyClosesTheGameAndOpensTheChoice) {
    ASSERT_NE(Create(), nullptr);
    ASSERT_TRUE(Join(*high));
    Bus().RunListener(msg::Msg_ARReady);
    // Paused and resumed without a frame in between, so the game has to react to the pause itself
    // and not to time spent in it.
    engine::World::Instance().SetApplicationPaused(true);
    engine::World::Instance().SetApplicationPaused(false);
    ASSERT_TRUE(Await([&] { return ui().IsWindowInShowing(game::UIWindowName::ArSelect); }));
    // The game's controller has been replaced by the lobby's, which has no multi-player component,
    // so the lookup gives null.
    EXPECT_EQ(Controller(), nullptr) << "the lobby controller is current";
    ASSERT_TRUE(Await([&] { return high->Received(DataType::Leave) == 1; })) << "the peer is told";
}

// The names of the cameras that draw to the screen this frame.
std::vector<std::string> ScreenCameras() {
    std::vector<std::string> names;
    // A camera with a target texture draws into that texture and not to the screen, so it is left
    // out.
    for (const engine::Camera* camera : engine::Camera::AllCameras())
        if (camera->TargetTexture().empty()) names.push_back(camera->GetGameObject()->Name());
    return names;
}

// The scene's camera stays where the lobby left it: drawn with an AR game's own, the world would show twice
// (two bows, two sights, two balloons).
TEST_F(ArMultiTest, EachArGamesCameraIsTheOnlyViewAndTheScenesReturnsWithTheLobby) {
    // Stands in for the camera of the lobby scene. The tag makes it a candidate for Camera::Main,
    // so a game that left it active could get the wrong main camera.
    engine::GameObject* scene = engine::GameObject::Create("Main Camera");
    scene->SetTag("MainCamera");
    const engine::Camera* sceneCamera = scene->AddComponent<engine::Camera>();
    struct ArGame {
        int mode;
        const char* controller;
        UIWindowName window;
        const char* camera;
    };
    // Runs the single game and then the multi-player one in the same scene, so the second also
    // starts from what the first left behind.
    for (const ArGame ar :
         {ArGame{game::ArSelectWindow::kSingleMode, game::ManagerScene::Ar, UIWindowName::AR, "arcamera"},
          ArGame{game::ArSelectWindow::kMultiMode, game::ManagerScene::MultiAr, UIWindowName::MultiAr,
                 "AR Camera"}}) {
        SCOPED_TRACE(ar.controller);
        ASSERT_TRUE(game::ArModeSwitch::Enter(ar.mode, ar.controller, ar.window, "layout"));
        FrameDriver::Step(2);
        EXPECT_EQ(ScreenCameras(), std::vector<std::string>{ar.camera});
        ASSERT_NE(engine::Camera::Main(), nullptr);
        EXPECT_EQ(engine::Camera::Main()->GetGameObject()->Name(), ar.camera)
            << "the view drawn is the main one";
        // Leaving must bring back the same camera object, not one of the same name, which is why
        // the pointer is compared as well.
        game::ArModeSwitch::Leave(ar.window, {});
        FrameDriver::Step(2);
        EXPECT_EQ(ScreenCameras(), std::vector<std::string>{"Main Camera"});
        EXPECT_EQ(engine::Camera::Main(), sceneCamera);
    }
}

}  // namespace
}  // namespace ar_test
