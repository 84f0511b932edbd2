#include "src/platform/SDKManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "src/data/DataCache.h"
#include "src/data/UserData.h"
#include "src/platform/AttributionSink.h"
#include "src/platform/NativeLayer.h"
#include "src/platform/NativeNames.h"
#include "src/platform/PushService.h"

namespace game {

namespace {
engine::Handle<SDKManager> instance;
}

SDKManager* SDKManager::GetInstance() {
    if (SDKManager* live = instance.Get()) return live;
    engine::GameObject* carrier = engine::GameObject::Create(kObjectName);
    carrier->SetPersistent(true);
    instance = carrier->AddComponent<SDKManager>();
    return instance.Get();
}

void SDKManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
    engine::Destroy(GetGameObject());
}

void SDKManager::SetScreen(const std::string& /*screenName*/) {}

std::string SDKManager::GetIp() { return NativeLayer::Instance().CallStatic(native::kGetIp, {}); }

std::string SDKManager::GetTimeZoneOffset() {
    const auto& ip = DataCache::Instance().IPData;
    return ip ? ip->timezone : std::string("null");
}

void SDKManager::GetSignalId() {
    PushService::Instance().RequestIds([](const std::string& playerId, const std::string& pushToken) {
        UserData& user = UserData::GetInstance();
        if (!playerId.empty()) user.signalId = playerId;
        if (!pushToken.empty()) user.signalToken = pushToken;
    });
}

void SDKManager::CloseSignalNotification() {
    if (engine::Application::Platform() == engine::RuntimePlatform::Android) {
        NativeLayer::Instance().CallStatic(native::kCloseNotification, {});
    }
}

void SDKManager::SendAdjustPushToken() {
    engine::World::Instance().Timers().Add(4.0f, [] {
        const std::string id = AttributionSink::Instance().DeviceId();
        engine::Log::Info("AddAdjustPushToken-----" + id);
        AttributionSink::Instance().SetPushToken(id);
    });
}

}  // namespace game
