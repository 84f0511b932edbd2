#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "tests/support/FakeGameServer.h"

namespace testing_support {

// The login window's start-up checks answered as a server with nothing to say would: no notice, the
// installed version without a language pack, no level file, two video-reward tiers. With `agreed` the
// device has accepted the user agreement before, so the checks go straight on to the login decision.
void AnswerLoginChecks(FakeGameServer& server, bool agreed = true);

// The `data` of a "version" reply for the server's version: major, minor, revision and build.
nlohmann::json VersionReply(const std::vector<int>& version);

}  // namespace testing_support
