/*
 * Checks that DebugKit writes to the log only while ProjectConst::IsDebug is set, and with the
 * level and text that fit each call. The flag is static, so both tests switch it themselves and
 * the fixture sets it back to false afterwards. Lines are read through the fixture's log, which is
 * cleared before each round so that the check covers that round alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "src/data/tables/ProjectConst.h"
#include "src/startup/DebugKit.h"
#include "tests/support/GameTest.h"

namespace {

using game::DebugKit;

class DebugKitTest : public testing_support::GameTest {
protected:
    // Runs after a failed assertion too, so a test that stops halfway with IsDebug true can't hand
    // that value to the next one.
    void TearDown() override {
        game::ProjectConst::IsDebug = false;
        GameTest::TearDown();
    }
};

TEST_F(DebugKitTest, WritesAtTheMatchingLevelOnlyInDebugBuilds) {
    engine::GameObject* bow = engine::GameObject::Create("bow");
    // The LogException cases capture this by reference, so it has to stay in scope until the loop
    // below is done.
    const std::runtime_error broken("string broke");
    struct Case {
        const char* name;
        std::function<void()> write;
        engine::LogLevel level;
        const char* text;
    } cases[] = {
        {"Log", [] { DebugKit::Log("aim steady"); }, engine::LogLevel::Info, "aim steady"},
        {"Log with context", [bow] { DebugKit::Log("drawn", bow); }, engine::LogLevel::Info,
         "drawn (object \"bow\")"},
        {"LogWarning", [] { DebugKit::LogWarning("wind high"); }, engine::LogLevel::Warning, "wind high"},
        {"LogWarning with context", [bow] { DebugKit::LogWarning("slack", bow); }, engine::LogLevel::Warning,
         "slack (object \"bow\")"},
        {"LogError", [] { DebugKit::LogError("no arrow"); }, engine::LogLevel::Error, "no arrow"},
        {"LogError with context", [bow] { DebugKit::LogError("cracked", bow); }, engine::LogLevel::Error,
         "cracked (object \"bow\")"},
        {"LogException", [&broken] { DebugKit::LogException(broken); }, engine::LogLevel::Error,
         "Exception: string broke"},
        {"LogException with context", [&broken, bow] { DebugKit::LogException(broken, bow); },
         engine::LogLevel::Error, "Exception: string broke (object \"bow\")"},
    };
    for (const Case& c : cases) {
        for (bool debug : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (debug ? " debug" : " release"));
            game::ProjectConst::IsDebug = debug;
            log.Clear();
            c.write();
            if (debug) {
                // ASSERT rather than EXPECT, because the lines after it read Lines()[0], which
                // needs at least one entry.
                ASSERT_EQ(log.Lines().size(), 1u);
                EXPECT_EQ(log.Lines()[0].level, c.level);
                EXPECT_EQ(log.Lines()[0].text, c.text);
            } else {
                EXPECT_TRUE(log.Lines().empty());
            }
        }
    }
}

TEST_F(DebugKitTest, AssertionsAreNeverWritten) {
    engine::GameObject* bow = engine::GameObject::Create("bow");
    for (bool debug : {false, true}) {
        game::ProjectConst::IsDebug = debug;
        log.Clear();
        // One check after both calls covers the form with a context object and the form without.
        DebugKit::LogAssertion("never");
        DebugKit::LogAssertion("never", bow);
        EXPECT_TRUE(log.Lines().empty());
    }
}

}  // namespace
