#pragma once

#include <memory>
#include <string>

namespace game {

// The crash reporter's non-fatal reports. The desktop one logs them (as information: the game forwards its
// error log elsewhere, so an error line here would be reported twice). Main thread.
class CrashReporter {
public:
    virtual ~CrashReporter() = default;

    virtual void ReportNonFatal(const std::string& message) = 0;
    // The player later reports are filed under; set after every accepted login.
    virtual void SetUserId(const std::string& userId) = 0;

    static CrashReporter& Instance();
    static void SetInstance(std::unique_ptr<CrashReporter> reporter);  // null: a fresh desktop reporter
};

}  // namespace game
