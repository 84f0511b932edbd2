#include "src/net/RequestBody.h"

#include <string>

#include "engine/core/Log.h"
#include "src/data/AppChannel.h"
#include "src/data/GameData.h"
#include "src/data/IPManager.h"
#include "src/data/UserData.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/CrashReporter.h"
#include "src/platform/NativeLayer.h"
#include "src/platform/NativeNames.h"
#include "src/platform/SDKManager.h"
#include "src/shell/GameUtil.h"

namespace game {

namespace {

// Sent while its flag is down; a real value raises the flag, and from then on the field goes out as "null".
void PutOnce(VxForm& form, const char* key, const std::string& value, bool& sent) {
    if (sent) {
        form.AddField(key, "null");
        return;
    }
    form.AddField(key, value);
    if (!GameUtil::IsNullOrEmpty(value)) sent = true;
}

void PutSignal(VxForm& form, const UserData& user) {
    if (HttpNetWork::signalSended) {
        form.AddField("signal_id", "null");
        form.AddField("signal_token", "null");
        return;
    }
    form.AddField("signal_id", user.signalId);
    form.AddField("signal_token", user.signalToken);
    if (!GameUtil::IsNullOrEmpty(user.signalToken)) HttpNetWork::signalSended = true;
}

}  // namespace

void RequestBody::Put(VxForm& form, Facts facts, std::string_view url) {
    const UserData& user = UserData::GetInstance();
    for (Fact fact : facts) {
        switch (fact) {
            case Fact::CheckedUserId:
                if (user.user_id.empty()) {
                    engine::Log::Warning(
                        "PutUserId: the player id is empty; \"user_id\" goes out as null to " +
                        std::string(url));
                    CrashReporter::Instance().ReportNonFatal("PutUserId_ErrorException_Userid_null:" +
                                                             std::string(url));
                }
                form.AddField("user_id", user.user_id);
                break;
            case Fact::UserId:
                form.AddField("user_id", user.user_id);
                break;
            case Fact::UserName:
                form.AddField("user_name", user.facebook_name);
                break;
            case Fact::Version:
                form.AddField("version", GameData::GetInstance().GetVersionName());
                break;
            case Fact::Channel:
                form.AddField("channel", HttpNetWork::kChannel);
                break;
            case Fact::PartnerChannel:
                form.AddField("channel", kPartnerChannel);
                break;
            case Fact::Package:
                form.AddField("package", HttpNetWork::kPackage);
                break;
            case Fact::Branch:
                form.AddField("branch", AppChannelName(GameData::GetInstance().GetChannel()));
                break;
            case Fact::DeviceInfo:
                form.AddField("device_info",
                              NativeLayer::Instance().CallStatic(native::kGetOperatingSystem, {}));
                break;
            case Fact::IpAddress:
                form.AddField("ip_address", IPManager::GetIP());
                break;
            case Fact::Adid:
                form.AddField("adjust_adid", user.Adid);
                break;
            case Fact::Idfa:
                form.AddField("adjust_idfa", user.Idfa);
                break;
            case Fact::GpsAdid:
                form.AddField("adjust_gps_adid", user.GpsAdid);
                break;
            case Fact::AdidOnce:
                PutOnce(form, "adjust_adid", user.Adid, HttpNetWork::adidSended);
                break;
            case Fact::IdfaOnce:
                PutOnce(form, "adjust_idfa", user.Idfa, HttpNetWork::idfaSended);
                break;
            case Fact::GpsAdidOnce:
                PutOnce(form, "adjust_gps_adid", user.GpsAdid, HttpNetWork::gpsadidSended);
                break;
            case Fact::Timezone:
                form.AddField("timezone", SDKManager::GetTimeZoneOffset());
                break;
            case Fact::Signal:
                PutSignal(form, user);
                break;
            case Fact::Sex:
                form.AddField("sex", user.Sex);
                break;
            case Fact::Age:
                form.AddField("age", user.Age);
                break;
            case Fact::Email:
                form.AddField("email", user.Email);
                break;
            case Fact::ConnectionId:
                form.AddField("connection_id", user.connection_id);
                break;
        }
    }
}

}  // namespace game
