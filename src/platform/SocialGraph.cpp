/*
 * Holds the social-network service behind Instance() in a slot whose factory builds the desktop
 * one. That one answers both kinds of request with the same error text, posted to a later frame,
 * so callers run the same path as with a real network.
 */
#include "src/platform/SocialGraph.h"

#include "engine/core/Log.h"
#include "src/platform/LaterFrame.h"
#include "src/platform/ServiceSlot.h"

namespace game {

namespace {

constexpr char kUnavailable[] = "The social network is not available on the desktop";

class DesktopSocialGraph final : public SocialGraph {
public:
    void GraphRequest(const std::string& query, const std::string& method, GraphCallback done) override {
        engine::Log::Debug("Social graph (desktop): " + method + " " + query + " answers an error");
        // The callback is moved into the posted task, which owns it until it runs; an empty
        // callback is not posted.
        if (done) PostLater(alive_, [done = std::move(done)] { done("", kUnavailable); });
    }
    void ShareLink(const std::string& url, const std::string&, const std::string&,
                   ShareCallback done) override {
        engine::Log::Info("Social share (desktop, not shared): " + url);
        // `cancelled` stays false and the error is set, so the caller sees a failure and not a
        // player who closed the dialog.
        if (done) PostLater(alive_, [done = std::move(done)] { done(ShareResult{false, kUnavailable, ""}); });
    }

    bool IsLoggedIn() const override { return false; }  // the desktop has no social login

private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// A local static is built on first use, whatever the order of static initialisation.
ServiceSlot<SocialGraph>& Slot() {
    static ServiceSlot<SocialGraph> slot([] { return std::make_unique<DesktopSocialGraph>(); });
    return slot;
}

}  // namespace

SocialGraph& SocialGraph::Instance() { return Slot().Get(); }

void SocialGraph::SetInstance(std::unique_ptr<SocialGraph> graph) { Slot().Set(std::move(graph)); }

}  // namespace game
