#include "src/net/RequestBody.h"

#include <span>
#include <string>

#include "engine/core/Log.h"
#include "src/data/player/IPManager.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/AppChannel.h"
#include "src/data/tables/GameData.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/bridge/CrashReporter.h"
#include "src/platform/bridge/NativeLayer.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/util/GameUtil.h"

namespace game {

namespace {

using Fact = RequestBody::Fact;

// The facts that are one field each: key and value, the value read when the block is written.
struct Plain {
    Fact fact;
    const char* key;
    std::string (*value)(const UserData& user);
};
constexpr Plain kPlain[] = {
    {Fact::UserId, "user_id", [](const UserData& u) { return u.user_id; }},
    {Fact::UserName, "user_name", [](const UserData& u) { return u.facebook_name; }},
    {Fact::Version, "version", [](const UserData&) { return GameData::GetInstance().GetVersionName(); }},
    {Fact::Channel, "channel", [](const UserData&) { return std::string(HttpNetWork::kChannel); }},
    {Fact::PartnerChannel, "channel",
     [](const UserData&) { return std::string(RequestBody::kPartnerChannel); }},
    {Fact::Package, "package", [](const UserData&) { return std::string(HttpNetWork::kPackage); }},
    {Fact::Branch, "branch",
     [](const UserData&) { return AppChannelName(GameData::GetInstance().GetChannel()); }},
    {Fact::DeviceInfo, "device_info",
     [](const UserData&) { return NativeLayer::Instance().CallStatic(native::kGetOperatingSystem, {}); }},
    {Fact::IpAddress, "ip_address", [](const UserData&) { return IPManager::GetIP(); }},
    {Fact::Adid, "adjust_adid", [](const UserData& u) { return u.Adid; }},
    {Fact::Idfa, "adjust_idfa", [](const UserData& u) { return u.Idfa; }},
    {Fact::GpsAdid, "adjust_gps_adid", [](const UserData& u) { return u.GpsAdid; }},
    {Fact::Timezone, "timezone", [](const UserData&) { return SDKManager::GetTimeZoneOffset(); }},
    {Fact::Sex, "sex", [](const UserData& u) { return u.Sex; }},
    {Fact::Age, "age", [](const UserData& u) { return u.Age; }},
    {Fact::Email, "email", [](const UserData& u) { return u.Email; }},
    {Fact::ConnectionId, "connection_id", [](const UserData& u) { return u.connection_id; }},
};

// The attribution ids under the once-per-run rule: sent while the flag is down; a real value raises it, and
// from then on the field goes out as "null".
struct Once {
    Fact fact;
    Fact plain;
    bool* sent;
};
constexpr Once kOnce[] = {
    {Fact::AdidOnce, Fact::Adid, &HttpNetWork::adidSended},
    {Fact::IdfaOnce, Fact::Idfa, &HttpNetWork::idfaSended},
    {Fact::GpsAdidOnce, Fact::GpsAdid, &HttpNetWork::gpsadidSended},
};

template <class Row>
constexpr const Row* Find(std::span<const Row> rows, Fact fact) {
    for (const Row& row : rows)
        if (row.fact == fact) return &row;
    return nullptr;
}

// Every fact but the two written by their own steps has its row.
constexpr bool EveryFactHasARow() {
    for (int f = 0; f <= static_cast<int>(Fact::ConnectionId); ++f) {
        const Fact fact = static_cast<Fact>(f);
        if (fact == Fact::Signal || fact == Fact::CheckedUserId) continue;
        if (!Find<Once>(kOnce, fact) && !Find<Plain>(kPlain, fact)) return false;
    }
    return true;
}
static_assert(EveryFactHasARow());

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
        if (fact == Fact::Signal) {
            PutSignal(form, user);
            continue;
        }
        if (fact == Fact::CheckedUserId) {
            if (user.user_id.empty()) {
                engine::Log::Warning("PutUserId: the player id is empty; \"user_id\" goes out as null to " +
                                     std::string(url));
                CrashReporter::Instance().ReportNonFatal("PutUserId_ErrorException_Userid_null:" +
                                                         std::string(url));
            }
            fact = Fact::UserId;
        }
        const Once* once = Find<Once>(kOnce, fact);
        const Plain* plain = Find<Plain>(kPlain, once ? once->plain : fact);
        if (once && *once->sent) {
            form.AddField(plain->key, "null");
            continue;
        }
        const std::string value = plain->value(user);
        form.AddField(plain->key, value);
        if (once && !GameUtil::IsNullOrEmpty(value)) *once->sent = true;
    }
}

}  // namespace game
