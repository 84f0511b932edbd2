/*
 * Holds the installed native layer in one slot and carries callbacks from any thread to the bridge
 * object through the main-thread queue.
 */
#include "src/platform/bridge/NativeLayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "src/platform/bridge/DesktopNativeLayer.h"
#include "src/platform/bridge/ServiceSlot.h"

namespace game {

namespace {

ServiceSlot<NativeLayer>& NativeLayerSlot() {
    static ServiceSlot<NativeLayer> slot([] { return std::make_unique<DesktopNativeLayer>(); });
    return slot;
}

}  // namespace

NativeLayer& NativeLayer::Instance() { return NativeLayerSlot().Get(); }

void NativeLayer::SetInstance(std::unique_ptr<NativeLayer> layer) { NativeLayerSlot().Set(std::move(layer)); }

void NativeLayer::SendToBridge(const std::string& callback, const std::string& text) {
    // Both texts are captured by copy, since the caller's strings may be gone when the queue runs.
    engine::MainThreadQueue::Instance().Post([callback, text] {
        // Looked up by name at delivery, so a bridge object created or replaced after the post
        // still receives the callback.
        engine::GameObject* bridge = engine::GameObject::Find(kBridgeObjectName);
        if (!bridge) {
            engine::Log::Warning("Native callback " + callback + " dropped: no active object \"" +
                                 kBridgeObjectName + "\" to receive it");
            return;
        }
        // Zero means that no component took the message.
        if (bridge->SendMessage(callback, text) == 0) {
            engine::Log::Warning("Native callback " + callback + " dropped: nothing on \"" +
                                 kBridgeObjectName + "\" binds it");
        }
    });
}

}  // namespace game
