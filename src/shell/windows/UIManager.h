#pragma once

#include <array>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/shell/windows/UIWindowName.h"

namespace game {

class BaseWindow;

// The only way a window is opened or closed. Loads one window at a time from the template named by the
// "UIPath" table, queues requests that arrive meanwhile behind a full-screen block mask, attaches windows to
// their layer roots (pop windows stacked over a dimming mask), parks closed windows and destroys them when
// their cache time has run out, and routes the back key. Lives on the UI root; main thread only.
class UIManager : public engine::Component {
public:
    using SetupCallback = std::function<void(BaseWindow*)>;

    static UIManager* Instance();
    engine::GameObject* UIRoot();

    // Refused (logged) when the window is queued, loading or shown. `cb` runs once the window is attached and
    // its enter has begun, before its OnEnter.
    void Show(UIWindowName windowType, bool asy = true, SetupCallback cb = nullptr);
    void Preload(UIWindowName windowType);
    // Builds the window ahead of its showing, over frames as an asynchronous show builds it, and parks it
    // unwoken as a closed window is kept (its show then takes it at once); `done` runs once it is parked, or
    // at once when the window is already made or cannot be.
    void Prebuild(UIWindowName windowType, std::function<void()> done);
    void Close(UIWindowName windowName, bool anim = true, bool destroy = false);
    void CloseAllWindow(bool anim = false, bool destroy = true);
    void CloseAllNormalWindow(bool anim, bool destroy);
    void CloseAllFixWindow(bool anim, bool destroy);
    void CloseAllPopWindow(bool anim, bool destroy);
    void CloseAllTopWindow(bool anim, bool destroy);
    void CloseTopPopWindow(bool anim, bool destroy);
    bool IsWindowInShowing(UIWindowName windowName) const;
    void RemoveWindow(UIWindowName windowType, bool destroy);  // end of a window's exit
    void OnBackPress();

    // For the loading screen's callers and for tests.
    bool IsLoading() const { return _isLoading; }
    size_t QueuedCount() const { return _waitLoadQueue.size(); }
    BaseWindow* GetWindow(UIWindowName name) const;  // the live instance, shown or not
    bool IsParked(UIWindowName name) const;
    size_t ParkedCount() const { return _hideList.size(); }
    bool PathTableValid() const { return pathTableValid_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static constexpr std::array<float, 5> _cacheTimeArray = {10, 20, 30, 60, 300};

private:
    struct WindowParam {
        UIWindowName WindowName = UIWindowName::None;
        bool AsyncLoad = true;
        SetupCallback CallBack;
    };
    using WindowList = std::vector<engine::Handle<BaseWindow>>;

    void ParseUIPathJson();
    bool HasWindowInQueue(UIWindowName name) const;
    bool Requested(UIWindowName name) const;  // made, or asked for and on its way
    void PushWindow(WindowParam request);
    void LoadWindow(UIWindowName name, bool async);
    // An asynchronous load builds a window's tree of more than kWindowObjectsAtOnce over frames: each frame
    // kWindowObjectsPerFrame, and more in slices of kWindowObjectsPerStep while the frame's share of the build
    // lasts (so a slow machine takes no more frames than that count allows), then the waking in a frame of
    // its own.
    static constexpr size_t kWindowObjectsAtOnce = 64;
    static constexpr size_t kWindowObjectsPerFrame = 24;
    static constexpr size_t kWindowObjectsPerStep = 8;
    static constexpr std::chrono::microseconds kWindowBuildPerFrame{80};
    void OnLoadedWindow(UIWindowName name, const std::shared_ptr<engine::Asset>& asset, bool async);
    engine::Routine BuildWindow(UIWindowName name, std::shared_ptr<engine::Template> templ);
    engine::Routine PrebuildWindow(UIWindowName name, std::string path, std::function<void()> done);
    // Keeps a prebuilt tree as the parked window `name`, unless a show made that window meanwhile.
    void Park(UIWindowName name, engine::GameObject* made);
    // One frame's share of a build over frames: true once the tree is whole and awake.
    static bool BuildFrame(engine::TemplateBuild& build);
    // Names the made tree's window and keeps it as the live instance; null (the tree destroyed) when the
    // template has no window component.
    BaseWindow* Keep(UIWindowName name, engine::GameObject* made);
    void AdoptWindow(UIWindowName name, engine::GameObject* made);
    engine::Routine DelayCheckWindowState(engine::Handle<BaseWindow> window, UIWindowName name, bool async);
    void OnGetPanel(BaseWindow* window);
    void FailRequest(const std::string& reason);
    void ServeNext();
    bool IsFullScreen(BaseWindow* window);
    WindowList* ListOf(BaseWindow* window);
    void CloseAll(WindowList& list, bool anim, bool destroy);
    void SetBlockMask(bool active);
    void CacheSweep();

    float _cacheCounter = 0;
    engine::Handle<engine::GameObject> _uiRoot, _hideRoot, _normalRoot, _fixRoot, _popRoot, _topRoot, _blockMask;
    WindowParam _currentLoadingParam;
    std::deque<WindowParam> _waitLoadQueue;
    bool _isLoading = false;
    bool _closeOnArrival = false;  // closed while its load was under way
    UIWindowName _toGetWindow = UIWindowName::None;
    std::map<UIWindowName, std::string> _panelPathDict;
    std::map<UIWindowName, engine::Handle<BaseWindow>> _inistiateDict;
    WindowList _hideList;
    WindowList _popWindowStack, _fixWindow, _normalWindow, _topWindow;
    bool pathTableValid_ = true;
};

}  // namespace game
