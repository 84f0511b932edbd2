#pragma once

#include <nlohmann/json.hpp>
#include <string>

// Scenario steps and window paths of a career level, shared by the played paths that go through one.
namespace server_test::career_steps {

inline constexpr const char* kInfo = "LevelInfoWindow/Bg/childPanelCanvas/";
inline constexpr const char* kWin = "SingleWinWindow/Bg/";
inline constexpr const char* kOffer = "SingleMoreArrowWindow/Bg/";
inline constexpr const char* kLose = "SingleLoseWindow/Bg/";

// A level's cell on the career map, or one of its parts.
inline std::string Cell(int level, const std::string& part = "") {
    return "LevelCell[" + std::to_string(level) + "]" + (part.empty() ? "" : "/" + part);
}

// Every shot of a level, once the wind has shown and the bow is ready: the finger goes down, holds until
// the bow is drawn and the sight zoomed, drags `off` pixels off the sight's aim each way and lets go. Level
// 1 and 2 stand 10 m ahead without wind, so the sight's own aim hits the centre.
inline nlohmann::json Shots(int off) {
    return {{"on_message", "Msg_WindAnimOver"},
            {"steps", nlohmann::json::array({
                          {{"press", {{"sight", {0, 0}}}}, {"after", 0.2}},
                          {{"wait_message", "Msg_AimPos"}, {"timeout", 10}},
                          {{"move", {{"sight", {off, off}}}}, {"after", 0.3}},
                          {{"release", {{"sight", {off, off}}}}, {"after", 0.3}},
                      })}};
}

}  // namespace server_test::career_steps
