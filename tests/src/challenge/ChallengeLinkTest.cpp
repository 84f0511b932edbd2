/*
 * Feeds server replies, as JSON text, to ChallengeLink::TakeRecord and checks what is kept. A
 * sound reply leaves the sharer's record in OneVsOneGameConfig, and Enter then sets up the game
 * mode and arena from it; a refused one leaves nothing there, so Enter returns false. Either way
 * the pending link on the native side is cleared exactly once, which the fake platform counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Application.h"
#include "src/challenge/ChallengeLink.h"
#include "src/data/tables/GameData.h"
#include "src/duel/state/DataPvpData.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/platform/bridge/PlatformServices.h"
#include "src/verararo/GameShare.h"
#include "tests/support/GameTest.h"
#include "tests/support/PlatformFakes.h"

namespace game {
namespace {

using Config = OneVsOneGameConfig;
using nlohmann::json;

class ChallengeLinkTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        fakes = std::make_unique<testing_support::PlatformFakes>();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        // These are the known item ids. The reply names bow 999 and sight 999, which are not among
        // them, and arrow 203, which is.
        GameData::GetInstance().ItemData = {{101, {}}, {102, {}}, {201, {}}, {203, {}}, {301, {}}};
        Config::challenge_id = "c41";
    }
    void TearDown() override {
        fakes.reset();
        PlatformServices::ResetToDesktop();
        GameTest::TearDown();
    }

    // A "200" reply with a sound two-set record: the sharer used bow 999, arrow 203 and sight 999.
    static json Reply() {
        const json shot = {{"valid", true}, {"result", 8}, {"distance", 0.2}, {"angle", 10}};
        // nlohmann turns a braced list into an object when all its elements are pairs that start
        // with a string. The grade pairs start with an object or null, so they stay arrays: four
        // sets of two slots, the first two of them played, with one status entry for each played
        // set.
        return {{"code", "200"},
                {"success", "true"},
                {"data",
                 {{"opp_info",
                   {{"user_name", "Mia"},
                    {"country", "CN"},
                    {"facebook_id", nullptr},
                    {"head", 2},
                    {"bow", 999},
                    {"arrow", 203},
                    {"sight", 999}}},
                  {"grades", {{shot, shot}, {shot, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}}},
                  {"target", {{"name", "Target_Basic"}, {"speed", 0}}},
                  {"status", {{{"distance", 18}, {"speed", 1}}, {{"distance", 24}, {"speed", -1}}}},
                  {"enrty", {{"id", 3}, {"name", "Arena3"}, {"fee", 200}}}}}};
    }
    size_t LinkClears() const { return fakes->native.CallsTo(native::kResetDeeplinkRaceData).size(); }

    std::unique_ptr<testing_support::PlatformFakes> fakes;
};

TEST_F(ChallengeLinkTest, ASoundRecordIsPlayedWithKnownEquipmentInItsArena) {
    ASSERT_TRUE(ChallengeLink::TakeRecord(Reply().dump()));
    EXPECT_EQ(LinkClears(), 1u);
    ASSERT_TRUE(Config::oppRecordData);
    // The unknown 999 is replaced by 101 for the bow and 301 for the sight, while the known arrow
    // 203 is kept.
    EXPECT_EQ(Config::oppRecordData->opp_info.bow, 101);
    EXPECT_EQ(Config::oppRecordData->opp_info.arrow, 203);
    EXPECT_EQ(Config::oppRecordData->opp_info.sight, 301);

    ASSERT_TRUE(ChallengeLink::Enter());
    EXPECT_EQ(GameShare::CurMode, 5);
    ASSERT_TRUE(Config::curEntry);
    EXPECT_EQ(Config::curEntry->id, 3);
    EXPECT_EQ(Config::curEntry->fee, 200);
    EXPECT_TRUE(log.Contains("GA_DesignEvent----data_pvp_challenge"));
}

TEST_F(ChallengeLinkTest, ARefusedOrBrokenReplyIsGivenUpWithTheLinkCleared) {
    // Each change spoils one point of a fresh sound reply, so a refusal can be put down to that
    // point alone.
    struct Case {
        const char* name;
        void (*change)(json&);
    };
    const Case cases[] = {
        {"code 1005", [](json& r) { r["code"] = "1005"; }},
        {"no code", [](json& r) { r.erase("code"); }},
        {"three set lists", [](json& r) { r["data"]["grades"].erase(3); }},
        {"a list of one slot", [](json& r) { r["data"]["grades"][1] = json::array({nullptr}); }},
        {"one played set",
         [](json& r) {
             // Leaves set 0 as the only played one, and a single played set is refused.
             r["data"]["grades"][1] = json::array({nullptr, nullptr});
         }},
        {"a played set without status", [](json& r) { r["data"]["status"].erase(1); }},
        {"a recorded shoot-off without status",
         [](json& r) { r["data"]["grades"][3][0] = r["data"]["grades"][0][0]; }},
        {"a target outside the frames", [](json& r) { r["data"]["target"]["name"] = "Target_../../secret"; }},
        {"grades as text", [](json& r) { r["data"]["grades"] = "none"; }},
    };
    size_t clears = 0;
    for (const Case& c : cases) {
        json reply = Reply();
        c.change(reply);
        // Starts each case without a record; otherwise one left from before would be mistaken for
        // this reply's.
        Config::oppRecordData.reset();
        EXPECT_FALSE(ChallengeLink::TakeRecord(reply.dump())) << c.name;
        EXPECT_FALSE(Config::oppRecordData) << c.name;
        // The fake keeps its calls across cases, so the count must grow by exactly one with each
        // refusal.
        EXPECT_EQ(LinkClears(), ++clears) << c.name;
    }
    EXPECT_FALSE(ChallengeLink::TakeRecord("not json"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "challenge c41 is given up"));
    EXPECT_FALSE(ChallengeLink::Enter()) << "nothing was taken";
    EXPECT_NE(GameShare::CurMode, 5);
}

}  // namespace
}  // namespace game
