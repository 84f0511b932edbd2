#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/shell/windows/UIManager.h"
#include "tests/support/GameTest.h"

namespace window_test {

// What a test window's template sets.
struct WindowSetup {
    game::UIWindowLayer layer = game::UIWindowLayer::Normal;
    game::CacheImportance cache = game::CacheImportance::Normal;
    float stayTime = 30;
    bool hidePrevious = false;
    float enterSeconds = 0;  // scripted enter animation length
    float exitSeconds = 0;   // scripted exit animation length
    game::UIWindowAnimationType animType = game::UIWindowAnimationType::Script;
    std::shared_ptr<engine::AnimatorController> controller;  // with animType Animator; null for none

    WindowSetup& Layer(game::UIWindowLayer l) { layer = l; return *this; }
    WindowSetup& Cache(game::CacheImportance c) { cache = c; return *this; }
    WindowSetup& StayTime(float s) { stayTime = s; return *this; }
    WindowSetup& HidePrevious() { hidePrevious = true; return *this; }
    WindowSetup& EnterSeconds(float s) { enterSeconds = s; return *this; }
    WindowSetup& ExitSeconds(float s) { exitSeconds = s; return *this; }
    WindowSetup& Animated(std::shared_ptr<engine::AnimatorController> c) {
        animType = game::UIWindowAnimationType::Animator;
        controller = std::move(c);
        return *this;
    }
};

// Every step of every test window, as "Name.Step".
std::vector<std::string>& Steps();
std::vector<std::string> StepsOf(const std::string& window);

class RecordingWindow : public game::BaseWindow {
public:
    explicit RecordingWindow(const WindowSetup& setup);
    void Awake() override;
    void Start() override;
    bool routineRunning() const { return extra_.IsRunning(); }
    void StartExtraRoutine();

protected:
    void RegisterWindowEvent() override { Note("RegisterWindowEvent"); }
    void RemoveWindowEvent() override { Note("RemoveWindowEvent"); }
    void OnEnter() override { Note("OnEnter"); }
    engine::Routine EnterAnimatoion() override;
    void OnDidEnter() override { Note("OnDidEnter"); }
    void OnPause() override { Note("OnPause"); }
    void OnResume() override { Note("OnResume"); }
    void OnExit() override { Note("OnExit"); }
    engine::Routine ExitAnimatoion() override;
    void OnDidExit() override;
    void OnBack() override { Note("OnBack"); }

private:
    void Note(const std::string& step);
    engine::Routine Forever();
    WindowSetup setup_;
    engine::RoutineHandle extra_;
};

// A fresh game with a UI root, a "UIPath" table and test window templates. Windows are registered before
// SetUpRoot() by Define().
class WindowTest : public testing_support::GameTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Adds a row and a template for `name`; call before StartUi().
    void Define(game::UIWindowName name, WindowSetup setup = {});
    void AddRawRow(const std::string& name, const std::string& path);
    void StartUi();
    game::UIManager& ui() { return *game::UIManager::Instance(); }
    bool BlockActive() const;
    RecordingWindow* Window(game::UIWindowName name) const;

    std::vector<std::pair<std::string, std::string>> rows;
    std::vector<std::string> templatePaths;
};

}  // namespace window_test
