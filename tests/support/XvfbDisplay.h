#pragma once

#include <sys/types.h>

#include <string>

namespace testing_support {

// A private X display for window tests: starts Xvfb on a free display number (Xvfb picks it and reports
// it), points DISPLAY at it and asks for Mesa's software renderer; the destructor stops that server again.
class XvfbDisplay {
public:
    // True when the Xvfb program is installed (./x setup installs it).
    static bool Installed();

    XvfbDisplay() = default;
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // False, with the reason in `error`, when the server does not come up within a few seconds. Windows
    // up to the screen's size (pixels) draw whole.
    bool Start(std::string& error, int screenWidth = 1280, int screenHeight = 1024);
    void Stop();
    const std::string& Name() const { return name_; }  // ":N"

private:
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace testing_support
