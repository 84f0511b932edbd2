/*
 * Provides the desktop opener and keeps the current opener in one slot, which Instance reads and
 * SetInstance fills.
 */
#include "src/platform/bridge/LinkOpener.h"

#include "engine/core/Log.h"
#include "src/platform/bridge/ServiceSlot.h"

namespace game {

namespace {

class DesktopLinkOpener final : public LinkOpener {
public:
    void Open(const std::string& url) override {
        if (url.empty()) {
            engine::Log::Warning("Link opener: empty address refused");
            return;
        }
        engine::Log::Info("Link opener (desktop, not opened): " + url);
    }
};

ServiceSlot<LinkOpener>& LinkOpenerSlot() {
    // A function-local static is built on first use, so a caller running during static
    // initialisation still finds a constructed slot.
    static ServiceSlot<LinkOpener> slot([] { return std::make_unique<DesktopLinkOpener>(); });
    return slot;
}

}  // namespace

LinkOpener& LinkOpener::Instance() { return LinkOpenerSlot().Get(); }

void LinkOpener::SetInstance(std::unique_ptr<LinkOpener> opener) { LinkOpenerSlot().Set(std::move(opener)); }

}  // namespace game
