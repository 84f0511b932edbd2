// Login, the build and announcement requests, the verification code, and the uploads the game only sends.
#include <cctype>

#include "engine/core/Log.h"
#include "server/PlayerState.h"
#include "server/Routes.h"

namespace server {

namespace {

using nlohmann::json;

constexpr size_t kMaxDeviceIdBytes = 128;
constexpr size_t kMaxNameBytes = 64;

std::string RandomHex(std::mt19937& random, int bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < bytes; ++i) {
        const unsigned value = random() & 0xFF;
        text += kHex[value >> 4];
        text += kHex[value & 15];
    }
    return text;
}

// Two or three ASCII letters, upper-cased; empty for anything else.
std::string CountryCode(const std::string& text) {
    if (text.size() < 2 || text.size() > 3) return "";
    std::string code;
    for (unsigned char c : text) {
        if (!std::isalpha(c)) return "";
        code += static_cast<char>(std::toupper(c));
    }
    return code;
}

std::string Clipped(std::string text, size_t bytes) {
    if (text.size() > bytes) text.resize(bytes);
    return text;
}

// A new player from the starting record: balances, equipment, level progress and the welcome mail.
Player NewPlayer(GameCall& call, const std::string& deviceId) {
    const ServerData& data = call.Data();
    const json& start = data.Start();
    Player me;
    me.deviceId = deviceId;
    me.connectionId = RandomHex(call.Random(), 16);
    me.coin = start.at("coin").get<int64_t>();
    me.cash = start.at("cash").get<int64_t>();
    me.sex = start.at("sex").get<std::string>();
    me.userTag = start.at("userTag").get<std::string>();
    me.headId = start.at("headId").get<int>();
    me.frameId = start.at("frameId").get<int>();
    const std::string country = CountryCode(call.OptionalText("country"));
    me.country = country.empty() ? start.at("country").get<std::string>() : country;
    me.createdAt = call.Now();
    PlayerStore& store = call.Store();
    store.Create(me);
    me.name = start.at("namePrefix").get<std::string>() + me.userId;
    const std::string asked = call.OptionalText("user_name");
    me.nickName = asked.empty() ? me.name : Clipped(asked, kMaxNameBytes);

    for (const json& id : start.at("items")) {
        const int levelId = id.get<int>();
        if (!data.Level(levelId))
            throw std::runtime_error("start.json: no equipment level " + std::to_string(levelId));
        store.PutItem(me.id, OwnedItem{levelId / 100, levelId, 0, true});
    }
    std::vector<LevelStars> levels;
    if (!state::ParseLevelText(start.at("progress").get<std::string>(), static_cast<int>(data.Int("/levels")),
                               static_cast<int>(data.Int("/maxStars")), me.newestLevel, levels)) {
        throw std::runtime_error("start.json: \"progress\" is not a level-progress text");
    }
    for (const LevelStars& level : levels) store.SetLevel(me.id, level);
    for (const json& name : start.at("welcomeMail")) {
        const std::string rule = "/mail/" + name.get<std::string>();
        Mail mail;
        mail.sender = data.Text(rule + "/sender");
        mail.title = data.Text(rule + "/title");
        mail.content = data.Text(rule + "/content");
        mail.rewards = data.Rule(rule + "/rewards").dump();
        mail.sentAt = call.Now();
        mail.expiresAt = call.Now() + data.Int(rule + "/expiryDays") * 86400;
        store.AddMail(me.id, mail);
    }
    engine::Log::Info("Game server: new player " + me.userId + " for a new device");
    return me;
}

json LoginData(GameCall& call, bool created) {
    const ServerData& data = call.Data();
    Player& me = call.Me();
    json reply = data.Start().at("login");
    json equipped = json::array();
    json owned = json::array();
    for (const OwnedItem& item : call.Store().Items(me.id)) {
        if (item.equipped) equipped.push_back(std::to_string(item.levelId));
        owned.push_back({{"id", std::to_string(item.levelId)}, {"exp", item.exp}});
    }
    const int64_t freeChanges = data.Start().at("freeCountryChanges").get<int64_t>();
    reply.update(json{
        {"user_id", me.userId},
        {"head_id", me.headId},
        {"frame_id", me.frameId},
        {"sex", me.sex},
        {"name", me.name},
        {"nick_name", me.nickName},
        {"connection_id", me.connectionId},
        {"facebook_id", me.facebookId},
        {"country",
         {{"name", me.country},
          {"count", std::max<int64_t>(0, freeChanges - me.countryChanges)},
          {"cost", data.Int("/countryChangeCash")}}},
        {"coin", me.coin},
        {"cash", me.cash},
        {"item_id", equipped},
        {"own_items", owned},
        {"dayRewardReceive", state::DailyClaimable(call)},
        {"freeSpin", state::FreeSpin(call)},
        {"freeCoin", state::FreeCoinSeconds(call) == 0},
        {"share_reward", data.Int("/shareCash")},
        {"consumption_coin", me.spentCoin},
        {"consumption_cash", me.spentCash},
        {"language", me.language},
        {"pay_user", me.payUser},
        {"unread", state::UnreadMail(call)},
        {"spin_reset_time", state::WheelVideoSeconds(call)},
        {"new_user", created},
        {"current_week", state::IsoWeek(call.Now())},
        {"created_at", std::to_string(me.createdAt)},
        {"user_tag", me.userTag},
    });
    if (call.Options().asymmetric) reply["asymmetric"] = true;
    return reply;
}

// The player a login is for. The device id is the guest login's credential: the same device is the same
// player. This server has no social platform to check a social id with, and every ranking shows the ids it
// knows, so a social id alone proves nothing: it finds the player it is bound to only on that player's own
// device (a reinstall, a login by social account after a guest one), and a social id not bound yet is bound
// to the device's player. A social id bound to a player of another device leaves the login a guest login of
// this device, and stays with its player.
std::optional<Player> LoginPlayer(GameCall& call, const std::string& deviceId, std::string& social) {
    PlayerStore& store = call.Store();
    std::optional<Player> device = store.FindByDevice(deviceId);
    if (social.empty()) return device;
    const std::optional<Player> bound = store.FindByFacebook(social);
    if (bound && bound->deviceId != deviceId) {
        engine::Log::Warning("Game server: a login from another device named the social id of player " +
                             bound->userId + "; it stays his, and the login is the device's own");
        social.clear();
    }
    return device;
}

// A login by device, with or without a social id (see LoginPlayer). Every login hands out a new connection
// id, which the player's later requests must carry.
json Login(GameCall& call) {
    const std::string deviceId = call.Text("device_id");
    if (deviceId.empty()) call.Refuse(result::kBadUpload, "\"device_id\" is empty");
    if (deviceId.size() > kMaxDeviceIdBytes) call.Refuse(result::kBadUpload, "device id too long");
    std::string social = Clipped(call.OptionalText("facebook_id"), kMaxNameBytes);
    std::optional<Player> found = LoginPlayer(call, deviceId, social);
    const bool created = !found;
    if (created)
        call.SetPlayer(NewPlayer(call, deviceId));
    else
        call.LoadPlayer(std::move(*found));
    Player& me = call.Me();
    me.previousConnectionId = created ? std::string() : me.connectionId;
    me.connectionId = RandomHex(call.Random(), 16);
    me.loginAt = call.Now();
    ++me.logins;
    if (!social.empty()) me.facebookId = social;
    call.Store().DropCodesBefore(call.Now() - call.Data().Settings().codeLifetimeSeconds);
    engine::Log::Info("Game server: player " + call.Me().userId + " logged in (login " +
                      std::to_string(call.Me().logins) + ")");
    return LoginData(call, created);
}

json VerificationCode(GameCall& call) {
    const std::string code = RandomHex(call.Random(), 8);
    call.Store().IssueCode(call.Me().id, code, call.Now());
    return {{"code", code}};
}

json Heartbeat(GameCall& call) { return {{"connection_id", call.Me().connectionId}}; }

json VideoCoinTiers(GameCall& call) { return {{"config", call.Data().Rule("/video/tiers")}}; }

// A game without a language yet sends none; the player's language then stays as it was.
json UploadLanguage(GameCall& call) {
    const std::string language = call.OptionalText("language");
    if (!language.empty()) call.Me().language = Clipped(language, kMaxNameBytes);
    return nullptr;
}

}  // namespace

json FixedReply(GameCall& call) {
    const json* data = call.Data().FixedReply(call.Path());
    if (!data) throw std::runtime_error("resources/server/replies.json has no answer for " + call.Path());
    return *data;
}

json KeepUpload(GameCall& call) {
    call.Store().AddJournal(call.HasPlayer() ? std::optional<int64_t>(call.Me().id) : std::nullopt,
                            call.Path(), call.Body().dump(), call.Now());
    return nullptr;
}

std::vector<Route> SessionRoutes() {
    return {
        {"login", Access::Public, &Login},
        {"oppo/login", Access::Public, &Login},
        {"kesta/login", Access::Public, &Login},
        {"version", Access::Public, &FixedReply},
        {"notice/info", Access::Public, &FixedReply},
        {"singleLevel/config", Access::Public, &FixedReply},
        {"screen/config", Access::Public, &FixedReply},
        {"reward/watch_video_config", Access::Public, &VideoCoinTiers},
        {"verificationCode", Access::Player, &VerificationCode},
        {"heartbeat", Access::Player, &Heartbeat},
        {"spread", Access::Player, &FixedReply},
        {"upload/localLanguage", Access::Player, &UploadLanguage},
        {"user/country/edit", Access::Player, &KeepUpload},
        {"logger", Access::Player, &KeepUpload},
        {"feedback", Access::Player, &KeepUpload},
        {"ads/upload", Access::Player, &KeepUpload},
        {"upload/order/info", Access::Player, &KeepUpload},
    };
}

}  // namespace server
