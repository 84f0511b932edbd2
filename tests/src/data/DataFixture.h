#pragma once

#include <any>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/src/shell/ShellUiFixture.h"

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

    // Records every dispatch of these names from now on.
    void Record(const std::vector<std::string>& names);

    // A well-formed login reply; tests change members of "data".
    static nlohmann::json LoginReply();

    std::vector<std::string> messages;

private:
    struct Probe {
        std::string name;
        std::vector<std::string>* out = nullptr;
        void On(const std::any&) { out->push_back(name); }
    };
    std::vector<std::unique_ptr<Probe>> probes_;
    std::string originalRoot_;
    std::string copyRoot_;
};

}  // namespace data_test
