/*
 * Carries a test's requests through the game's own network layer to a server and hands back the
 * replies. Setup puts platform fakes and a persistent callback owner in place, and PointAt then
 * directs the game to the server's address. Send turns a callback request into a blocking call by
 * pumping frames, and LogIn builds on it to fill the player record. DataOf and CodeOf read the
 * reply's JSON, the first for replies that must succeed, the second for any code.
 */
#include "tests/server/GameRoad.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "src/data/player/UserData.h"
#include "src/data/store/JsonMapper.h"
#include "src/net/BackgroundDownload.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/platform/bridge/SelectServiceWindow.h"

namespace server_test {

void GameRoadTest::SetUp() {
    GameTest::SetUp();
    // The HTTP client and the reachability state are shared by the whole process, so they are
    // reset both here and in TearDown to keep one test's state from the next.
    engine::HttpClient::Instance().ResetForTests();
    engine::Reachability::ResetForTests();
    fakes = std::make_unique<testing_support::PlatformFakes>();
    fakes->native.SetAnswer(game::native::kGetOperatingSystem, "TestOS 1.0");
    fakes->native.SetAnswer(game::native::kGetDeviceUniqueIdentifier, kDeviceId);
    // As start-up leaves the record reader: the login reply loads the configuration tables with it.
    game::JsonMapper::SetCulture("zh");
    game::JsonMapper::RegisterReadingConversions();
    engine::GameObject* owner = engine::GameObject::Create("road callbacks");
    owner->SetPersistent(true);  // a test may load a scene; the callbacks stay owned
    owner_ = owner;
}

void GameRoadTest::TearDown() {
    engine::HttpClient::Instance().ResetForTests();
    engine::Reachability::ResetForTests();
    fakes.reset();
    GameTest::TearDown();
}

// Call it after SetUp, which creates the fakes, and before the first request.
void GameRoadTest::PointAt(const std::string& baseAddress) {
    fakes->native.SetAnswer(game::native::kGetIp, baseAddress);
    game::SelectServiceWindow::ip = baseAddress;  // what the desktop's bridge answers
    // A login starts an address lookup: keep it on loopback.
    engine::Settings::Instance().SetString(game::BackgroundDownload::kIpHostSetting, baseAddress);
}

// Frames must be pumped because the answer arrives through a callback. After 10 seconds without
// one the test is marked failed and a default response is returned, so callers still get a value.
game::NetResponse GameRoadTest::Send(
    const std::function<void(game::HttpNetWork&, game::NetCallback)>& request) {
    std::optional<game::NetResponse> answer;
    // The handle yields null once its object is destroyed, and the callback needs a living owner.
    if (!owner_.Get()) {
        ADD_FAILURE() << "the callbacks' owner is gone";
        return {};
    }
    request(*game::HttpNetWork::GetInstance(),
            game::NetCallback(engine::Handle<engine::Object>(owner_.Get()),
                              [&answer](const game::NetResponse& response) { answer = response; }));
    EXPECT_TRUE(testing_support::FrameDriver::PumpUntil([&] { return answer.has_value(); }, 10000))
        << "no answer within 10 s";
    if (answer && answer->NetWorkError) {
        // The road's own line says what the transport met.
        for (const engine::LogLine& line : log.Lines())
            if (line.text.rfind("HttpNetWork: ", 0) == 0) ADD_FAILURE() << line.text;
    }
    return answer.value_or(game::NetResponse{});
}

nlohmann::json GameRoadTest::LogIn() {
    const game::NetResponse response =
        Send([](game::HttpNetWork& net, game::NetCallback done) { net.Login(std::move(done)); });
    const nlohmann::json data = DataOf(response);
    // The same reply is also loaded into the player record. If that is refused, the logged
    // warnings and errors become test failures, and the data is still returned.
    if (!game::UserData::GetInstance().JsonToUserData(response.Data)) {
        ADD_FAILURE() << "the player record refused the login reply";
        for (const engine::LogLine& line : log.Lines())
            if (line.level >= engine::LogLevel::Warning) ADD_FAILURE() << line.text;
    }
    return data;
}

// The checks do not stop the test: a reply with another code is reported and its data still
// returned. A reply that is no JSON object gives null.
nlohmann::json GameRoadTest::DataOf(const game::NetResponse& response) {
    EXPECT_FALSE(response.IsError) << response.Error;
    EXPECT_TRUE(response.Error.empty()) << "refused: " << response.Data;
    // With exceptions off, a malformed text parses to a discarded value, which the object check
    // catches.
    const nlohmann::json reply = nlohmann::json::parse(response.Data, nullptr, false);
    if (!reply.is_object()) return nullptr;
    // The code and the success flag are strings in the reply; `value` would throw on a number or a
    // boolean.
    EXPECT_EQ(reply.value("code", ""), "200") << response.Data;
    EXPECT_EQ(reply.value("success", ""), "true") << response.Data;
    return reply.value("data", nlohmann::json());
}

// Expects nothing of the reply, so a test can check a refusal's code. Text that is no JSON object,
// or has no code, gives an empty string.
std::string GameRoadTest::CodeOf(const game::NetResponse& response) {
    const nlohmann::json reply = nlohmann::json::parse(response.Data, nullptr, false);
    return reply.is_object() ? reply.value("code", "") : "";
}

}  // namespace server_test
