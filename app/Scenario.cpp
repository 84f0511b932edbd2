/*
 * Plays a list of steps against the running game, sending it input, bus messages and AR poses and
 * watching what it shows, logs and sends. Load and AddClick fill main_ first; Begin then hooks the
 * log and the bus and starts one run over main_. AfterFrame moves the clock and takes each run
 * through Perform until a step waits or uses up the frame, while arriving messages queue reaction
 * runs for the next call. Runs and watches point into main_, so it must not change between Begin
 * and End.
 */
#include "app/Scenario.h"

#include <any>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/Collider.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiProbe.h"
#include "src/platform/bridge/LaunchSettings.h"
#include "src/shell/windows/UIManager.h"

namespace app {

namespace {

// Holds the kind as an int because Scenario::Kind is private and cannot be named out here; Parse
// casts it back.
struct KindName {
    const char* key;
    int kind;
};

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string Describe(const nlohmann::json& value) {
    std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    return text.size() > 60 ? text.substr(0, 60) + "..." : text;
}

bool ReadPoint(const nlohmann::json& value, Scenario::PointFrom& from, engine::Vector2& point) {
    const nlohmann::json* pair = &value;
    from = Scenario::PointFrom::Pixels;
    if (value.is_object()) {
        auto sight = value.find("sight");
        auto share = value.find("screen");
        // The two tests are equal when both keys are there or both are missing, and neither case
        // says which pair is meant.
        if ((sight == value.end()) == (share == value.end())) return false;
        from = sight != value.end() ? Scenario::PointFrom::Sight : Scenario::PointFrom::Share;
        pair = sight != value.end() ? &*sight : &*share;
    }
    if (!pair->is_array() || pair->size() != 2 || !(*pair)[0].is_number() || !(*pair)[1].is_number())
        return false;
    point = {(*pair)[0].get<float>(), (*pair)[1].get<float>()};
    if (from == Scenario::PointFrom::Share && (point.x < 0 || point.x > 1 || point.y < 0 || point.y > 1))
        return false;
    // A JSON number can be finite as a double and yet infinite as a float, 1e300 for one; such a
    // point is refused.
    return std::isfinite(point.x) && std::isfinite(point.y);
}

}  // namespace

Scenario::Scenario() = default;

// The log sink and the bus bindings point at this object and its watches, so they have to go
// before the members do.
Scenario::~Scenario() { End(); }

bool Scenario::ReadFrames(const nlohmann::json& frames, float& fixedStep) {
    if (frames == "real") {
        fixedStep = 0;
        return true;
    }
    // A value that is no object gets the end iterator and is refused like a missing key. The range
    // is checked as a float, so a number that rounds to 0 cannot turn into real time.
    auto step = frames.is_object() ? frames.find("fixed_step") : frames.end();
    if (step == frames.end() || !step->is_number() || step->get<float>() <= 0 || step->get<float>() > 1)
        return false;
    fixedStep = step->get<float>();
    return true;
}

// Adds the file's steps behind those already in main_. A file that fails adds none, though a valid
// "frames" ahead of a bad step has already changed fixedStep_.
bool Scenario::Load(const std::string& path, std::string& error) {
    const std::optional<nlohmann::json> read = game::LaunchSettings::ReadObjectFile(path, error);
    if (!read) return false;
    const nlohmann::json& file = *read;
    if (!file.contains("steps")) {
        error = path + " has no \"steps\"";
        return false;
    }
    if (auto frames = file.find("frames"); frames != file.end() && !ReadFrames(*frames, fixedStep_)) {
        error = "\"frames\" is \"real\" or {\"fixed_step\": seconds from 0 to 1}";
        return false;
    }
    std::vector<Step> steps;
    if (!Parse(file["steps"], "step", steps, error)) return false;
    for (Step& s : steps) main_.push_back(std::move(s));
    quitAtEnd_ = true;
    return true;
}

// Stops at the first bad row, leaving the earlier steps in out. The where prefix grows with
// nesting: the first row inside an on_message at step 3 is reported as "step 3 reaction step 1".
bool Scenario::Parse(const nlohmann::json& list, const std::string& where, std::vector<Step>& out,
                     std::string& error) {
    // A new kind needs a row here, a case in Perform and its name in the message below; a value
    // that is not plain text also needs a case in the switch.
    static const KindName kKinds[] = {
        {"wait_window", static_cast<int>(Kind::WaitWindow)},
        {"click", static_cast<int>(Kind::Click)},
        {"press", static_cast<int>(Kind::Press)},
        {"move", static_cast<int>(Kind::Move)},
        {"release", static_cast<int>(Kind::Release)},
        {"wait_message", static_cast<int>(Kind::WaitMessage)},
        {"wait_log", static_cast<int>(Kind::WaitLog)},
        {"wait_network", static_cast<int>(Kind::WaitNetwork)},
        {"wait_file", static_cast<int>(Kind::WaitFile)},
        {"send", static_cast<int>(Kind::Send)},
        {"show", static_cast<int>(Kind::Show)},
        {"read", static_cast<int>(Kind::Read)},
        {"type", static_cast<int>(Kind::Type)},
        {"pose", static_cast<int>(Kind::Pose)},
        {"aim", static_cast<int>(Kind::Aim)},
        {"on_message", static_cast<int>(Kind::OnMessage)},
        {"key", static_cast<int>(Kind::Key)},
        {"capture", static_cast<int>(Kind::CaptureScreen)},
        {"quit", static_cast<int>(Kind::Quit)},
        {"frames", static_cast<int>(Kind::Frames)},
    };
    if (!list.is_array()) {
        error = where + "s: not an array";
        return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& row = list[i];
        const std::string name = where + " " + std::to_string(i + 1);
        Step step;
        int found = 0;
        // Goes on after a match in order to count: a row with both click and press ends with found
        // at 2 and is refused below.
        for (const KindName& k : kKinds) {
            auto it = row.is_object() ? row.find(k.key) : row.end();
            if (it == row.end()) continue;
            ++found;
            step.kind = static_cast<Kind>(k.kind);
            step.label = name + " (" + k.key + " " + Describe(*it) + ")";
            bool ok = true;
            switch (step.kind) {
                case Kind::Press:
                case Kind::Move:
                case Kind::Release:
                    ok = ReadPoint(*it, step.from, step.point);
                    break;
                case Kind::Quit:
                    ok = it->is_number_integer();
                    if (ok) step.code = it->get<int>();
                    break;
                case Kind::Pose: {
                    const std::optional<game::ArPose> pose =
                        it->is_string() ? game::SimulatedArSession::ParsePose(it->get<std::string>())
                                        : std::nullopt;
                    ok = pose.has_value();
                    if (ok) step.pose = *pose;
                    break;
                }
                case Kind::Show:
                    ok = it->is_string() && game::ParseUIWindowName(it->get<std::string>()).has_value();
                    if (ok) step.text = it->get<std::string>();
                    break;
                case Kind::Key:
                    ok = *it == "back";  // the one key a phone has
                    break;
                case Kind::WaitNetwork:
                    ok = *it == "idle";
                    break;
                case Kind::Frames:
                    ok = ReadFrames(*it, step.fixedStep);
                    break;
                default:
                    ok = it->is_string() && !it->get<std::string>().empty();
                    if (ok) step.text = it->get<std::string>();
            }
            if (!ok) {
                error = step.label + ": unusable value";
                return false;
            }
        }
        // A row that is no object has found 0 and stops here too, so the option checks below deal
        // with one known kind.
        if (found != 1) {
            error = name +
                    ": name exactly one of wait_window, click, press, move, release, wait_message, "
                    "wait_log, wait_network, wait_file, send, show, read, type, pose, aim, on_message, "
                    "key, capture, quit, frames";
            return false;
        }
        // The first letter alone picks the field, which a third key in this list would upset. A
        // timeout of 0 means no limit in Perform.
        for (const char* key : {"after", "timeout"}) {
            auto it = row.find(key);
            if (it == row.end()) continue;
            if (!it->is_number() || it->get<double>() < 0) {
                error = step.label + ": \"" + key + "\" is seconds, not below 0";
                return false;
            }
            (key[0] == 'a' ? step.after : step.timeout) = it->get<double>();
        }
        if (step.kind == Kind::Type) {
            auto typed = row.find("text");
            if (typed == row.end() || !typed->is_string()) {
                error = step.label + ": needs the \"text\" to enter";
                return false;
            }
            step.typed = typed->get<std::string>();
        }
        if (auto it = row.find("through"); it != row.end() || step.kind == Kind::Aim) {
            if (step.kind != Kind::Aim || it == row.end() || !it->is_string() ||
                it->get<std::string>().empty()) {
                error = step.label + ": \"through\" names the object the line passes, on an aim step only";
                return false;
            }
            step.through = it->get<std::string>();
        }
        if (auto it = row.find("dismiss"); it != row.end()) {
            if (step.kind != Kind::Click || !it->is_boolean()) {
                error = step.label + ": \"dismiss\" is true or false, on a click step only";
                return false;
            }
            step.dismiss = it->get<bool>();
        }
        if (auto it = row.find("payload"); it != row.end()) {
            if (step.kind != Kind::OnMessage || !it->is_number_integer()) {
                error = step.label + ": \"payload\" is a whole number, on an on_message step only";
                return false;
            }
            step.payload = it->get<int>();
        }
        // 0 is refused because the field's default of 0 already means no limit in Watch::On.
        if (auto it = row.find("times"); it != row.end()) {
            if (step.kind != Kind::OnMessage || !it->is_number_integer() || it->get<int>() < 1) {
                error = step.label + ": \"times\" is a whole number from 1, on an on_message step only";
                return false;
            }
            step.times = it->get<int>();
        }
        // Reactions may hold on_message steps of their own. The inner Parse leaves its own, more
        // exact message; the general one is for a row without "steps".
        if (step.kind == Kind::OnMessage) {
            auto inner = row.find("steps");
            if (inner == row.end() || !Parse(*inner, name + " reaction step", step.steps, error)) {
                if (error.empty()) error = step.label + ": needs \"steps\"";
                return false;
            }
        }
        out.push_back(std::move(step));
    }
    return true;
}

// Call it before Begin: growing main_ can move its steps while reactions hold pointers to them.
void Scenario::AddClick(std::string path) {
    Step step;
    step.kind = Kind::Click;
    step.label = "press " + path;
    step.text = std::move(path);
    step.timeout = 0;  // a press waits as long as the run lasts
    main_.push_back(std::move(step));
}

// Gives each message named in a wait_message or on_message step, at any depth, one shared Watch.
// The whole tree is walked at once, so an on_message reacts from Begin on, wherever it stands in
// the list, and a nested one does not wait for its outer message. Reactions keep the step's
// address, so the vectors must stay put until End.
void Scenario::Watched(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        if (step.kind != Kind::WaitMessage && step.kind != Kind::OnMessage) continue;
        auto& watch = watches_[step.text];
        if (!watch) {
            watch = std::make_unique<Watch>(Watch{this, step.text, 0, {}});
            game::UnsafeMsgCenter::Instance().Register(step.text,
                                                       game::funmsg::Bind(watch.get(), &Watch::On));
        }
        if (step.kind == Kind::OnMessage) {
            watch->reactions.push_back({&step});
            Watched(step.steps);
        }
    }
}

void Scenario::Begin() {
    if (main_.empty() || sink_ >= 0) return;
    // May be called on any thread, so it only stores the line under the mutex. Log nothing while
    // holding logMutex_: the line could come back here and lock the same mutex twice.
    sink_ = engine::Log::AddSink([this](const engine::LogLine& line) {
        std::lock_guard lock(logMutex_);
        logLines_.push_back(line.text);
    });
    Watched(main_);
    // This run begins with a log mark of 0 and no message marks, which read as 0, so a wait as its
    // first step counts what has come in since Begin.
    runs_.emplace_back(&main_);
}

// Each removal is built from the watch's address, so the watches are cleared afterwards. A second
// call finds nothing left to remove.
void Scenario::End() {
    if (sink_ >= 0) engine::Log::RemoveSink(sink_);
    sink_ = -1;
    for (auto& [message, watch] : watches_) {
        game::UnsafeMsgCenter::Instance().Remove(message, game::funmsg::Bind(watch.get(), &Watch::On));
    }
    watches_.clear();
    runs_.clear();
}

// Counts and queues; the steps themselves run from AfterFrame. A reaction that sends its own
// message therefore starts a new run for the next frame instead of nesting within itself.
void Scenario::Watch::On(const game::funmsg::Payload& payload) {
    ++arrivals;
    const int* number = std::any_cast<int>(&payload);
    for (auto& [reaction, runs] : reactions) {
        if (reaction->payload && (!number || *number != *reaction->payload)) continue;
        // Arrivals dropped by the payload test do not use up the count. With times at 2, runs goes
        // 0, 1, 2 and the third matching arrival is skipped.
        if (reaction->times && runs >= reaction->times) continue;
        ++runs;
        Run run(&reaction->steps);
        run.since = owner->clock_;
        // The arrival at hand is already counted, so a wait_message for the same message inside
        // the reaction needs another one: arrivals 1, mark 1, met at 2.
        owner->Mark(run);
        owner->arrived_.push_back(std::move(run));
    }
}

// Also serves as a mark: lines are appended and never dropped, so an index taken now stays valid.
size_t Scenario::LogSize() {
    std::lock_guard lock(logMutex_);
    return logLines_.size();
}

bool Scenario::LogSince(size_t mark, const std::string& text) {
    std::lock_guard lock(logMutex_);
    for (size_t i = mark; i < logLines_.size(); ++i) {
        if (logLines_[i].find(text) != std::string::npos) return true;
    }
    return false;
}

bool Scenario::Interactable(const engine::GameObject& target) {
    const auto* control = target.GetComponent<engine::Selectable>();
    return !control || control->IsInteractable();
}

// Reports the first hurdle it meets, so a button that is both covered and switched off is named as
// covered.
std::string Scenario::WhyNot(const Step& step) {
    if (step.kind != Kind::Click && step.kind != Kind::Type) return "";
    const engine::GameObject* target = engine::UiProbe::FindActive(step.text);
    if (!target) return " (not shown)";
    bool nothing = false;
    const std::string front =
        engine::UiProbe::InFrontOf(*target, engine::UiProbe::ScreenCentre(*target), nothing);
    // An empty front can also mean that nothing was hit at all, so this flag has to be read first.
    if (nothing) return " (nothing takes touches there)";
    if (!front.empty()) return " (under \"" + front + "\")";
    return Interactable(*target) ? "" : " (switched off)";
}

// Turns the camera about its own position. With a device's session there is no simulated camera,
// and the step waits until its timeout, where a pose step warns and goes on.
bool Scenario::Aim(const Step& step) {
    auto* room = dynamic_cast<game::SimulatedArSession*>(&game::ArSessionService::Instance());
    engine::Transform* camera = room ? room->Camera() : nullptr;
    if (!camera) return false;
    engine::GameObject* through = camera->GetGameObject()->FindDeep(step.through);
    engine::GameObject* group = camera->GetGameObject()->Root()->FindDeep(step.text);
    if (!through || !group) return false;
    const engine::Vector3 eye = camera->Position();
    const engine::Transform* nearest = nullptr;
    float best = 0;
    // Direct children only are candidates. The strict comparison keeps the first of equals:
    // distances 5, 3, 3 choose the second child.
    for (size_t i = 0; i < group->ChildCount(); ++i) {
        const engine::GameObject* child = group->Child(i);
        const auto* collider = child->GetComponent<engine::Collider>();
        if (!child->ActiveInHierarchy() || !collider || !collider->Participates()) continue;
        const float distance = (child->GetTransform().Position() - eye).Magnitude();
        if (!nearest || distance < best) {
            nearest = &child->GetTransform();
            best = distance;
        }
    }
    if (!nearest) return false;
    // The turn that takes the line through the object, as the camera holds it, onto the target.
    const engine::Vector3 held =
        camera->InverseTransformDirection(through->GetTransform().Position() - eye).Normalized();
    const engine::Vector3 wanted = (nearest->Position() - eye).Normalized();
    // held is in the camera's own axes and wanted in the world's, so the rotation between them is
    // the camera's whole world rotation, not a change to add to the current one. Held (0, 0, 1)
    // and wanted (1, 0, 0) give a quarter turn about y.
    engine::Quaternion turn = engine::Quaternion::FromToRotation(held, wanted);
    // World rotation is parent times local, so the parent's part is taken out on the left to leave
    // the local one.
    if (const engine::Transform* parent = camera->Parent())
        turn = engine::Quaternion::Inverse(parent->Rotation()) * turn;
    game::ArPose pose = room->DevicePose();
    pose.rotation = turn;
    room->SetDevicePose(pose);
    engine::Log::Info("Scenario: " + step.label + " turns to " + nearest->GetGameObject()->Name() + " " +
                      std::to_string(static_cast<int>(std::lround(best))) + " m away");
    return true;
}

// Asks for the size at each use, so a resized window counts. On a 1080 by 1920 screen, sight (0,
// -120) gives (540, 840) and share (0.5, 0.4) gives (540, 768).
engine::Vector2 Scenario::ScreenPoint(const Step& step) {
    const engine::Vector2 size{static_cast<float>(engine::Screen::Width()),
                               static_cast<float>(engine::Screen::Height())};
    switch (step.from) {
        case PointFrom::Pixels:
            break;
        case PointFrom::Sight:
            return engine::Vector2{size.x / 2, size.y / 2} + step.point;
        case PointFrom::Share:
            return {size.x * step.point.x, size.y * step.point.y};
    }
    return step.point;
}

void Scenario::Mark(Run& run) {
    run.logMark = LogSize();
    for (auto& [message, watch] : watches_) run.messageMarks[message] = watch->arrivals;
}

// Called again each frame while it answers Wait, so what a case does before it is met can happen
// more than once. A break means not yet and leads to the timeout test at the end; DoneNextFrame
// gives the game a frame to act on the step.
Scenario::Outcome Scenario::Perform(const Step& step, Run& run) {
    // The delay does not eat into the timeout: for a step due at 10 with "after" 2, clock 15 means
    // it has waited 3.
    const double waited = clock_ - run.since - step.after;
    switch (step.kind) {
        case Kind::WaitWindow:
            if (engine::UiProbe::FindActive(step.text)) return Outcome::Done;
            break;
        case Kind::Click:
            // A button that is switched off, or whose window still enters or leaves, takes no touch yet.
            if (engine::GameObject* target = engine::UiProbe::FindActive(step.text)) {
                const engine::Vector2 at = engine::UiProbe::ScreenCentre(*target);
                bool nothing = false;
                const std::string front = engine::UiProbe::InFrontOf(*target, at, nothing);
                if (front.empty() && !nothing && Interactable(*target)) {
                    engine::Input::PointerDown(at);
                    engine::Input::PointerUp(at);
                    return Outcome::DoneNextFrame;
                }
                // backAt starts far in the past, so the first back key goes out at once. The step
                // goes on waiting afterwards, with its timeout still running.
                if (step.dismiss && !front.empty() && clock_ - run.backAt >= 1) {
                    engine::Log::Info("Scenario: " + front + " covers " + step.text + "; the back key");
                    engine::Input::KeyDown(engine::KeyCode::Escape);
                    engine::Input::KeyUp(engine::KeyCode::Escape);
                    run.backAt = clock_;
                }
            }
            break;
        case Kind::Press:
            engine::Input::PointerDown(ScreenPoint(step));
            return Outcome::DoneNextFrame;
        case Kind::Move:
            engine::Input::PointerMove(ScreenPoint(step));
            return Outcome::DoneNextFrame;
        case Kind::Release:
            engine::Input::PointerUp(ScreenPoint(step));
            return Outcome::DoneNextFrame;
        case Kind::WaitMessage:
            // The entry exists because Watched visited this step. With mark 3, a fourth arrival
            // meets the wait and the next mark is 4, so a second wait on the message needs a
            // fifth.
            if (watches_.at(step.text)->arrivals > run.messageMarks[step.text]) return Outcome::Done;
            break;
        case Kind::WaitLog:
            if (LogSince(run.logMark, step.text)) return Outcome::Done;
            break;
        case Kind::WaitNetwork:
            if (engine::HttpClient::Instance().Pending() == 0) return Outcome::Done;
            break;
        case Kind::WaitFile: {
            std::error_code error;
            if (std::filesystem::exists(step.text, error)) return Outcome::Done;
            break;
        }
        case Kind::Send:
            // The marks were taken before this call, so a wait_message for the same message
            // straight after is met by this very send.
            game::UnsafeMsgCenter::Instance().RunListener(step.text);
            return Outcome::Done;
        case Kind::Show:
            // While there is no manager the step waits. The old windows go first, or the new one
            // would be closed with them.
            if (game::UIManager* ui = game::UIManager::Instance()) {
                ui->CloseAllWindow(false, true);
                ui->Show(*game::ParseUIWindowName(step.text));
                return Outcome::Done;
            }
            break;
        case Kind::Read:
            if (engine::GameObject* shown = engine::UiProbe::FindActive(step.text)) {
                if (const auto* text = shown->GetComponent<engine::Text>()) {
                    engine::Log::Info("Scenario: " + step.text + " reads \"" + text->GetText() + "\"");
                    return Outcome::Done;
                }
            }
            break;
        case Kind::Type:
            if (engine::GameObject* shown = engine::UiProbe::FindActive(step.text);
                shown && Interactable(*shown)) {
                if (auto* field = shown->GetComponent<engine::InputField>()) {
                    field->SetText(step.typed);
                    return Outcome::DoneNextFrame;
                }
            }
            break;
        case Kind::Pose:
            if (auto* room = dynamic_cast<game::SimulatedArSession*>(&game::ArSessionService::Instance())) {
                room->SetDevicePose(step.pose);
            } else {
                engine::Log::Warning("Scenario: " + step.label +
                                     ": the AR session is a device's; nothing moved");
            }
            return Outcome::Done;
        case Kind::Aim:
            if (Aim(step)) return Outcome::DoneNextFrame;
            break;
        case Kind::OnMessage:
            return Outcome::Done;  // its watch was set up by Begin
        case Kind::Key:
            engine::Input::KeyDown(engine::KeyCode::Escape);
            engine::Input::KeyUp(engine::KeyCode::Escape);
            return Outcome::DoneNextFrame;
        case Kind::CaptureScreen: {
            char number[16];
            // The count goes up even without a hook or when the write fails, so numbers follow the
            // capture steps run. A failure is logged and leaves the exit code alone.
            std::snprintf(number, sizeof number, "%02d-", ++captures_);
            const std::string name = number + step.text;
            std::string error;
            if (!capture_) {
                engine::Log::Info("Scenario: capture " + name + " (no window to capture)");
            } else if (capture_(name, error)) {
                engine::Log::Info("Scenario: capture " + name + " written");
            } else {
                engine::Log::Error("Scenario: capture " + name + " failed: " + error);
            }
            return Outcome::Done;
        }
        case Kind::Quit:
            exitCode_ = step.code;
            return Outcome::Quit;
        case Kind::Frames:
            fixedStep_ = step.fixedStep;
            return Outcome::Done;
    }
    // Both clocks have to reach the limit. At a fixed step of 0.02, 1500 frames make 30 s of
    // scenario time but may take 5 s in reality, and the step then waits on.
    const double real = WallSeconds() - run.tried;
    return step.timeout > 0 && waited >= step.timeout && real >= step.timeout ? Outcome::Failed
                                                                              : Outcome::Wait;
}

void Scenario::AfterFrame() {
    if (sink_ < 0) return;
    clock_ += engine::Time::UnscaledDeltaTime();
    for (Run& run : arrived_) runs_.push_back(std::move(run));
    arrived_.clear();
    for (auto it = runs_.begin(); it != runs_.end();) {
        Run& run = *it;
        bool frameUsed = false;
        // Steps met at once follow each other in one frame: two waits already met and a press all
        // run, and the press ends the turn.
        while (!frameUsed && run.next < run.steps->size()) {
            const Step& step = (*run.steps)[run.next];
            if (clock_ - run.since < step.after) break;
            // What the step itself brings about (a sent message's log line) counts for the next wait.
            if (run.tried < 0) run.tried = WallSeconds();
            // The fresh marks go into a copy, which run takes over once the step is done. Marking
            // run itself would move the marks up at each try, and a waiting step would miss what
            // arrived since the last frame.
            Run before = run;
            Mark(before);
            const Outcome outcome = Perform(step, run);
            if (outcome == Outcome::Wait) break;
            if (outcome == Outcome::Failed) {
                engine::Log::Error("Scenario: " + step.label + " was not met within " +
                                   std::to_string(static_cast<int>(step.timeout)) + " s" + WhyNot(step) +
                                   "; the run ends");
                exitCode_ = 1;
                engine::Application::Quit();
                return;
            }
            if (outcome == Outcome::Quit) {
                engine::Log::Info("Scenario: " + step.label + ": the run ends");
                engine::Application::Quit();
                return;
            }
            engine::Log::Info("Scenario: " + step.label + " done");
            ++run.next;
            run.since = clock_;
            run.tried = -1;
            run.logMark = before.logMark;
            run.messageMarks = std::move(before.messageMarks);
            frameUsed = outcome == Outcome::DoneNextFrame;
        }
        // Read now, as the erase below destroys the run this refers to.
        const bool mainRun = run.steps == &main_;
        if (run.next < run.steps->size()) {
            ++it;
            continue;
        }
        it = runs_.erase(it);
        // The program ends with the main steps even if reactions still have some left; a list made
        // by AddClick alone is just removed.
        if (mainRun && quitAtEnd_) {
            engine::Log::Info("Scenario: every step done; the run ends");
            engine::Application::Quit();
            return;
        }
    }
}

}  // namespace app
