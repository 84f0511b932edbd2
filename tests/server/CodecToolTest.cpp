// The codec command against the game's own encoder and decoder.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/net/Url.h"
#include "server/CodecTool.h"
#include "src/net/NetMsgHelper.h"
#include "src/net/VxForm.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScopedEnv.h"

namespace server_test {
namespace {

using server::CodecTool;

struct Outcome {
    int status = 0;
    std::string out;
    std::string err;
};

// Runs the command in this process with `input` as its standard input. Both output streams are
// caught as strings, so a test can check the exit status, the result and the error text apart.
Outcome Codec(const std::vector<std::string>& args, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    Outcome run;
    run.status = CodecTool::Run(args, in, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

class CodecToolTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The key must load before it is copied. A failed load ends the setup here, and the test
        // body is then skipped.
        ASSERT_TRUE(game::NetMsgHelper::LoadKey());
        configured = game::NetMsgHelper::Key();
    }
    // The tool may replace the process's key; the next test starts from the configured one.
    void TearDown() override {
        game::NetMsgHelper::SetKey(configured);
        EngineTest::TearDown();
    }

    std::string configured;
};

TEST_F(CodecToolTest, RoundTripsBodiesWithTheGamesEncoder) {
    game::VxForm form;
    form.AddField("user_id", "100001");
    // Quotes and a backslash need escaping in the form, and the last two bytes are one UTF-8
    // character outside ASCII.
    form.AddField("content", std::string(300, 'q') + " \"quoted\" \\ \xc3\xa4");
    const std::string body = form.ReadyToSend();

    const std::string wire = game::NetMsgHelper::EncodeBody(body, true);
    // The added newline must not reach the result, which is compared with the body byte for byte.
    const Outcome decoded = Codec({"decode"}, wire + "\n");
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    EXPECT_EQ(decoded.out, body);

    const Outcome encoded = Codec({"encode"}, body);
    ASSERT_EQ(encoded.status, 0) << encoded.err;
    // The command's last output character comes after the encoded text, so it is cut off before
    // the game's decoder reads it.
    EXPECT_EQ(game::NetMsgHelper::DecodeBody(encoded.out.substr(0, encoded.out.size() - 1), true), body);

    // A captured form reads too, and a plain body (no XOR) with --plain.
    EXPECT_EQ(Codec({"decode"}, engine::Url::EncodeForm({{"data", wire}})).out, body);
    EXPECT_EQ(Codec({"decode", "--plain"}, game::NetMsgHelper::EncodeBody(body, false)).out, body);
}

TEST_F(CodecToolTest, HelpNamesTheKeyVariableAndBadInputExitsWithTheReason) {
    const Outcome help = Codec({"--help"}, "");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find(CodecTool::kKeyVariable), std::string::npos);

    // Status 1 goes with input that does not decode, status 2 with arguments the command cannot
    // use. `reason` need only occur somewhere in the error text.
    const struct {
        std::vector<std::string> args;
        std::string input;
        int status;
        const char* reason;
    } table[] = {
        {{"decode"}, "not*base64", 1, "not Base64 text"},
        {{"decode"}, game::NetMsgHelper::EncodeBody("{}", false), 1, "cannot decode"},  // scrambled wrongly
        {{"decode"}, "data=%zz", 1, "the captured form does not read"},
        {{}, "", 2, "say encode or decode"},
        {{"encode", "decode"}, "", 2, "say encode or decode"},
        {{"squash"}, "", 2, "unknown argument"},
    };
    for (const auto& row : table) {
        const Outcome run = Codec(row.args, row.input);
        EXPECT_EQ(run.status, row.status) << row.reason;
        EXPECT_NE(run.err.find(row.reason), std::string::npos) << run.err;
        // A failed run writes nothing to the output, so its reader cannot take an error for a
        // result.
        EXPECT_TRUE(run.out.empty()) << row.reason;
    }
}

TEST_F(CodecToolTest, TheEnvironmentsKeyReplacesTheConfiguredOne) {
    const std::string other(60, 'K');
    std::string wire;
    {
        testing_support::ScopedEnv key(CodecTool::kKeyVariable, other.c_str());
        const Outcome encoded = Codec({"encode"}, "{\"a\":1}");
        ASSERT_EQ(encoded.status, 0) << encoded.err;
        wire = encoded.out;
        EXPECT_EQ(Codec({"decode"}, wire).out, "{\"a\":1}");
    }
    // The end of the block takes back the variable, not a key the tool has already set in this
    // process. Without this line the decode below could still succeed with the other key.
    game::NetMsgHelper::SetKey(configured);
    EXPECT_EQ(Codec({"decode"}, wire).status, 1) << "the configured key does not read it";
    // Five characters are refused where the 60 above were accepted, with status 2 as for bad
    // arguments.
    testing_support::ScopedEnv shortKey(CodecTool::kKeyVariable, "short");
    const Outcome refused = Codec({"encode"}, "{}");
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("shorter than"), std::string::npos);
}

}  // namespace
}  // namespace server_test
