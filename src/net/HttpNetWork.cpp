/*
 * Turns the game's named operations into form posts and their replies into callbacks. A
 * game-server method builds a RequestBody from a path and fields, and Post passes it through
 * SendRequest to Send; the Wi-Fi match methods build a VxForm and reach Send through WifiPost,
 * with localIP as the address. Send files the request in pending_ under a fresh id; Complete takes
 * it out again, checks the connection and has Answer read the reply and run the callback. A
 * request no longer in pending_ is not answered, which is how StopAllRequest silences what is
 * still running.
 */
#include "src/net/HttpNetWork.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/Reachability.h"
#include "engine/text/Culture.h"
#include "engine/text/LocalizationTable.h"
#include "engine/text/NumberFormat.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/CurrentMatch.h"
#include "src/data/player/UserData.h"
#include "src/data/records/EmojiEnum.h"
#include "src/data/records/OneRoundShotDataPvP.h"
#include "src/data/replies/LogMask.h"
#include "src/data/replies/NetReplyReader.h"
#include "src/data/tables/AppChannel.h"
#include "src/data/tables/GameData.h"
#include "src/net/RequestBody.h"
#include "src/net/VerifyCodeCache.h"
#include "src/net/VxForm.h"
#include "src/net/WebRequest.h"
#include "src/platform/bridge/CrashReporter.h"
#include "src/platform/bridge/RunningOn.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/scenes/GameSingletons.h"
#include "src/shell/util/GameUtil.h"

namespace game {

namespace {

// The initializer runs for its side effect, registering ResetStatics with the other resets; the
// bool merely gives it something to initialize, hence the maybe_unused.
[[maybe_unused]] const bool kHttpNetWorkResetRegistered = [] {
    GameSingletons::OnReset(&HttpNetWork::ResetStatics);
    return true;
}();

using Fact = RequestBody::Fact;
using Body = RequestBody;

bool Present(const std::string& text) { return !GameUtil::IsNullOrEmpty(text); }

// A secret's tail for the log: receipts, tokens and order ids never appear whole.
std::string LastFour(const std::string& secret) {
    // At four characters or fewer the tail would be the whole secret, so a fixed mask is shown
    // instead. "ABCDEFGH" is logged as "...EFGH", "ABCD" as "****".
    if (secret.size() <= 4) return "****";
    return "..." + secret.substr(secret.size() - 4);
}

// A store receipt that is one JSON object goes in as that object, re-serialized, so its text can add no
// field of its own to the body; any other receipt, one that only begins with "{" included, as text.
void AddReceipt(RequestBody& body, const std::string& rec) {
    if (rec.starts_with('{')) {
        // With exceptions switched off, parse returns a discarded value for malformed text. That
        // value is not an object, so a broken receipt falls through to the plain text field below.
        nlohmann::json receipt = nlohmann::json::parse(rec, nullptr, false);
        if (receipt.is_object()) {
            body.form.AddJson("receipt", receipt);
            return;
        }
    }
    body.Add("receipt", rec);
}

// The engine's name of the running platform, as the server knows it.
const char* PlatformName() {
    switch (engine::Application::Platform()) {
        case engine::RuntimePlatform::Android:
            return "Android";
        case engine::RuntimePlatform::IPhone:
            return "IPhonePlayer";
        // Other has no name of its own here: it leaves the switch and shares the final return. A
        // platform added to the enum would also be reported as "LinuxPlayer" until it gets a case.
        case engine::RuntimePlatform::Other:
            break;
    }
    return "LinuxPlayer";
}

std::string CurrentLanguage() { return engine::LocalizationTable::Instance().CurrentLanguage(); }

std::string Prefix(const char* what, const std::string& url) {
    // The user id is read when the log line is made, not when the request was sent, so after an
    // account change the line shows the account of that moment.
    return std::string(what) + "user_id: " + UserData::GetInstance().user_id + "  interface: " + url;
}

}  // namespace

// Fills the table of server codes and their player-facing texts. The codes are kept as strings,
// and Answer hands the table to NetReplyReader::Read, which needs it to interpret a reply. A new
// server code gets its text by a new entry here.
HttpNetWork::HttpNetWork()
    : errCode{
          {"1", "You already claimed this!"},
          {"2", "Not enough Cash"},
          {"3", "Chest not ready"},
          {"4", "Not enough Coins"},
          {"500", "Verification weitongguo"},
          {"6", "Equipment doesn't exist"},
          {"7", "You can't unlock right now"},
          {"8", "Unable to upgrade equipment"},
          {"9", "Unable to upload data"},
          {"10", "Unable to claim"},
          {"13", "Duplicate order"},
          {"14", "Verification failed"},
          {"16", "Error:Can not claim the chest"},
          {"1001", "room_not_exist"},
          {"1002", "room_full"},
          {"1003", "time out"},
          {"1004", "error round"},
          {"1005", "game over"},
      } {}

void HttpNetWork::OnDestroy() {
    // The client is gone, so nobody is left to answer: release the transfers too.
    for (auto& [id, pending] : pending_) pending.request->Dispose();
    pending_.clear();
}

// Puts the static flags and addresses back to the state of a fresh start. isConnect goes back to
// true, not false: the connection counts as up until DelayTime has seen enough failed pings.
// Instance members such as pending_ are not touched here; OnDestroy deals with those.
void HttpNetWork::ResetStatics() {
    isLogin = false;
    isConnect = true;
    vertificationCode.clear();
    localIP.clear();
    signalSended = false;
    adidSended = false;
    idfaSended = false;
    gpsadidSended = false;
}

// The two parts are joined as they stand. The paths in this class have no leading slash, unlike
// the Wi-Fi routes, so any separator has to come with the address from GetIp.
std::string HttpNetWork::ServerAddress(const std::string& path) { return SDKManager::GetIp() + path; }

void HttpNetWork::PutUserId(VxForm& form, const std::string& url, bool sendId) {
    const Body::Facts block(Body::kIdentity);
    // Without the id, the first fact of the identity block is cut off and the rest is put in
    // unchanged. The block's first entry must therefore stay the one that sendId is meant to
    // control.
    Body::Put(form, sendId ? block : block.subspan(1), url);
}

void HttpNetWork::SendRequest(const std::string& url, VxForm& form, NetCallback callback,
                              int timeoutSeconds) {
    // The final true marks the address as the game server's; Answer passes that mark on to
    // NetReplyReader. Wi-Fi requests go to Send directly with false.
    Send(url, form, std::move(callback), timeoutSeconds, true);
}

int HttpNetWork::PendingTimeout(const std::string& url) const {
    // Searches by full address, not by path, and gives the time-out of the first match the walk
    // meets. The answer 0 means that no request to that address is pending.
    for (const auto& [id, pending] : pending_)
        if (pending.request->Url() == url) return pending.request->Timeout();
    return 0;
}

void HttpNetWork::Send(const std::string& url, VxForm& form, NetCallback callback, int timeoutSeconds,
                        bool gameServer) {
    engine::Log::Info("Time_Send" + url + ":" + std::to_string(engine::Time::RealtimeSinceStartup()));
    // A new request ends the stopped state that StopAllRequest left behind; otherwise Complete
    // would discard its reply.
    stop_ = false;
    std::shared_ptr<WebRequest> request = WebRequest::Post(url, form, true);
    request->SetTimeout(timeoutSeconds);
    // Ids come from a counter and are not taken from the address, so two requests to the same
    // address stay separate entries with their own callbacks.
    const uint64_t id = nextId_++;
    // Filed before the transfer starts, so that Complete can find the entry however early it is
    // called. The entry also shares ownership of the request until then.
    pending_[id] = Pending{request, std::move(callback), gameServer};
    engine::Handle<HttpNetWork> self(this);
    // The completion carries a handle and an id, not the client or the request itself. If the
    // client has been destroyed, nothing happens; if the entry has been forgotten, Complete finds
    // no id and returns.
    request->Send([self, id] {
        if (HttpNetWork* client = self.Get()) client->Complete(id);
    });
}

void HttpNetWork::StopAllRequest() {
    stop_ = true;
    // Forgetting a request is enough: its completion finds nothing to answer. The transfer runs on.
    pending_.clear();
}

void HttpNetWork::Complete(uint64_t id) {
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    // The entry is moved out and erased before anything else runs. The callback may send new
    // requests or call StopAllRequest, both of which change pending_, and an iterator or reference
    // into it could then be invalid. The local copy keeps the request alive until the end of this
    // method.
    Pending pending = std::move(it->second);
    pending_.erase(it);
    WebRequest& request = *pending.request;

    // After login, a device without a network gets the disconnect message in place of an answer,
    // even if a reply came in: the reply is not read and the callback does not run. Before login
    // the reply goes to Answer as usual, so the login code hears of its own failures.
    if (isLogin && !engine::Reachability::IsReachable()) {
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_BreakConnect, true);
    } else if (!stop_) {
        Answer(request, pending.callback, pending.gameServer);
    }
    // This comes last because Answer reads the address, text and error from the request. It runs
    // for unanswered requests as well.
    request.Abort();
    request.Dispose();
}

void HttpNetWork::Answer(WebRequest& request, const NetCallback& callback, bool gameServer) {
    const std::string& url = request.Url();
    NetReply reply;
    reply.transportError = request.IsError();
    reply.status = request.ResponseCode();
    // Text and header are filled in for a clean 200 alone. For other results they stay empty, and
    // the reader has to judge by the transport flag and the status.
    if (!reply.transportError && reply.status == 200) {
        reply.decoded = request.Text();
        reply.header = request.Header();
    }
    // The reader sorts the reply into one kind and prepares the response the callback will get.
    // From here on the kind decides only the disconnect message and the log line; the response is
    // passed on as it was prepared.
    const NetReplyReader::Reading reading = NetReplyReader::Read(reply, errCode, gameServer);

    // Handled before the callback is looked at, so that requests sent with an empty NetCallback
    // can still report a disconnect. The message replaces the callback, which does not run in this
    // case.
    if (reading.kind == NetReplyReader::Kind::BreakConnect) {
        engine::Log::Warning("!!!!!!!!!!!!!!!!!!!!!!!!!!" + url);
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_BreakConnect);
        return;
    }
    // Without a callback only the disconnect above matters.
    if (!callback.HasFunction() || !callback.OwnerAlive()) return;

    // This switch does nothing but log; success and failure alike go on to the callback below,
    // which has to look at the response itself. Bodies and replies pass through LogMask before
    // they are written.
    switch (reading.kind) {
        case NetReplyReader::Kind::TransportFailure:
            engine::Log::Error("HttpNetWork: " + url + ": " + request.Error());
            break;
        case NetReplyReader::Kind::NotJson:
            engine::Log::Error(Prefix("Json_Error: ", url) +
                               "  SendData: " + LogMask::RequestBody(request.Data()) +
                               "  ReceiveData: " + LogMask::Reply(reply.decoded));
            break;
        case NetReplyReader::Kind::Refused:
            engine::Log::Error(
                Prefix("Reseponse_Error: ", url) + "  SendData: " + LogMask::RequestBody(request.Data()) +
                "  ReceiveData: " + LogMask::Reply(reply.decoded) + "  ReseponseCode: " + reading.code);
            break;
        case NetReplyReader::Kind::HttpStatus:
            // Of the plain status failures, 408 alone is logged here; another status such as 503
            // reaches the callback without a log line from this method.
            if (reply.status == 408) engine::Log::Error(Prefix("TimeOut_Error: ", url));
            break;
        case NetReplyReader::Kind::Success:
        case NetReplyReader::Kind::BreakConnect:
            break;
    }
    callback.Invoke(reading.response);
}

// Starts a body for the path with the identity block already in place, so that callers just chain
// their own fields. Requests that need their fields ahead of the block build a Body directly and
// call Identity() last.
RequestBody HttpNetWork::Identity(const char* path) {
    Body body(path);
    body.Identity();
    return body;
}

// Sends a finished body to the game server with the default time-out of SendRequest. A request
// that needs another time-out has to call SendRequest itself.
void HttpNetWork::Post(Body& body, NetCallback callback) {
    SendRequest(ServerAddress(body.path), body.form, std::move(callback));
}

// Lets callers pass a temporary body. Inside the function the named parameter is an lvalue, so
// this calls the overload above and does not call itself.
void HttpNetWork::Post(Body&& body, NetCallback callback) { Post(body, std::move(callback)); }

// ---- Verification code, version, heartbeat.

void HttpNetWork::GetVertificationCode(NetCallback callback) {
    Post(Identity("verificationCode"), std::move(callback));
}
void HttpNetWork::GetVersion(NetCallback callback) {
    Post(Body("version").Put(Body::kBuild), std::move(callback));
}
void HttpNetWork::HeartBeat(NetCallback callback) { Post(Identity("heartbeat"), std::move(callback)); }

// ---- Login and start of play.

void HttpNetWork::GetAnnouncementInfo(NetCallback callback) {
    // Carries the language and the build facts but no identity block, so it does not depend on a
    // known user.
    Post(Body("notice/info").Add("language", CurrentLanguage()).Put(Body::kBuild), std::move(callback));
}

void HttpNetWork::Login(NetCallback callback) {
    const UserData& user = UserData::GetInstance();
    // The channel decides both the path and the extra fields, and the two must stay in step: OPPO
    // uses "oppo/login" with its token and ssoid, KESTA uses "kesta/login" with its user id and
    // token, and any other channel uses "login" with neither pair.
    const AppChannel channel = GameData::GetInstance().GetChannel();
    const std::string deviceId = SDKManager::GetDeviceId();
    // An empty device id is logged and reported but does not stop the login; the field is still
    // sent, with an empty value.
    if (deviceId.empty()) {
        engine::Log::Error("Login: the device id is empty; the login goes out without one");
        CrashReporter::Instance().ReportNonFatal("ErrorException_DeviceId_null");
    }
    Body body(channel == AppChannel::OPPO    ? "oppo/login"
              : channel == AppChannel::KESTA ? "kesta/login"
                                             : "login");
    body.Put(Body::kLogin)
        .Add("facebook_id", user.facebook_id)
        .Add("country", SDKManager::GetCountry())
        .Add("platform", PlatformName());
    if (channel == AppChannel::OPPO) body.Add("oppo_token", user.oppoToken).Add("oppo_ssoid", user.oppoSsoid);
    if (channel == AppChannel::KESTA) body.Add("userId", user.kestaId).Add("token", user.kestaToken);
    // The WeChat login is switched off in this game, so there is never a WeChat picture to send.
    body.Add("head_url", "null").Add("device_id", deviceId);
    Post(body, std::move(callback));
}

void HttpNetWork::RequestSingleConfig(NetCallback callback) {
    Body body("singleLevel/config");
    // Puts in the identity block without its first fact, which is why this request does not start
    // from Identity() like its neighbours.
    PutUserId(body.form, body.path, false);
    Post(body, std::move(callback));
}

void HttpNetWork::UploadLanguage(NetCallback callback) {
    Post(Identity("upload/localLanguage").Add("language", CurrentLanguage()), std::move(callback));
}

void HttpNetWork::UploadCountry() {
    // The IP data may not have arrived yet. Both fields are then sent as empty text, so the
    // request keeps the same set of fields either way.
    const std::optional<IpData>& ip = DataCache::Instance().IPData;
    Post(Body("user/country/edit")
             .Put(Fact::UserId)
             .Add("country", ip ? ip->country : std::string())
             .Add("ip", ip ? ip->ip : std::string())
             .Put(Fact::ConnectionId),
         NetCallback());
}

void HttpNetWork::CommonLog(const std::string& key, const std::string& data) {
    // Key and data travel as one value in a single "log" field: key "level" with data "12" becomes
    // "level&12". A key that contains "&" itself could not be split off again with certainty.
    const std::string joined = key + "&" + data;
    engine::Log::Info("CommonLog =====" + joined);
    Post(Identity("logger").Add("log", joined), NetCallback());
}

void HttpNetWork::FeedBack(const std::string& name, const std::string& email, const std::string& content,
                           NetCallback callback) {
    Post(Identity("feedback").Add("name", name).Add("email", email).Add("content", content),
         std::move(callback));
}

// ---- Profile and equipment: the identity block, then at most two fields.

void HttpNetWork::GetCareerInfo(NetCallback callback) { Post(Identity("career/info"), std::move(callback)); }
void HttpNetWork::ResetCareerInfo(NetCallback callback) {
    Post(Identity("career/reset"), std::move(callback));
}
void HttpNetWork::GetRankCareerInfo(const std::string& id, NetCallback callback) {
    Post(Identity("career/playerInfo").Add("player_id", id), std::move(callback));
}
void HttpNetWork::CountryReplace(const std::string& country, NetCallback callback) {
    Post(Identity("country/replace").Add("country", country), std::move(callback));
}
void HttpNetWork::UploadHead(int32_t headId, NetCallback callback) {
    Post(Identity("head/image/upload").Add("head_id", headId), std::move(callback));
}
void HttpNetWork::UploadHeadFrame(int32_t frameId, NetCallback callback) {
    Post(Identity("user/frame/edit").Add("frame_id", frameId), std::move(callback));
}
void HttpNetWork::UploadSex(const std::string& sex, NetCallback callback) {
    Post(Identity("user/sexEdit").Add("sex", sex), std::move(callback));
}
void HttpNetWork::UnlockEquip(int32_t id, NetCallback callback) {
    Post(Identity("item/unLock").Add("item_id", id), std::move(callback));
}
void HttpNetWork::ChangeEquip(int32_t id, NetCallback callback) {
    Post(Identity("item/replace").Add("item_id", id), std::move(callback));
}
void HttpNetWork::UpgradeEquip(int32_t id, NetCallback callback) {
    Post(Identity("item/levelUp").Add("item_id", id), std::move(callback));
}
void HttpNetWork::BuyEquipCash(int32_t item_id, NetCallback callback) {
    Post(Identity("purchase/equip_by_cash").Add("item_id", item_id), std::move(callback));
}
void HttpNetWork::DecreaseCurrency(int32_t id, int32_t count, NetCallback callback) {
    // The caller's id goes out under the field name "type", and the count is sent as given,
    // without a check against the player's balance.
    Post(Identity("cash/decrement").Add("type", id).Add("count", count), std::move(callback));
}

// ---- Purchases.

void HttpNetWork::BuyCash(const std::string& rec, const std::string& itemId, const std::string& purchase_id,
                          const PurchaseNetData& purchase, NetCallback callback) {
    // The build's channel picks the purchase request, since the stores prove a payment
    // differently. The receipt and purchase_id are used for the two app stores alone; OPPO and
    // KESTA identify a payment by the order in PurchaseNetData. BuyCashMurrel is not chosen here
    // and has to be called directly.
    switch (GameData::GetInstance().GetChannel()) {
        case AppChannel::OPPO:
            BuyCashOppo(itemId, purchase, std::move(callback));
            return;
        case AppChannel::KESTA:
            BuyCashKesta(itemId, purchase, std::move(callback));
            return;
        case AppChannel::AppStore:
        case AppChannel::GooglePlay:
            BuyCashNormal(rec, itemId, purchase_id, purchase, std::move(callback));
            return;
    }
    // A channel without a case ends up here. No request exists then, so the callback is not run,
    // and a caller must not wait for it on such a build.
    engine::Log::Error("BuyCash: the build's channel " +
                       AppChannelName(GameData::GetInstance().GetChannel()) +
                       " has no purchase request; nothing sent");
}

void HttpNetWork::BuyCashNormal(const std::string& rec, const std::string& itemId,
                                const std::string& purchase_id, const PurchaseNetData& purchase,
                                NetCallback callback) {
    // This flag chooses the log label and nothing else; which fields are sent depends on OnIOS()
    // further down.
    const bool android = engine::Application::Platform() == engine::RuntimePlatform::Android;
    engine::Log::Info("user_id:" + UserData::GetInstance().user_id);
    engine::Log::Info(android ? "channel:Android" : "channel:IOS");
    engine::Log::Info("receipt:" + LastFour(rec));
    engine::Log::Info("identifier:" + purchase.curPayIdentifier);
    Body body = Identity("purchase/cash");
    // The two ids are optional: an empty one is left out of the body altogether, so the server
    // sees a missing field and not a blank one.
    if (Present(itemId)) body.Add("item_id", itemId);
    if (Present(purchase_id)) body.Add("purchase_id", purchase_id);
    if (OnIOS()) {
        std::string receipt = rec;
        // The receipt is sent with "(" in place of "+", so "ab+c" goes out as "ab(c". The change
        // is made on a copy, and on iOS alone; the other branch passes the receipt on without it.
        std::replace(receipt.begin(), receipt.end(), '+', '(');
        body.Add("transaction_id", purchase.curPayOder)
            .Add("identifier", purchase.curPayIdentifier)
            .Add("receipt", receipt)
            .Add("sand_box", "false");
    } else {
        body.Add("identifier", purchase.curPayIdentifier);
        // Goes through AddReceipt, so a receipt that is a JSON object is added as an object and
        // any other as text.
        AddReceipt(body, rec);
    }
    Post(body, std::move(callback));
}

void HttpNetWork::BuyCashOppo(const std::string& itemId, const PurchaseNetData& purchase,
                              NetCallback callback) {
    Body body = Identity("purchase/oppo/verification");
    // No receipt is sent on this channel: the store's order number, under the name "partnerOrder",
    // is what the server has to verify.
    body.Add("partnerOrder", purchase.curPayOder);
    if (Present(itemId)) body.Add("item_id", itemId);
    Post(body, std::move(callback));
}

void HttpNetWork::BuyCashKesta(const std::string& itemId, const PurchaseNetData& purchase,
                               NetCallback callback) {
    engine::Log::Info("identifier:" + purchase.curPayIdentifier);
    // The order id is what claims the purchase, so the log gets its tail alone, while the
    // identifier above is logged whole.
    engine::Log::Info("orderid:" + LastFour(purchase.curPayOder));
    Body body = Identity("kesta/purchase");
    if (Present(itemId)) body.Add("item_id", itemId);
    body.Add("identifier", purchase.curPayIdentifier).Add("order_id", purchase.curPayOder);
    Post(body, std::move(callback));
}

// Posts to the same path as BuyCashNormal but starts with the partner block in place of the
// identity block, and adds the receipt as plain text whatever its form. A change to the fields of
// "purchase/cash" has to take in both methods.
void HttpNetWork::BuyCashMurrel(const std::string& rec, const std::string& itemId,
                                const std::string& purchase_id, const PurchaseNetData& purchase,
                                NetCallback callback) {
    engine::Log::Info("receipt:" + LastFour(rec));
    engine::Log::Info("identifier:" + purchase.curPayIdentifier);
    Body body("purchase/cash");
    body.Put(Body::kPartner);
    if (Present(itemId)) body.Add("item_id", itemId);
    if (Present(purchase_id)) body.Add("purchase_id", purchase_id);
    body.Add("identifier", purchase.curPayIdentifier).Add("receipt", rec);
    Post(body, std::move(callback));
}

void HttpNetWork::BuyCoin(int32_t id, NetCallback callback) {
    Post(Identity("purchase/coin").Add("purchase_id", id), std::move(callback));
}
void HttpNetWork::GetMurrelToken(NetCallback callback) {
    Post(Identity("tovask/token"), std::move(callback));
}
void HttpNetWork::GetSpecialInfo(NetCallback callback) {
    Post(Identity("purchase/activity/info"), std::move(callback));
}
void HttpNetWork::GetShopCardInfo(NetCallback callback) {
    Post(Identity("purchase/card/info"), std::move(callback));
}
void HttpNetWork::GetCashShopInfo(NetCallback callback) {
    Post(Identity("purchase/information").Add("restore", "true"), std::move(callback));
}
void HttpNetWork::BuyShopCard(int32_t id, NetCallback callback) {
    Post(Identity("purchase/card/purchase").Add("id", id), std::move(callback));
}

void HttpNetWork::UploadPay(int32_t typ, const std::string& data, NetCallback callback) {
    // Uses the short block, not the full identity block, and places content before type.
    Post(Body("upload/order/info").Put(Body::kShort).Add("content", data).Add("type", typ),
         std::move(callback));
}

// ---- Box slots, festival boxes, wheels.

void HttpNetWork::GetBoxInfo(NetCallback callback) { Post(Identity("chest/info"), std::move(callback)); }
void HttpNetWork::GetHalloweenBoxInfo(NetCallback callback) {
    Post(Identity("halloween/chest/info"), std::move(callback));
}
void HttpNetWork::GetSpinInfo(NetCallback callback) { Post(Identity("spin/info"), std::move(callback)); }
void HttpNetWork::UploadSpecialPop(NetCallback callback) {
    Post(Identity("special/chest"), std::move(callback));
}
void HttpNetWork::OpenFreeMasterBox(int32_t typ, NetCallback callback) {
    Post(Identity("chest/receive").Add("type", typ), std::move(callback));
}
void HttpNetWork::OpenMatchBox(int32_t position, NetCallback callback) {
    Post(Identity("chest/unlock/reward").Add("position_id", position), std::move(callback));
}
void HttpNetWork::UnlockBox(int32_t position, NetCallback callback) {
    Post(Identity("chest/coolDown").Add("position", position), std::move(callback));
}
void HttpNetWork::VideoCoolDown(const std::string& pos, const std::string& code, NetCallback callback) {
    Post(Identity("chest/coolDown/video").Add("code", code).Add("position", pos), std::move(callback));
}

void HttpNetWork::QuikOpenBox(int32_t position, int32_t cash, const std::string& code, NetCallback callback) {
    // The server accepts a slot's code once; a retry before the slot window confirmed the opening must
    // resend the first one, or the opening would be charged twice.
    std::string& entry = GameData::GetInstance().boxCodeDic[position];
    // The first code given for a position is kept and later ones are ignored: after a call with
    // "A", a retry with "B" still sends "A". Indexing creates an empty entry for a new position,
    // which is why emptiness is the test. The entry has to be cleared elsewhere before the slot
    // can use a new code.
    if (entry.empty()) entry = code;
    Post(Identity("chest/unlock/atOnce").Add("position", position).Add("cash", cash).Add("code", entry),
         std::move(callback));
}

// Opens by chest id where QuikOpenBox opens by slot position, and remembers nothing: the code is
// sent as given. A caller that repeats an opening has to pass the same code again itself.
void HttpNetWork::QuickOpenBox(int32_t chest_id, int32_t cash, const std::string& code,
                               NetCallback callback) {
    Post(Identity("box/unlock/atOnce").Add("cash", cash).Add("chest_id", chest_id).Add("code", code),
         std::move(callback));
}

void HttpNetWork::BuyFiveBox(int32_t id, NetCallback callback) {
    Post(Identity("chest/batch/box").Add("id", id), std::move(callback));
}
void HttpNetWork::BuyHalloweenBox(int32_t id, NetCallback callback) {
    Post(Identity("halloween/chest/purchase").Add("id", id), std::move(callback));
}

void HttpNetWork::SpinResult(int32_t typr, int32_t resource_id, const std::string& code,
                             NetCallback callback) {
    Post(Identity("spin").Add("type", typr).Add("resource_id", resource_id).Add("code", code),
         std::move(callback));
}

// ---- Mystery shop: three of these put their own field before the identity block.

void HttpNetWork::RequestMysteryInfo(NetCallback callback) {
    Post(Identity("arcane/shop"), std::move(callback));
}
void HttpNetWork::RequestRefreshMysteryCard(NetCallback callback) {
    Post(Identity("arcane/refreshCard"), std::move(callback));
}

void HttpNetWork::RequestOpenMysteryBox(int32_t id, int32_t type, NetCallback callback) {
    engine::Log::Info("RequestOpenMysteryBox type---" + std::to_string(type));
    Post(Body("arcane/buyBox").Add("box_id", id).Add("buy_way", type).Identity(), std::move(callback));
}

void HttpNetWork::RequestBuyMysteryCard(int32_t id, NetCallback callback) {
    Post(Body("arcane/buyCard").Add("index", id).Identity(), std::move(callback));
}
void HttpNetWork::RequestGetMysteryReward(int32_t id, NetCallback callback) {
    Post(Body("arcane/receiveBonus").Add("bonus_id", id).Identity(), std::move(callback));
}

// ---- Gifts, daily rewards, other rewards.

void HttpNetWork::GetDailyInfo(NetCallback callback) {
    Post(Identity("reward/day/info"), std::move(callback));
}
void HttpNetWork::GetFreecoinInfo(NetCallback callback) {
    // BalanceCheck::Ask sends this request as well, to learn the balances after a lost reply, so
    // it has to stay one that merely reads.
    Post(Identity("reward/freeCoin/info"), std::move(callback));
}
void HttpNetWork::GetRandomGiftInfo(NetCallback callback) {
    Post(Identity("chest/dayActive/info"), std::move(callback));
}
void HttpNetWork::GetInboxInfo(NetCallback callback) {
    Post(Identity("reward/inbox/info"), std::move(callback));
}
void HttpNetWork::GetDailyReward(int32_t typ, NetCallback callback) {
    Post(Identity("reward/day/receive").Add("type", typ), std::move(callback));
}

void HttpNetWork::GetFreecoin(int32_t t, int32_t coin, const std::string& code, NetCallback callback) {
    Body body = Identity("reward/freeCoin");
    body.Add("type", t).Add("code", code);
    // The field is left out for zero and negative amounts: 50 adds "video_coin", 0 does not. A
    // call without a video reward therefore looks to the server as if the field did not exist.
    if (coin >= 1) body.Add("video_coin", coin);
    Post(body, std::move(callback));
}

void HttpNetWork::GetStarInfo(int32_t t, NetCallback callback) {
    Post(Identity("star/info").Add("type", t), std::move(callback));
}
void HttpNetWork::GetStarReward(int32_t t, int32_t level, NetCallback callback) {
    Post(Identity("star/receive").Add("type", t).Add("level", level), std::move(callback));
}

void HttpNetWork::OpenRandomGift(int32_t typ, int32_t cash, int32_t item_id, const std::string& code,
                                 NetCallback callback) {
    Body body = Identity("reward/random/receive");
    // The fields are added in a different order from the parameters, and cash goes out as
    // "cost_cash"; the two int32_t values are easy to swap without a compiler error.
    body.Add("code", code).Add("type", typ).Add("item_id", item_id).Add("cost_cash", cash);
    Post(body, std::move(callback));
}

void HttpNetWork::OpenVideoBox(int32_t itemid, NetCallback callback) {
    Post(Identity("reward/videoBox/receive").Add("item_id", itemid), std::move(callback));
}
void HttpNetWork::PvpOverVideo(const std::string& code, int32_t coin, NetCallback callback) {
    // Shares its path with SingleVideo; the "video_coin" field is the sole difference between the
    // two bodies. Here the amount is added even when it is zero, unlike in GetFreecoin.
    Post(Identity("reward/match/freeCoin").Add("code", code).Add("video_coin", coin), std::move(callback));
}
void HttpNetWork::SingleVideo(const std::string& code, NetCallback callback) {
    Post(Identity("reward/match/freeCoin").Add("code", code), std::move(callback));
}
void HttpNetWork::ShareReward(const std::string& code, NetCallback callback) {
    Post(Identity("reward/deeplink").Add("code", code), std::move(callback));
}

void HttpNetWork::GetLuckyRewardInfo(int32_t typ, int32_t match_id, NetCallback callback) {
    Post(Identity("reward/get_luck_reward_info").Add("type", typ).Add("match_id", match_id),
         std::move(callback));
}

void HttpNetWork::GetLuckyReward(const std::string& code, int32_t typ, int32_t match_id,
                                 NetCallback callback) {
    Post(Identity("reward/receive_luck_reward").Add("code", code).Add("type", typ).Add("match_id", match_id),
         std::move(callback));
}

void HttpNetWork::RequestReturnReward(const std::string& code, NetCallback callback) {
    // The reward key is not a parameter: it is read from the static SDKManager::oneSignalinfo at
    // the moment of the call, so that value has to be set before this request is made.
    Post(Identity("onesignal/getreward").Add("code", code).Add("reward_key", SDKManager::oneSignalinfo),
         std::move(callback));
}

void HttpNetWork::RequestCDKeyReward(const std::string& code, const std::string& answer,
                                     NetCallback callback) {
    Post(Identity("kesta/cdk/reward").Add("code", code).Add("cdk_answer", answer), std::move(callback));
}
void HttpNetWork::RequestRateReward(const std::string& code, NetCallback callback) {
    Post(Identity("kesta/star/reward").Add("code", code), std::move(callback));
}
void HttpNetWork::GetInboxReward(int32_t id, NetCallback callback) {
    Post(Identity("reward/inbox/receive").Add("id", id), std::move(callback));
}

// ---- Mail.

void HttpNetWork::GetEmailListInfo(NetCallback callback) {
    // The language goes in ahead of the identity block, so this body starts from Body and not from
    // Identity(path).
    Post(Body("email/info").Add("language", CurrentLanguage()).Identity(), std::move(callback));
}
void HttpNetWork::ReadEmail(const std::string& list, NetCallback callback) {
    Post(Identity("email/read").Add("read_list", list), std::move(callback));
}
void HttpNetWork::DeleteEmail(const std::string& list, NetCallback callback) {
    Post(Identity("email/delete").Add("delete_list", list), std::move(callback));
}
void HttpNetWork::GetEmailReward(const std::string& list, NetCallback callback) {
    Post(Identity("email/receive").Add("receive_list", list), std::move(callback));
}

// ---- Career levels.

void HttpNetWork::GetLevelInfo(int32_t t, NetCallback callback) {
    Post(Identity("checkpoint/info").Add("type", t), std::move(callback));
}
void HttpNetWork::UploadLevelInfo(int32_t t, const std::string& data, NetCallback callback) {
    Post(Identity("checkpoint/upload").Add("type", t).Add("data", data), std::move(callback));
}

void HttpNetWork::SendSingleFinishRes(const SingleFinishNetData& level) {
    // Without a login the result is dropped, not queued: no later call here sends it again.
    if (!isLogin) return;
    Body body = Identity("checkpoint/finished");
    body.Add("passedStar", level.passedStar).Add("passedLevel", level.passedLevel);
    body.form.AddIntList("mission", level.mission);
    // The body is logged through LogMask, since it holds the identity block along with the level
    // result. The log comes before Post, so it shows the body even if the transfer fails.
    engine::Log::Info("SendSingleFinishRes------" + LogMask::RequestBody(body.form.ReadyToSend()));
    Post(body, NetCallback());
}

void HttpNetWork::UploadFail(NetCallback callback) {
    Post(Identity("checkpoint/upload/fail"), std::move(callback));
}

// ---- Matches, challenges, the Wi-Fi result.

void HttpNetWork::EntryInfo(NetCallback callback) { Post(Identity("match/info"), std::move(callback)); }
void HttpNetWork::RequestAsymmetricMatchInfo(NetCallback callback) {
    Post(Identity("asymmetric/info"), std::move(callback));
}
void HttpNetWork::RequestAsymmetricBoxInfo(NetCallback callback) {
    Post(Identity("asymmetric/chest_config"), std::move(callback));
}
void HttpNetWork::GetMatchResult(int32_t field, bool isfree, NetCallback callback) {
    Post(Identity("battle/match").Add("field", field).Add("is_free", isfree), std::move(callback));
}

void HttpNetWork::UploadPvpOneRoundResult(const nlohmann::json& s, NetCallback callback) {
    Body body = Identity("battle/upload");
    // Added as JSON and not as a string, so the round stays a structure inside the body. A plain
    // nlohmann::json sorts its keys, whereas the ordered_json taken by UploadPvpResult keeps them
    // in insertion order.
    body.form.AddJson("data", s);
    Post(body, std::move(callback));
}

void HttpNetWork::UploadPvpResult(const std::string& code, int32_t match_id, bool win, int32_t round,
                                  const nlohmann::ordered_json& record, bool isPvpGame, NetCallback callback) {
    // Both conditions are needed for the asymmetric path. With isPvpGame false, the result goes to
    // "battle/result/upload" even while the user's asymmetric flag is still set.
    Body body = Identity(isPvpGame && UserData::GetInstance().asymmetric ? "asymmetric/settle"
                                                                         : "battle/result/upload");
    body.Add("round", round)
        .Add("match_id", match_id)
        .Add("result", win ? "true" : "false")
        .Add("code", code);
    body.form.AddJson("record", record);
    Post(body, std::move(callback));
}

void HttpNetWork::GetAsymmetricMatchResult(int32_t field, NetCallback callback) {
    Post(Identity("asymmetric/match").Add("field", field), std::move(callback));
}
void HttpNetWork::RequestChallengeCareer(NetCallback callback) {
    Post(Body("challenge/career").Put(Body::kChallengeCareer), std::move(callback));
}
void HttpNetWork::RequestChallengeResult(const std::string& code, NetCallback callback) {
    Post(Body("challenge/info").Put(Body::kShort).Add("challenge_id", code), std::move(callback));
}
void HttpNetWork::UploadShareData(const nlohmann::ordered_json& data, NetCallback callback) {
    Body body("upload/challenge/info");
    // The JSON goes directly to the form, because the chained Add of RequestBody is for plain
    // fields. The caller's ordered_json keeps its keys in the order they were inserted.
    body.Put(Body::kShort).form.AddJson("data", data);
    Post(body, std::move(callback));
}

void HttpNetWork::UploadChallengeResult(const std::string& challengeId, const nlohmann::ordered_json& data,
                                        NetCallback callback) {
    Body body("upload/challenge/result");
    body.Put(Body::kShort).Add("challenge_id", challengeId).form.AddJson("data", data);
    Post(body, std::move(callback));
}

void HttpNetWork::UploadWifiPvpResult(const std::string& winner, const std::string& loser, int64_t bet,
                                      NetCallback callback) {
    VerifyCodeCache* cache = VerifyCodeCache::GetInstance();
    // Without a VerifyCodeCache the code is empty text, and the result is still uploaded. The code
    // comes from the cache and not from the caller, unlike in the other reward and result
    // requests.
    const std::string code = cache ? cache->CodeForUpload() : std::string();
    Body body("upload/wifpvp/coin");
    body.Put(Body::kShort).Add("winner_id", winner).Add("lose_id", loser).Add("bet", bet).Add("code", code);
    Post(body, std::move(callback));
}

// ---- The Wi-Fi match.

namespace {

// Gives 0 when no duel entry is chosen, so the room requests can be built without one.
int32_t CurrentEntryId() { return CurrentMatch::duelEntry ? CurrentMatch::duelEntry->id : 0; }
int32_t MyIndex() { return CurrentMatch::myIndex; }

// The player's fields of the room requests, "user_id" to "head".
VxForm WifiPlayerForm(const std::string& deviceId) {
    // The device id is a parameter because CreateRoom gets one from its caller, while the other
    // users read it from SDKManager. The index is left to the caller as well: creating and joining
    // use fixed ones, the room panel uses the current one.
    const UserData& user = UserData::GetInstance();
    VxForm form;
    form.AddField("user_id", user.user_id);
    form.AddField("user_name", user.user_name);
    form.AddField("facebook_id", user.facebook_id);
    form.AddField("device_id", deviceId);
    form.AddField("bow", static_cast<int32_t>(user.GetEquipBow()));
    form.AddField("arrow", static_cast<int32_t>(user.GetEquipArrow()));
    form.AddField("sight", static_cast<int32_t>(user.GetEquipSight()));
    form.AddField("head", static_cast<int32_t>(user.selectHead));
    return form;
}

// The field bodies of heartbeat and game-ready.
VxForm WifiIdentity() {
    // A smaller set than WifiPlayerForm: ids and index, without name, equipment or head. These
    // requests repeat during a match, when the room has had the rest from create or join.
    const UserData& user = UserData::GetInstance();
    VxForm form;
    form.AddField("user_id", user.user_id);
    form.AddField("facebook_id", user.facebook_id);
    form.AddField("device_id", SDKManager::GetDeviceId());
    form.AddField("player_index", MyIndex());
    return form;
}

// The room panel's bodies: the player and his index.
VxForm RoomForm() {
    // Sends the full player fields again with the current index, so the index has to be settled by
    // creating or joining a room before this form is of use.
    VxForm form = WifiPlayerForm(SDKManager::GetDeviceId());
    form.AddField("player_index", MyIndex());
    return form;
}

VxForm IndexOnly() {
    VxForm form;
    form.AddField("player_index", MyIndex());
    return form;
}

VxForm ShotForm(const OneRoundShotDataPvP& shot) {
    VxForm form;
    // The JSON text of the shot is set as the form's data and no fields are added, so these two
    // routes take a different kind of body from the rest of the Wi-Fi requests.
    form.SetData(shot.ToJson().dump());
    return form;
}

}  // namespace

void HttpNetWork::WifiPost(const char* route, VxForm form, int timeoutSeconds, NetCallback callback) {
    // The route starts with a slash, so localIP has to hold everything before it, without a slash
    // at the end. It must be set before any Wi-Fi request, and ResetStatics empties it. The false
    // keeps the game-server mark off the reply.
    Send(localIP + route, form, std::move(callback), timeoutSeconds, false);
}

void HttpNetWork::CreateRoom(const std::string& deviceId, int64_t bet, NetCallback callback) {
    VxForm form = WifiPlayerForm(deviceId);
    form.AddField("name", "Player1");
    // The host is player 1 and the joiner is player 2 by fixed text, not by MyIndex(), because
    // this request is what starts the match. The bet is sent here and not by JoinRoom.
    form.AddField("player_index", "1");
    form.AddField("total_coin", UserData::GetInstance().GetCoin());
    form.AddField("bet", bet);
    form.AddField("entry_id", CurrentEntryId());
    WifiPost("/room/create", std::move(form), kWifiRoomTimeoutSeconds, std::move(callback));
}

void HttpNetWork::JoinRoom(NetCallback callback) {
    VxForm form = WifiPlayerForm(SDKManager::GetDeviceId());
    form.AddField("name", "Player2");
    form.AddField("player_index", "2");
    form.AddField("total_coin", UserData::GetInstance().GetCoin());
    form.AddField("entry_id", CurrentEntryId());
    // Joining uses the step time-out, whereas creating a room and asking for its info use the room
    // time-out.
    WifiPost("/room/join", std::move(form), kWifiStepTimeoutSeconds, std::move(callback));
}

void HttpNetWork::GetRoomInfo(NetCallback callback) {
    WifiPost("/room/info", RoomForm(), kWifiRoomTimeoutSeconds, std::move(callback));
}
void HttpNetWork::QuitRoom(NetCallback callback) {
    // The index alone tells the host who is leaving; no user id is sent.
    WifiPost("/room/quit", IndexOnly(), kWifiStepTimeoutSeconds, std::move(callback));
}
void HttpNetWork::ReadyRoom(NetCallback callback) {
    WifiPost("/room/ready", RoomForm(), kWifiStepTimeoutSeconds, std::move(callback));
}
void HttpNetWork::PvpHeartBeat(NetCallback callback) {
    WifiPost("/room/heartbeat", WifiIdentity(), kWifiStepTimeoutSeconds, std::move(callback));
}
void HttpNetWork::PvpGameReady(NetCallback callback) {
    WifiPost("/game/ready", WifiIdentity(), kWifiGameTimeoutSeconds, std::move(callback));
}
void HttpNetWork::UploadOneShotGrade(const OneRoundShotDataPvP& shot, NetCallback callback) {
    WifiPost("/game/upload", ShotForm(shot), kWifiGameTimeoutSeconds, std::move(callback));
}
void HttpNetWork::GetOtherPlayerData(const OneRoundShotDataPvP& shot, NetCallback callback) {
    // Sends the player's own shot in the same form as UploadOneShotGrade, although the purpose is
    // to get the other player's data.
    WifiPost("/game/getPlayerData", ShotForm(shot), kWifiGameTimeoutSeconds, std::move(callback));
}
void HttpNetWork::SendEmoji(EmojiEnum emoji, NetCallback callback) {
    VxForm form = IndexOnly();
    // The enum travels as its number, so the values of EmojiEnum are part of the exchange between
    // the two devices and must not be renumbered.
    form.AddField("emoji", static_cast<int32_t>(emoji));
    WifiPost("/game/emoji", std::move(form), kWifiGameTimeoutSeconds, std::move(callback));
}
void HttpNetWork::RequestWifiResult(NetCallback callback) {
    // Asks whether the game is over with the index alone. Like the other Wi-Fi requests it sends a
    // single question; repeating it until there is an answer is up to the caller.
    WifiPost("/game/isFinished", IndexOnly(), kWifiGameTimeoutSeconds, std::move(callback));
}

// ---- Rankings.

void HttpNetWork::GetRankInfo(int32_t typ, NetCallback callback) {
    Post(Identity("rank/info").Add("type", typ), std::move(callback));
}
void HttpNetWork::GetLadderInfo(const std::string& typ, NetCallback callback) {
    Post(Identity("ladder/rank").Add("type", typ), std::move(callback));
}
void HttpNetWork::ReceiveLadderReward(int32_t id, NetCallback callback) {
    Post(Identity("ladder/receive").Add("rank_reward_id", id), std::move(callback));
}

// ---- Hunting.

void HttpNetWork::RequestHuntingInfo(NetCallback callback) {
    Post(Identity("hunting/info"), std::move(callback));
}

void HttpNetWork::RequestHuntingMatchInfo(int32_t id, bool isFree, const std::string& code,
                                          NetCallback callback) {
    // The match fields come before the identity block here, as in the mystery shop requests, while
    // the other hunting requests start with the block.
    Post(Body("hunting/match").Add("match_id", id).Add("is_free", isFree).Add("code", code).Identity(),
         std::move(callback));
}

void HttpNetWork::UploadHuntingResult(const std::string& code, int32_t match_id, int32_t myScore,
                                      int32_t AIScore, const HuntingResultNetData& hunt,
                                      NetCallback callback) {
    Body body = Identity("hunting/settle");
    body.Add("match_id", match_id).Add("my_score", myScore).Add("ai_score", AIScore).Add("code", code);
    body.form.AddIntList("score_list", hunt.scoreList);
    body.form.AddFloatList("distance_list", hunt.distanceList);
    // Misses are the shots without a score: 7 shots with 5 scores give 2. The cast keeps the
    // subtraction signed; with size_t a smaller first number would wrap to a huge one. shootIndex
    // and scoreList have to come from the same hunt for this to hold.
    body.Add("miss_times", hunt.shootIndex - static_cast<int32_t>(hunt.scoreList.size()));
    engine::Log::Info("UploadHuntingResult------------------" +
                      LogMask::RequestBody(body.form.ReadyToSend()));
    Post(body, std::move(callback));
}

void HttpNetWork::UploadHuntingShoot(int32_t match_id, int32_t score, int32_t animalID, int32_t damage,
                                     bool killed, float distance, int32_t index, NetCallback callback) {
    // The distance is turned into text here, so its form depends on this call and not on how the
    // form writes floats. A value that cannot be formatted is sent as the word "null".
    const std::string shown =
        engine::NumberFormat::FormatValue(distance, "G", engine::Culture::Default()).value_or("null");
    Body body = Identity("hunting/upload");
    body.Add("match_id", match_id).Add("score", score).Add("animal", animalID).Add("damage", damage);
    body.Add("killed", killed).Add("distance", shown).Add("index", index);
    Post(body, std::move(callback));
}

// ---- Ads and cross-promotion.

void HttpNetWork::SendAdsUpload(const std::string& type, const std::string& channel,
                                const std::string& details, const std::string& times,
                                const std::string& seconds) {
    engine::Log::Info("SendAdsUpload------------type:" + type + " channel:" + channel +
                      " details:" + details + " times:" + times + " seconds:" + seconds);
    Body body = Identity("ads/upload");
    body.Add("type", type);
    // The type is sent in any case; the other four are left out when empty. An ad event with just
    // a channel thus carries two fields after the identity block.
    if (!channel.empty()) body.Add("ad_channel", channel);
    if (!details.empty()) body.Add("details", details);
    if (!times.empty()) body.Add("times", times);
    if (!seconds.empty()) body.Add("seconds", seconds);
    // The empty callback makes this send and forget: the reply is still read for a disconnect, but
    // no failure is reported back or logged by Answer.
    Post(body, NetCallback());
}

void HttpNetWork::AdLimit(int32_t loseCount, NetCallback callback) {
    // The caller's count goes out under the name "watch_times".
    Post(Identity("user/adlimit").Add("watch_times", loseCount), std::move(callback));
}
void HttpNetWork::GetAdCoinInfo(NetCallback callback) {
    // Puts in the single device fact instead of a whole block, so no user id is added here.
    Post(Body("reward/watch_video_config").Put(Fact::DeviceInfo), std::move(callback));
}
void HttpNetWork::RequestInterstitialConfig(NetCallback callback) {
    // Has its own block of facts; a change to the identity block does not by itself change this
    // request.
    Post(Body("screen/config").Put(Body::kInterstitial), std::move(callback));
}
void HttpNetWork::RequestCrossPromotion(NetCallback callback) {
    Post(Identity("spread"), std::move(callback));
}

}  // namespace game
