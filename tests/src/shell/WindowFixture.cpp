/*
 * Supplies windows that write down each step of their life and a fixture that starts the UI with
 * them. Define collects table rows and registers templates that build a RecordingWindow; StartUi
 * writes the rows to UIPath.json and then creates the UI root, so windows must be defined before
 * it. Steps from all windows go into one list in the order they happen, and StepsOf picks out
 * those of a single window.
 */
#include "tests/src/shell/WindowFixture.h"

#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/RectTransform.h"
#include "src/shell/windows/UIRoot.h"

namespace window_test {

// One list for the whole process, created on first use; SetUp empties it for each test.
std::vector<std::string>& Steps() {
    static std::vector<std::string> steps;
    return steps;
}

std::vector<std::string> StepsOf(const std::string& window) {
    std::vector<std::string> mine;
    // The dot belongs to the prefix, so steps of "LevelInfo" are not taken for those of "Level".
    // Searching from position 0 accepts a match at the start only.
    const std::string prefix = window + ".";
    for (const auto& s : Steps()) {
        if (s.rfind(prefix, 0) == 0) mine.push_back(s.substr(prefix.size()));
    }
    return mine;
}

// Keeps a copy of the setup, since Awake and the animation routines read it after the constructor
// has returned.
RecordingWindow::RecordingWindow(const WindowSetup& setup) : setup_(setup) {
    _windowLayer = setup.layer;
    _cacheLevel = setup.cache;
    _stayTime = setup.stayTime;
    _hidePrevious = setup.hidePrevious;
    AnimType = setup.animType;
}

void RecordingWindow::Awake() {
    BaseWindow::Awake();
    if (setup_.controller) {
        auto* a = GetGameObject()->AddComponent<engine::Animator>();
        a->SetController(setup_.controller);
        animator = a;
    }
    Note("Awake");
}

void RecordingWindow::Start() {
    BaseWindow::Start();
    Note("Start");
}

void RecordingWindow::Note(const std::string& step) {
    // The object is named after the window ("About" from its template, "AboutWindow" once the manager has it).
    std::string name = GetGameObject()->Name();
    // "AboutWindow" has 11 characters and is cut to the first 5. The length check keeps an object
    // named just "Window" from ending up with an empty name.
    if (name.size() > 6 && name.ends_with("Window")) name.resize(name.size() - 6);
    Steps().push_back(name + "." + step);
}

engine::Routine RecordingWindow::EnterAnimatoion() {
    Note("EnterAnimatoion");
    // With a length of zero the routine never suspends and is done in its first run.
    if (setup_.enterSeconds > 0) co_await engine::WaitSeconds{setup_.enterSeconds};
}

engine::Routine RecordingWindow::ExitAnimatoion() {
    Note("ExitAnimatoion");
    if (setup_.exitSeconds > 0) co_await engine::WaitSeconds{setup_.exitSeconds};
}

void RecordingWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    Note("OnDidExit");
}

// Never ends by itself, so routineRunning() turns false only when something else stops the
// routine.
engine::Routine RecordingWindow::Forever() {
    for (;;) co_await engine::NextFrame{};
}

void RecordingWindow::StartExtraRoutine() { extra_ = StartRoutine(Forever()); }

void WindowTest::SetUp() {
    GameTest::SetUp();
    Steps().clear();
    // Resources are looked up in the test's own folder, where StartUi writes the table; TearDown
    // puts the usual root back.
    engine::Resources::SetRoot(dataDir);
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
}

void WindowTest::TearDown() {
    // Unregistered by path, so that a later test cannot be given a window of this one.
    for (const auto& p : templatePaths) engine::Resources::UnregisterTemplate(p);
    engine::Resources::SetRoot(GAME_RESOURCE_DIR);
    GameTest::TearDown();
}

void WindowTest::Define(game::UIWindowName name, WindowSetup setup) {
    const std::string path = "test/ui/" + game::ToString(name);
    rows.emplace_back(game::ToString(name), path);
    templatePaths.push_back(path);
    // The setup is captured by value because the template is built long after Define has returned.
    engine::Resources::RegisterTemplate(path, game::ToString(name), [setup](engine::GameObject& root) {
        engine::RectTransform::Ensure(root)->Stretch();
        root.AddComponent<RecordingWindow>(setup);
    });
}

// Registers no template, so a test can list a path that nothing serves.
void WindowTest::AddRawRow(const std::string& name, const std::string& path) { rows.emplace_back(name, path); }

void WindowTest::StartUi() {
    std::ofstream table(dataDir + "/UIPath.json");
    table << "{\"infoList\": [";
    // Names and paths are written without escaping, so they must not contain quotes or
    // backslashes.
    for (size_t i = 0; i < rows.size(); ++i) {
        table << (i ? "," : "") << "{\"windowNameString\": \"" << rows[i].first << "\", \"path\": \"" << rows[i].second
              << "\"}";
    }
    table << "]}";
    // Closed first, so the whole table is on disk before the UI root is created.
    table.close();
    game::UIRoot::Create();
}

bool WindowTest::BlockActive() const {
    // Needs the object "uiroot", so call this after StartUi(). A missing block counts as inactive.
    engine::GameObject* block = engine::GameObject::Find("uiroot")->FindChild("block");
    return block && block->ActiveSelf();
}

RecordingWindow* WindowTest::Window(game::UIWindowName name) const {
    // Null if the manager has no such window, and also if the window is of another class.
    return dynamic_cast<RecordingWindow*>(game::UIManager::Instance()->GetWindow(name));
}

}  // namespace window_test
