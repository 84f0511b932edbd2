#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/src/shell/ShellUiFixture.h"
#include "tests/support/BusRecorder.h"

namespace data_test {

// A fresh game as start-up leaves it for the data layer (mapper culture "zh", reading conversions on), the
// real UI root for dialogs, and the bus messages of interest recorded in order.
class DataTest : public shell_test::ShellUiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Serves the resources from a copy of the project's, so a test may change tables.
    void UseResourceCopy();
    // Writes a table of the copy (`name` like "config/coinconfig").
    void WriteResource(const std::string& name, const nlohmann::json& content);
    void RemoveResource(const std::string& name);

    // Records every dispatch of these names from now on, in place of what was recorded before.
    void Record(const std::vector<std::string>& names);

    // A well-formed login reply; tests change members of "data".
    static nlohmann::json LoginReply();

    std::unique_ptr<testing_support::BusRecorder> messages;

private:
    std::string originalRoot_;
    std::string copyRoot_;
};

}  // namespace data_test
