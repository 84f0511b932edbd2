/*
 * Scripts a FakeGameServer with fixed replies for four paths of the login checks. VersionReply
 * builds the version data from any four numbers, so a test can offer a different version in the
 * same shape.
 */
#include "tests/support/LoginChecks.h"

#include "engine/core/Settings.h"
#include "src/data/player/PlayerPreferDefine.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/ProjectConfig.h"

namespace testing_support {

using Reply = FakeGameServer::Reply;

void AnswerLoginChecks(FakeGameServer& server, bool agreed) {
    // The numbers are copied into the reply during this call, so a later change to the
    // configuration does not reach a reply already scripted.
    const game::ProjectConfig& installed = game::GameData::GetInstance().GetProjectConfig();
    server.SetReply("notice/info",
                    Reply::Ok({{"show_announcement", false}, {"stop_server", false}, {"content", ""}}));
    server.SetReply("version",
                    Reply::Ok(VersionReply({installed.Major_Version_Number, installed.Minor_Version_Number,
                                            installed.Revision_Number, installed.Build_Number})));
    server.SetReply("singleLevel/config", Reply::Ok({{"md5", ""}, {"url", ""}}));
    // The braces after "config" make an array of two objects, since its elements are not
    // name-value pairs. The tiers meet at 2000: the range 0 to 2000 carries a reward_span of 200,
    // and 2000 to 20000 one of 500.
    server.SetReply("reward/watch_video_config", Reply::Ok({{"config",
                                                             {{{"range", {0, 2000}},
                                                               {"reward_span", 200},
                                                               {"single_win_span", 100},
                                                               {"match_end_span", 150}},
                                                              {{"range", {2000, 20000}},
                                                               {"reward_span", 500},
                                                               {"single_win_span", 250},
                                                               {"match_end_span", 400}}}}}));
    // Without `agreed` the setting is left as it is, not cleared.
    if (agreed) engine::Settings::Instance().SetInt(game::PlayerPreferDefine::FirstInstall, 0);
}

// at() throws std::out_of_range when fewer than four numbers are given; further ones are ignored.
nlohmann::json VersionReply(const std::vector<int>& version) {
    return {{"Major_Version_Number", version.at(0)},
            {"Minor_Version_Number", version.at(1)},
            {"Revision_Number", version.at(2)},
            {"Build_Number", version.at(3)},
            {"multilingual_url", ""},
            {"multilingual_version", 0},
            {"multilingual_md5", ""},
            {"apk_url", "https://download.test/app.apk"},
            {"tracking_permission", false}};
}

}  // namespace testing_support
