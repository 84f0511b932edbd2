#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Math.h"
#include "src/platform/ar/ArSessionService.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace app {

// Scripted input for runs without anyone at the screen (two game processes on one machine, the first-run
// agreement of a fresh data folder). A scenario file is a JSON object:
//   {"frames": "real" | {"fixed_step": 0.02},
//    "steps": [{"wait_window": "LoginWindow", "timeout": 20},
//              {"click": "LicenseWindow/Panel/BtnAccept"},
//              {"press": [540, 960]}, {"move": {"sight": [0, -120]}, "after": 0.3},
//              {"release": {"screen": [0.5, 0.4]}},
//              {"wait_message": "Msg_X"}, {"wait_log": "Upload WIFI Result"}, {"wait_network": "idle"},
//              {"wait_file": "/tmp/go"},
//              {"send": "Msg_StartServer"},
//              {"show": "ArSelect"}, {"read": "WifiOver/selfScore/0"}, {"type": "SetBet", "text": "300"},
//              {"pose": "0,0,0,-18,0"}, {"on_message": "Msg_X", "payload": 2, "steps": [...]},
//              {"key": "back"}, {"capture": "home"}, {"quit": 0}]}
// Steps run in order on the main thread after each frame. "after" waits that many seconds of the scenario's
// clock (unscaled frame time) before a step; a wait or click gives up after "timeout" seconds (30 unless
// given) of both that clock and real time, as fixed-step frames may run faster than the network answers: the
// step is logged and the program exits 1. A point is screen pixels counted up from the bottom left, {"sight":
// [dx, dy]} off the sight centre (the middle of the screen), or {"screen": [x, y]} in shares of the screen's
// width and height from 0 to 1. "on_message" runs its steps again at every arrival of the message, beside the
// main steps; with "payload" only at arrivals carrying that whole number (a duel's "Msg_ShowTurnAnim" names
// the shooter), with "times" only at the first that many it reacts to. A click with "dismiss": true takes the
// back key, at most once a second, while something else covers the button, as a player closes the pop-ups a
// screen opens by itself. "wait_network" waits until every request the game has sent is answered and its
// answer handled, so a run that ends next loses none in flight. "wait_file" waits until a file exists at the
// path: the go-ahead of a test that first changes something outside the game (stops its server). "show"
// closes every window (unanimated, destroyed) and shows the named one, as a screen's button that opens a mode
// does: the way into a mode the home page shows no button for. "type" enters the text into the input field at
// a path as the player's keyboard would. "read" waits for the shown text at a path and logs it ("Scenario:
// <path> reads "<text>"") for the run's reader. A path's first name may carry a number, "LevelCell[2]/star1",
// for the second of the objects so named (a list's cells). "pose" holds the phone still at "x,y,z,pitch,yaw"
// (metres in the simulated AR room, degrees), as a player moves it. "aim" turns the simulated phone as a
// player turns it to what they see ({"aim": "qPool", "through": "zhongxindian"}): so that the line from its
// camera through the object named "through" under the camera meets the nearest active child, with a collider
// that takes hits, of the scene object named "aim"; it waits while there is none. "key" presses and lets go
// the phone's back key ("back", the desktop's Escape). "capture" hands the screen to the capture hook under
// the step's name, numbered in order ("03-home"); without a hook (no window) it is only logged. "frames"
// changes how the frames run from the next one on ("real" or
// {"fixed_step": s}, as the file's own "frames"): a first start played at full speed before a match that runs
// in real time. The end of the main steps (or "quit") ends the program with that code.
class Scenario {
public:
    // How a step's point is given: screen pixels, pixels off the sight centre, or shares of the screen's
    // width and height (the same place on screens of any size).
    enum class PointFrom { Pixels, Sight, Share };

    Scenario();
    ~Scenario();
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

    // False, with the reason in `error`, when the file cannot be read or a step is malformed.
    bool Load(const std::string& path, std::string& error);
    // A click step ("--press PATH"); the program runs on after the clicks.
    void AddClick(std::string path);
    // Writes the screen under a file name made of the step's number and name; false, with the reason, when
    // it cannot. Main thread, after a frame.
    using Capture = std::function<bool(const std::string& name, std::string& error)>;
    void SetCapture(Capture capture) { capture_ = std::move(capture); }
    bool Empty() const { return main_.empty(); }
    float FixedStep() const { return fixedStep_; }  // as it stands now: a "frames" step changes it
    // Starts listening to the log and the bus; then AfterFrame once per frame; End before the program ends.
    void Begin();
    void AfterFrame();
    void End();
    int ExitCode() const { return exitCode_; }

private:
    enum class Kind {
        WaitWindow,
        Click,
        Press,
        Move,
        Release,
        WaitMessage,
        WaitLog,
        WaitNetwork,
        WaitFile,
        Send,
        Show,
        Read,
        Type,
        Pose,
        Aim,
        OnMessage,
        Key,
        CaptureScreen,
        Quit,
        Frames
    };
    struct Step {
        Kind kind = Kind::Quit;
        std::string label;  // "step 3 (wait_log "...")", for the log
        std::string text;   // window, button path, message or log text
        std::string typed;  // type: what is entered
        std::string through;  // aim: the object the line passes through
        game::ArPose pose;  // pose
        PointFrom from = PointFrom::Pixels;
        bool dismiss = false;  // click: the back key while the button is covered
        engine::Vector2 point;
        double after = 0;
        double timeout = 30;
        int code = 0;
        float fixedStep = 0;  // a "frames" step's: 0, real time
        std::optional<int> payload;  // on_message: the arrivals it reacts to
        int times = 0;               // on_message: at most this many of them; 0, every one
        std::vector<Step> steps;     // on_message
    };
    struct Run {
        explicit Run(const std::vector<Step>* list) : steps(list) {}
        const std::vector<Step>* steps;
        size_t next = 0;
        double since = 0;      // scenario clock when the current step became due
        double tried = -1;     // steady-clock seconds at the current step's first try; -1 before
        double backAt = -1e9;  // scenario clock of the last back key a dismissing click took
        size_t logMark = 0;
        std::map<std::string, int> messageMarks;
    };
    struct Watch {
        Scenario* owner;
        std::string message;
        int arrivals = 0;
        struct Reaction {
            const Step* step;
            int runs = 0;
        };
        std::vector<Reaction> reactions;
        void On(const game::funmsg::Payload& payload);
    };
    enum class Outcome { Wait, Done, DoneNextFrame, Failed, Quit };

    // "real" (0) or {"fixed_step": s} with s in (0, 1]; false for anything else.
    static bool ReadFrames(const nlohmann::json& frames, float& fixedStep);
    static bool Parse(const nlohmann::json& list, const std::string& where, std::vector<Step>& out,
                      std::string& error);
    static engine::Vector2 ScreenPoint(const Step& step);
    static bool Interactable(const engine::GameObject& target);
    // The aim step's turn of the simulated phone; false while nothing can be aimed at.
    static bool Aim(const Step& step);
    // Why a click or typing step found nothing to touch, for its failure line; empty when it could not tell.
    static std::string WhyNot(const Step& step);
    void Watched(const std::vector<Step>& steps);
    Outcome Perform(const Step& step, Run& run);
    void Mark(Run& run);  // the log and message counts a later wait looks past
    bool LogSince(size_t mark, const std::string& text);
    size_t LogSize();

    std::vector<Step> main_;
    float fixedStep_ = 0;
    bool quitAtEnd_ = false;
    int exitCode_ = 0;
    double clock_ = 0;
    std::list<Run> runs_;
    std::vector<Run> arrived_;  // reactions started by the bus, joined at the next frame
    std::map<std::string, std::unique_ptr<Watch>> watches_;
    Capture capture_;
    int captures_ = 0;
    int sink_ = -1;
    std::mutex logMutex_;  // the log sink runs on any thread
    std::vector<std::string> logLines_;
};

}  // namespace app
