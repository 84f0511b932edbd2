/*
 * Feeds argument lists to the parser and checks the options or the reason it gives back. Accepted
 * lists come first, then a table of refused ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/ServerOptions.h"

namespace server_test {
namespace {

using server::ServerOptions;

TEST(ServerOptionsTest, ReadsTheFlagsAndRefusesWhatDoesNotFit) {
    std::string error;
    const auto all = ServerOptions::Parse({"--port", "9090", "--db", "/tmp/p.sqlite3", "--data-dir", "/tmp/d",
                                           "--accept-test-purchases", "--asymmetric"},
                                          error);
    ASSERT_TRUE(all) << error;
    EXPECT_EQ(all->port, 9090);
    EXPECT_EQ(all->database, "/tmp/p.sqlite3");
    EXPECT_EQ(all->dataDir, "/tmp/d");
    EXPECT_TRUE(all->acceptTestPurchases);
    EXPECT_TRUE(all->asymmetric);
    EXPECT_FALSE(all->memory);
    const auto none = ServerOptions::Parse({}, error);
    ASSERT_TRUE(none);
    // The port is optional: unset differs from a given 0, which the next list passes.
    EXPECT_FALSE(none->port);
    EXPECT_FALSE(none->asymmetric);
    EXPECT_TRUE(ServerOptions::Parse({"--memory", "--port", "0"}, error)->memory);

    // The port rows cover trailing letters, a negative number and 65536, one above the highest
    // port, 65535.
    const struct {
        std::vector<std::string> args;
        const char* reason;
    } refused[] = {
        {{"--port", "80x"}, "--port needs a number"},
        {{"--port", "65536"}, "--port needs a number"},
        {{"--port", "-1"}, "--port needs a number"},
        {{"--port"}, "--port needs a value"},
        {{"--db"}, "--db needs a value"},
        {{"--memory", "--db", "x"}, "exclude each other"},
        {{"--verbose"}, "unknown argument \"--verbose\""},
        {{"serve"}, "unknown argument \"serve\""},
    };
    for (const auto& row : refused) {
        // Cleared so that a reason left by the row before cannot satisfy this one.
        error.clear();
        EXPECT_FALSE(ServerOptions::Parse(row.args, error)) << row.reason;
        EXPECT_NE(error.find(row.reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace server_test
