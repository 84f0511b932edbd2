#include "src/platform/social/SocialGraph.h"

#include "engine/core/Log.h"
#include "src/platform/bridge/LaterFrame.h"
#include "src/platform/bridge/ServiceSlot.h"

namespace game {

namespace {

constexpr char kUnavailable[] = "The social network is not available on the desktop";

class DesktopSocialGraph final : public SocialGraph {
public:
    void Init(std::function<void()> done, HideCallback onHide) override {
        onHide_ = std::move(onHide);
        PostLater(alive_, [this, done = std::move(done)] {
            initialized_ = true;
            if (done) done();
        });
    }
    bool IsInitialized() const override { return initialized_; }
    void ActivateApp() override { engine::Log::Debug("Social login (desktop): app activation not reported"); }
    bool IsLoggedIn() const override { return false; }
    std::string CurrentUserId() const override { return ""; }
    void SetCurrentUserId(const std::string&) override {}
    void LogOut() override {}
    void LogInWithReadPermissions(const std::vector<std::string>&, LoginCallback done) override {
        engine::Log::Info("Social login (desktop): not available, answered as cancelled");
        if (done) PostLater(alive_, [done = std::move(done)] { done(SocialLoginResult{"", true, ""}); });
    }
    void GraphRequest(const std::string& query, const std::string& method, GraphCallback done) override {
        engine::Log::Debug("Social graph (desktop): " + method + " " + query + " answers an error");
        if (done) PostLater(alive_, [done = std::move(done)] { done("", kUnavailable); });
    }
    void ShareLink(const std::string& url, const std::string&, const std::string&,
                   ShareCallback done) override {
        engine::Log::Info("Social share (desktop, not shared): " + url);
        if (done) PostLater(alive_, [done = std::move(done)] { done(ShareResult{false, kUnavailable, ""}); });
    }

private:
    bool initialized_ = false;
    HideCallback onHide_;  // never called: the desktop has no screen of its own to hide the game
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

ServiceSlot<SocialGraph>& SocialGraphSlot() {
    static ServiceSlot<SocialGraph> slot([] { return std::make_unique<DesktopSocialGraph>(); });
    return slot;
}

}  // namespace

SocialGraph& SocialGraph::Instance() { return SocialGraphSlot().Get(); }

void SocialGraph::SetInstance(std::unique_ptr<SocialGraph> graph) { SocialGraphSlot().Set(std::move(graph)); }

}  // namespace game
