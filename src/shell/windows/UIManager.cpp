/*
 * Opens, stacks, caches and closes windows, loading one at a time. Show leads through PushWindow
 * and LoadWindow to a live instance or a fresh build, and both end in OnGetPanel, which attaches
 * the window, enters it and serves the next request. While _isLoading is set, new requests queue
 * up, so whatever ends a request has to clear it and call ServeNext, as OnGetPanel and FailRequest
 * do. Close takes a window off its layer's list and starts its exit; RemoveWindow parks or
 * destroys an instance, and CacheSweep destroys those parked for too long.
 */
#include "src/shell/windows/UIManager.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/shell/windows/UIMaskManager.h"
#include "src/shell/windows/UIWindowJson.h"

namespace game {

namespace {

engine::Handle<UIManager> instance;

bool Contains(const std::vector<engine::Handle<BaseWindow>>& list, const BaseWindow* window) {
    return std::any_of(list.begin(), list.end(), [&](const auto& h) { return h.Get() == window; });
}

// Drops dead handles too, so a call with nullptr purges a list without removing a live window.
void Erase(std::vector<engine::Handle<BaseWindow>>& list, const BaseWindow* window) {
    std::erase_if(list, [&](const auto& h) { return h.Get() == window || !h; });
}

}  // namespace

UIManager* UIManager::Instance() { return instance.Get(); }

void UIManager::Awake() {
    _uiRoot = engine::GameObject::Find("uiroot");
    if (engine::GameObject* root = _uiRoot.Get()) {
        _hideRoot = root->FindChild("hidden");
        _normalRoot = root->FindChild("normal");
        _fixRoot = root->FindChild("fix");
        _popRoot = root->FindChild("pop");
        _topRoot = root->FindChild("top");
        _blockMask = root->FindChild("block");
    } else {
        engine::Log::Error("UI: no \"uiroot\" object in the scene; windows cannot be attached");
    }
    instance = this;
    ParseUIPathJson();
    SetBlockMask(false);
    if (UIMaskManager* mask = UIMaskManager::Instance()) mask->SetMaskActive(false);  // no pop window yet
}

void UIManager::OnDestroy() {
    // Checked so that a manager destroyed after a newer one woke does not unset the newer one.
    if (instance.Get() == this) instance.Reset();
}

engine::GameObject* UIManager::UIRoot() {
    // Looked up again when the root held so far is gone.
    if (!_uiRoot) _uiRoot = engine::GameObject::Find("uiroot");
    return _uiRoot.Get();
}

void UIManager::ParseUIPathJson() {
    auto text = engine::Resources::Load<engine::TextAsset>("UIPath");
    if (!text) {
        engine::Log::Error("UI: the \"UIPath\" table is missing; no window can be opened");
        pathTableValid_ = false;
        return;
    }
    std::vector<std::string> errors;
    UIWindowJson table = UIWindowJson::Parse(text->Text(), errors);
    for (const auto& e : errors) engine::Log::Error("UI: invalid table: " + e);
    // Faulty tables are still used for the rows that were read; the flag just records the errors.
    // If a name comes twice, its last row wins.
    pathTableValid_ = errors.empty();
    for (const auto& row : table.infoList) _panelPathDict[row.windowName] = row.path;
}

// Wider than a pending show: an instance that is parked or still leaving counts too.
bool UIManager::Requested(UIWindowName name) const { return GetWindow(name) || HasWindowInQueue(name); }

bool UIManager::HasWindowInQueue(UIWindowName name) const {
    // The window being loaded is not in the queue, so its name is checked apart.
    if (name == _toGetWindow) return true;
    return std::any_of(_waitLoadQueue.begin(), _waitLoadQueue.end(),
                       [&](const WindowParam& p) { return p.WindowName == name; });
}

// Goes by membership of the layer's list, not by the window's state. A window playing its exit
// therefore no longer counts, since Close takes it off the list first.
bool UIManager::IsWindowInShowing(UIWindowName windowName) const {
    auto it = _inistiateDict.find(windowName);
    if (it == _inistiateDict.end() || !it->second) return false;
    BaseWindow* w = it->second.Get();
    switch (w->WindowLayer()) {
        case UIWindowLayer::Normal: return Contains(_normalWindow, w);
        case UIWindowLayer::Fix: return Contains(_fixWindow, w);
        case UIWindowLayer::Pop: return Contains(_popWindowStack, w);
        case UIWindowLayer::Top: return Contains(_topWindow, w);
        default: return false;
    }
}

BaseWindow* UIManager::GetWindow(UIWindowName name) const {
    auto it = _inistiateDict.find(name);
    return it == _inistiateDict.end() ? nullptr : it->second.Get();
}

bool UIManager::IsParked(UIWindowName name) const {
    BaseWindow* w = GetWindow(name);
    return w && Contains(_hideList, w);
}

void UIManager::Show(UIWindowName windowType, bool asy, SetupCallback cb) {
    if (windowType == UIWindowName::None) {
        engine::Log::Error("UI: PushWindow of None refused");
        return;
    }
    // A duplicate is dropped together with its callback. A window that is still leaving passes
    // this test and is waited for in DelayCheckWindowState.
    if (HasWindowInQueue(windowType) || IsWindowInShowing(windowType)) {
        engine::Log::Info("UI: PushWindow Duplicate Error: " + ToString(windowType));
        return;
    }
    engine::Log::Info("UI: PushWindow : " + ToString(windowType));
    PushWindow(WindowParam{windowType, asy, std::move(cb)});
}

void UIManager::Preload(UIWindowName windowType) {
    auto it = _panelPathDict.find(windowType);
    if (it == _panelPathDict.end()) {
        engine::Log::Error("UI: no UIPath row for " + ToString(windowType) + "; nothing to preload");
        return;
    }
    StartRoutine(ResourcesManager::LoadAsync(it->second, nullptr));
}

void UIManager::Prebuild(UIWindowName windowType, std::function<void()> done) {
    auto it = _panelPathDict.find(windowType);
    if (it == _panelPathDict.end() || Requested(windowType)) {
        if (it == _panelPathDict.end())
            engine::Log::Error("UI: no UIPath row for " + ToString(windowType) + "; nothing to build");
        // Called on these early ways out too, so a caller waiting for it can go on.
        if (done) done();
        return;
    }
    StartRoutine(PrebuildWindow(windowType, it->second, std::move(done)));
}

engine::Routine UIManager::PrebuildWindow(UIWindowName name, std::string path, std::function<void()> done) {
    // Shared: the load may answer after this routine died with its manager.
    auto loaded = std::make_shared<std::shared_ptr<engine::Asset>>();
    // Kept apart from the asset, because a failed load may answer null and would otherwise look
    // like no answer yet.
    auto answered = std::make_shared<bool>(false);
    auto keep = [loaded, answered](const std::shared_ptr<engine::Asset>& asset) {
        *loaded = asset;
        *answered = true;
    };
    co_await ResourcesManager::LoadAsync(path, keep);
    auto ready = [answered] { return *answered; };
    // Waits for the answer itself, in case it comes later than the end of the load routine.
    co_await engine::WaitUntil(ready);
    auto templ = std::dynamic_pointer_cast<engine::Template>(*loaded);
    if (!templ)
        engine::Log::Error("UI: the template of " + ToString(name) + " could not be loaded; nothing is built");
    // Asked again because a show may have come during the load. Park asks once more, after the
    // frames the build takes.
    if (templ && !Requested(name)) {
        // Under the inactive parking root: nothing of it wakes before its show.
        std::unique_ptr<engine::TemplateBuild> build = templ->BeginInstantiate(_hideRoot.Get());
        while (!BuildFrame(*build)) co_await engine::NextFrame{};
        Park(name, build->Root());
    }
    if (done) done();
}

void UIManager::Park(UIWindowName name, engine::GameObject* made) {
    if (!made) return;
    if (Requested(name)) {
        engine::Destroy(made);  // a show made its own meanwhile
        return;
    }
    BaseWindow* window = Keep(name, made);
    if (!window) {
        engine::Log::Error("UI: the template of " + ToString(name) + " has no window component");
        return;
    }
    window->MarkHidden();
    _hideList.emplace_back(window);
}

void UIManager::PushWindow(WindowParam request) {
    // Requests that come during a load wait in order of arrival until ServeNext takes them.
    if (_isLoading) {
        _waitLoadQueue.push_back(std::move(request));
        return;
    }
    _currentLoadingParam = std::move(request);
    _isLoading = true;
    // Cleared for each request, so that a close meant for the one before cannot shut this window.
    _closeOnArrival = false;
    // Raised before the load starts, since a live window can get to OnGetPanel within the next
    // call, and the mask is lowered there.
    SetBlockMask(true);
    LoadWindow(_currentLoadingParam.WindowName, _currentLoadingParam.AsyncLoad);
}

void UIManager::LoadWindow(UIWindowName name, bool async) {
    _toGetWindow = name;
    if (BaseWindow* live = GetWindow(name)) {
        // State None means the instance can enter at once. In any other state, such as during its
        // exit, a routine waits for it to settle or go.
        if (live->CurState() == UIWindowState::None) {
            OnGetPanel(live);
        } else {
            StartRoutine(DelayCheckWindowState(engine::Handle<BaseWindow>(live), name, async));
        }
        return;
    }
    auto row = _panelPathDict.find(name);
    if (row == _panelPathDict.end()) {
        FailRequest("no UIPath row for " + ToString(name));
        return;
    }
    auto loaded = [this, name, async](const std::shared_ptr<engine::Asset>& asset) {
        OnLoadedWindow(name, asset, async);
    };
    if (async) {
        StartRoutine(ResourcesManager::LoadAsync(row->second, loaded));
    } else {
        ResourcesManager::LoadSync(row->second, loaded);
    }
}

// Looks at the old instance every 0.1 s. The request stays open all the while: _isLoading holds
// back the others and the block mask stays up.
engine::Routine UIManager::DelayCheckWindowState(engine::Handle<BaseWindow> window, UIWindowName name,
                                                 bool async) {
    for (;;) {
        BaseWindow* w = window.Get();
        if (!w || w->GetGameObject()->PendingDestroy()) {
            // The instance was destroyed at the end of its exit: make the window afresh.
            _inistiateDict.erase(name);
            // The entry had to go first: an object awaiting destruction can still be found by
            // GetWindow, and LoadWindow would come straight back here.
            LoadWindow(name, async);
            co_return;
        }
        if (w->CurState() == UIWindowState::None) {
            OnGetPanel(w);
            co_return;
        }
        co_await engine::WaitSeconds{0.1f};
    }
}

void UIManager::OnLoadedWindow(UIWindowName name, const std::shared_ptr<engine::Asset>& asset, bool async) {
    auto templ = std::dynamic_pointer_cast<engine::Template>(asset);
    if (!templ) {
        FailRequest("the template of " + ToString(name) + " could not be loaded");
        return;
    }
    // Large templates requested asynchronously are built over several frames; a synchronous
    // request or a small template is made whole in this call.
    if (async && templ->ObjectCount() > kWindowObjectsAtOnce) {
        StartRoutine(BuildWindow(name, std::move(templ)));
        return;
    }
    AdoptWindow(name, templ->Instantiate());
}

engine::Routine UIManager::BuildWindow(UIWindowName name, std::shared_ptr<engine::Template> templ) {
    // Dropped with this routine (the manager gone), the build takes its half-made tree with it.
    std::unique_ptr<engine::TemplateBuild> build = templ->BeginInstantiate();
    while (!BuildFrame(*build)) co_await engine::NextFrame{};
    // The half-made tree can be destroyed between two frames. The request must then be failed, or
    // the queue behind it would stand still.
    if (!build->Root()) {
        FailRequest("the window " + ToString(name) + " was destroyed while it was being built");
        co_return;
    }
    AdoptWindow(name, build->Root());
}

// Does one frame's share of a build and answers true once the window is complete. While objects
// are still being made it answers false; after that, Step's own answer is passed on.
bool UIManager::BuildFrame(engine::TemplateBuild& build) {
    if (build.Whole()) return build.Step(kWindowObjectsPerStep);  // the waking, in a frame of its own
    const auto start = std::chrono::steady_clock::now();
    // This larger step runs whatever the clock says, so each frame gets something done; smaller
    // steps then use up the time that is left.
    build.Step(kWindowObjectsPerFrame);
    while (!build.Whole() && std::chrono::steady_clock::now() - start < kWindowBuildPerFrame)
        build.Step(kWindowObjectsPerStep);
    // False even when the last object has just been made, which leaves the waking to the next
    // frame.
    return false;
}

BaseWindow* UIManager::Keep(UIWindowName name, engine::GameObject* made) {
    // IsFullScreen recognises windows by this name, so the suffix here and the names listed there
    // must agree.
    made->SetName(ToString(name) + "Window");
    BaseWindow* window = made->GetComponent<BaseWindow>();
    if (!window) {
        // Destroyed on the spot: a caller that gets null must not touch `made` again.
        engine::World::Instance().DestroyImmediate(made);
        return nullptr;
    }
    window->SetWindowName(name);
    _inistiateDict[name] = window;
    return window;
}

void UIManager::AdoptWindow(UIWindowName name, engine::GameObject* made) {
    BaseWindow* window = Keep(name, made);
    if (!window) {
        FailRequest("the template of " + ToString(name) + " has no window component");
        return;
    }
    _toGetWindow = UIWindowName::None;
    OnGetPanel(window);
}

void UIManager::FailRequest(const std::string& reason) {
    engine::Log::Error("UI: " + reason + "; the request is dropped");
    // Left set, this name would be refused by Show as a duplicate from now on.
    _toGetWindow = UIWindowName::None;
    // Cleared before ServeNext, or PushWindow would put the next request back in the queue instead
    // of loading it.
    _isLoading = false;
    SetBlockMask(false);
    ServeNext();
}

void UIManager::ServeNext() {
    if (_waitLoadQueue.empty()) return;
    // Taken off the queue first, because PushWindow may finish the whole request and come back
    // into ServeNext before it returns.
    WindowParam next = std::move(_waitLoadQueue.front());
    _waitLoadQueue.pop_front();
    PushWindow(std::move(next));
}

void UIManager::OnGetPanel(BaseWindow* window) {
    // A cached window leaves the parking list as it is shown, or CacheSweep could destroy it on
    // screen.
    Erase(_hideList, window);
    _toGetWindow = UIWindowName::None;
    engine::GameObject* object = window->GetGameObject();
    engine::Log::Warning("window.name-------" + object->Name());

    switch (window->WindowLayer()) {
        case UIWindowLayer::Normal:
            // More than a test: for a full-screen window the call also sets parent and order, so
            // just the others go under the normal root.
            if (!IsFullScreen(window)) object->SetParent(_normalRoot.Get(), false);
            _normalWindow.emplace_back(window);
            break;
        case UIWindowLayer::Fix:
            object->SetParent(_fixRoot.Get(), false);
            _fixWindow.emplace_back(window);
            break;
        case UIWindowLayer::Pop: {
            UIMaskManager* mask = UIMaskManager::Instance();
            if (mask) mask->SetMaskActive(true);
            // Dead entries go first, so that back() is a live window that can be paused.
            Erase(_popWindowStack, nullptr);
            if (!_popWindowStack.empty()) {
                BaseWindow* below = _popWindowStack.back().Get();
                below->Pause();
                // One place above the paused window, so that the mask covers it.
                if (mask) mask->SetMaskSiblingIndex(below->GetGameObject()->SiblingIndex() + 1);
                if (window->HidePrevious()) {
                    // Runs before the new window joins the stack, so it does not hide itself.
                    for (auto it = _popWindowStack.rbegin(); it != _popWindowStack.rend(); ++it) {
                        if (BaseWindow* w = it->Get()) w->Hide();
                    }
                }
            }
            object->SetParent(_popRoot.Get(), false);
            _popWindowStack.emplace_back(window);
            break;
        }
        case UIWindowLayer::Top:
            object->SetParent(_topRoot.Get(), false);
            _topWindow.emplace_back(window);
            break;
        // Joins no list, so IsWindowInShowing answers false for it and Close does not start its
        // exit.
        case UIWindowLayer::Hide:
            break;
    }

    SetBlockMask(false);
    window->Enter();
    // Still set during Enter, so a show requested there is queued; one requested by the callback
    // below loads at once.
    _isLoading = false;
    // Moved out and the field reset before the call, since the callback may start a request that
    // fills the same field.
    SetupCallback callback = std::move(_currentLoadingParam.CallBack);
    _currentLoadingParam = WindowParam{};
    // A request cancelled while loading still enters, then closes without running its callback.
    if (_closeOnArrival) {
        // Its caller already closed it (a reply beat the load): it must not stay up.
        _closeOnArrival = false;
        Close(window->WindowName(), false);
    } else if (callback) {
        callback(window);
    }
    ServeNext();
}

// A match also moves the window directly under the UI root: the background to index 0, the named
// screens to index 1. With any other name nothing is changed and the caller picks the parent.
bool UIManager::IsFullScreen(BaseWindow* window) {
    engine::GameObject* object = window->GetGameObject();
    const std::string& name = object->Name();
    int index = -1;
    if (name == "BgWindow") {
        index = 0;
    } else if (name == "LoginWindow" || name == "LoadingWindow" || name == "ArSelectWindow" ||
               name == "HomeSearchWindow" || name == "MysteryShopWindow") {
        index = 1;
    }
    if (index < 0) return false;
    object->SetParent(UIRoot(), false);
    object->SetSiblingIndex(index);
    return true;
}

UIManager::WindowList* UIManager::ListOf(BaseWindow* window) {
    switch (window->WindowLayer()) {
        case UIWindowLayer::Normal: return &_normalWindow;
        case UIWindowLayer::Fix: return &_fixWindow;
        case UIWindowLayer::Pop: return &_popWindowStack;
        case UIWindowLayer::Top: return &_topWindow;
        default: return nullptr;
    }
}

void UIManager::Close(UIWindowName windowName, bool anim, bool destroy) {
    if (!IsWindowInShowing(windowName)) {
        // A close that overtakes its own show cancels it.
        std::erase_if(_waitLoadQueue, [&](const WindowParam& p) { return p.WindowName == windowName; });
        // Already loading, so there is no queue entry to remove; OnGetPanel reads this mark and
        // closes the window when it arrives.
        if (_isLoading && _currentLoadingParam.WindowName == windowName) _closeOnArrival = true;
        return;
    }
    engine::Log::Info("UI Close : " + ToString(windowName));
    BaseWindow* window = GetWindow(windowName);
    if (!window) return;
    WindowList* list = ListOf(window);
    // The list is not null here, as IsWindowInShowing answers true just for layers that have one.
    // With the window gone from it, back() is the top of those that remain.
    Erase(*list, window);
    if (window->WindowLayer() == UIWindowLayer::Pop) {
        UIMaskManager* mask = UIMaskManager::Instance();
        if (_popWindowStack.empty()) {
            if (mask) mask->SetMaskActive(false);
        } else {
            BaseWindow* below = _popWindowStack.back().Get();
            below->Resume();
            // The window's own index, not one more as on opening, because the mask now belongs
            // behind this window.
            if (mask) mask->SetMaskSiblingIndex(below->GetGameObject()->SiblingIndex());
        }
        if (window->HidePrevious() && !_popWindowStack.empty()) {
            // Show again down to the nearest window that hides its own predecessors.
            for (auto it = _popWindowStack.rbegin(); it != _popWindowStack.rend(); ++it) {
                BaseWindow* w = it->Get();
                w->Show();
                // Tested after Show, so the hiding window itself comes back. With three left and
                // the middle one hiding its predecessors, the upper two are shown and the bottom
                // one stays hidden.
                if (w->HidePrevious()) break;
            }
        }
    }
    // Comes last, so that anything the exit sets off finds the lists and the mask up to date.
    window->Exit(anim, destroy);
}

void UIManager::CloseAll(WindowList& list, bool anim, bool destroy) {
    while (!list.empty()) {
        engine::Handle<BaseWindow> last = list.back();
        // Popped before Exit, so the loop moves on even past a dead handle, and an exit that
        // changes the list does no harm to the loop.
        list.pop_back();
        if (BaseWindow* w = last.Get()) w->Exit(anim, destroy);
    }
}

void UIManager::CloseAllNormalWindow(bool anim, bool destroy) { CloseAll(_normalWindow, anim, destroy); }
void UIManager::CloseAllFixWindow(bool anim, bool destroy) { CloseAll(_fixWindow, anim, destroy); }
void UIManager::CloseAllTopWindow(bool anim, bool destroy) { CloseAll(_topWindow, anim, destroy); }

void UIManager::CloseAllPopWindow(bool anim, bool destroy) {
    // Bypasses Close, so no window further down is resumed or shown on the way; lowering the mask
    // is what remains to be done.
    CloseAll(_popWindowStack, anim, destroy);
    if (UIMaskManager* mask = UIMaskManager::Instance()) mask->SetMaskActive(false);
}

void UIManager::CloseAllWindow(bool anim, bool destroy) {
    CloseAllNormalWindow(anim, destroy);
    CloseAllFixWindow(anim, destroy);
    CloseAllPopWindow(anim, destroy);
    CloseAllTopWindow(anim, destroy);
}

void UIManager::CloseTopPopWindow(bool anim, bool destroy) {
    // Purged first, so that back() can be dereferenced below.
    Erase(_popWindowStack, nullptr);
    if (_popWindowStack.empty()) return;
    Close(_popWindowStack.back()->WindowName(), anim, destroy);
}

void UIManager::RemoveWindow(UIWindowName windowType, bool destroy) {
    BaseWindow* window = GetWindow(windowType);
    if (!window) return;
    if (destroy) {
        // Forgotten before it is destroyed, so that a show coming right after makes a new instance
        // instead of finding this one.
        _inistiateDict.erase(windowType);
        engine::Destroy(window->GetGameObject());
        return;
    }
    window->GetGameObject()->SetParent(_hideRoot.Get(), false);
    // The dictionary entry stays, so the next show finds this instance and needs no load.
    _hideList.emplace_back(window);
}

void UIManager::OnBackPress() {
    engine::Log::Info("UIManager OnBackPress------");
    // The last window of the first list with a live entry gets the key, and the search ends there
    // whatever it does with it. Windows on the fix layer are not asked.
    for (WindowList* list : {&_topWindow, &_popWindowStack, &_normalWindow}) {
        Erase(*list, nullptr);
        if (list->empty()) continue;
        list->back()->BackPress();
        return;
    }
}

void UIManager::Update() {
    // The desktop (Other) stands in for the Android phone: its Escape key is the back key.
    const engine::RuntimePlatform platform = engine::Application::Platform();
    if ((platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::Other) &&
        engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        OnBackPress();
    }
    _cacheCounter += engine::Time::DeltaTime();
    if (_cacheCounter >= 1.0f) {
        // Restarts from 0 and drops the excess, so sweeps are at least a second of frame time
        // apart.
        _cacheCounter = 0;
        CacheSweep();
    }
}

void UIManager::CacheSweep() {
    const double now = engine::Time::RealtimeSinceStartup();
    // Goes from the back, so an erase shifts just the entries already looked at. The unsigned
    // index is tested before it drops: three entries give 2, 1, 0.
    for (size_t i = _hideList.size(); i-- > 0;) {
        BaseWindow* w = _hideList[i].Get();
        if (!w) {
            _hideList.erase(_hideList.begin() + static_cast<long>(i));
            continue;
        }
        const int level = static_cast<int>(w->CacheLevel());
        // Custom takes the window's own time. Other levels pick from the table, clamped to its
        // indices 0 to 4, so a level of 7 would read entry 4.
        const float stay = w->CacheLevel() == CacheImportance::Custom
                               ? w->StayTime()
                               : _cacheTimeArray[static_cast<size_t>(std::clamp(level, 0, 4))];
        if (now - w->HideMoment() >= stay) {
            _hideList.erase(_hideList.begin() + static_cast<long>(i));
            // Removed along with the parking entry, so that the next show loads the window afresh.
            _inistiateDict.erase(w->WindowName());
            engine::Destroy(w->GetGameObject());
        }
    }
}

void UIManager::SetBlockMask(bool active) {
    if (engine::GameObject* block = _blockMask.Get()) block->SetActive(active);
}

}  // namespace game
