#include "src/platform/social/FacebookConnect.h"

#include <string>

#include "engine/core/Log.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/social/SocialGraph.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/util/GameUtil.h"

namespace game::FacebookConnect {

void LogIn() {
    SocialGraph& social = SocialGraph::Instance();
    engine::Log::Info(std::string("FB.IsInitialized------") + (social.IsInitialized() ? "True" : "False"));
    if (!social.IsInitialized()) return;
    if (social.IsLoggedIn()) {
        engine::Log::Info("FFFFFFF-----FB.IsLoggedIn-----" + social.CurrentUserId());
        social.LogOut();
    }
    // Only singletons are touched by the answer, so it needs no guard of the button's owner.
    social.LogInWithReadPermissions({kReadPermission}, [](const SocialLoginResult& result) { OnLoginResult(result); });
}

void OnLoginResult(const SocialLoginResult& result) {
    DataCache& cache = DataCache::Instance();
    cache.loginType = LoginType::LoginCustom;
    if (!GameUtil::IsNullOrEmpty(result.error) || result.cancelled || result.userId.empty()) return;
    cache.loginType = LoginType::LoginFacebook;
    SocialGraph::Instance().SetCurrentUserId(result.userId);
    UserData::GetInstance().facebook_id = result.userId;
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_ReLogin);
    Statistics::Firebase_Event("Social_ConnectEvent");
}

}  // namespace game::FacebookConnect
