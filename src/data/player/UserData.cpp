/*
 * Holds the player's state and moves it between the login reply, the stored settings and small
 * files named by player id. LoadData restores the last known balances and equipment;
 * JsonToUserData checks a reply as a whole, then sets the id, tables, caches and balances and
 * reads that player's files. Balance, nation and equip setters change the field, write the setting
 * and then send a message, so receivers find the new value. RecordFirebase and RecordAdjust count
 * events in records read at login, pass milestones to PlayerLinks and write the record back.
 */
#include "src/data/player/UserData.h"

#include <charconv>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/text/LocalizationTable.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/LoginCondom.h"
#include "src/data/player/PlayerLinks.h"
#include "src/data/player/PlayerPreferDefine.h"
#include "src/data/player/TimeManager.h"
#include "src/data/replies/LogMask.h"
#include "src/data/store/RecordFile.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/PlatformConfig.h"
#include "src/data/tables/ProjectConst.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/scenes/GameSingletons.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/shell/windows/Lobby.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

constexpr const char* kRandScene = "randScene";
constexpr const char* kUseOldScene = "useOldScene";

// The game's logging switch of the login reply: off keeps warnings and errors only.
void SetGameLogging(bool on) {
    engine::Log::SetMinimumLevel(on ? engine::LogLevel::Debug : engine::LogLevel::Warning);
}

// Accepts a whole decimal number and nothing else: "-5" gives -5, while "", "12x", " 12" and "+12"
// give nothing. A value beyond int64 sets `ec` and is refused too. Comparing `ptr` with `end` is
// what catches trailing text, since from_chars stops at the first foreign character without an
// error.
std::optional<int64_t> ParseDecimal(std::string_view text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// A level id text: a three-digit category id and two level digits.
std::optional<int> LevelIdOf(const std::string& text) {
    if (text.size() != 5 || text[0] == '0') return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    // Five digits were just confirmed, so the parse can't fail and the value fits an int; this
    // makes the dereference valid. Loosening the checks above would break that.
    return static_cast<int>(*ParseDecimal(text));
}

// Dividing by 100 drops the two level digits: "10203" is 10203, which gives category 102. Since a
// leading 0 is refused, a category lies between 100 and 999.
std::optional<int> CategoryOf(const std::string& levelId) {
    std::optional<int> id = LevelIdOf(levelId);
    if (!id) return std::nullopt;
    return *id / 100;
}

// Goes in two steps from the equipped category to its level data: OwnItemDic gives the owned item
// of that category, and that item's id is the key into `table`. So equipping category 101 while
// owning level 10103 answers the row of 10103. When either step finds nothing, the error log lists
// the owned categories, and the row of `fallbackId` is used, or a default-built Level when the
// table lacks that as well. A caller therefore gets a value in every case, even before the tables
// are filled.
template <class Level>
Level EquippedLevel(const std::map<int, Level>& table, int category, int fallbackId,
                    const std::string& userId) {
    const GameData& data = GameData::GetInstance();
    auto owned = data.OwnItemDic.find(category);
    if (owned != data.OwnItemDic.end()) {
        auto level = table.find(owned->second.id);
        if (level != table.end()) return level->second;
    }
    std::string own;
    for (const auto& [cate, item] : data.OwnItemDic) own += std::to_string(cate) + ",";
    engine::Log::Error("UserId: " + userId + "  EquipedItemId: " + std::to_string(category) +
                       "  Own: " + own);
    auto fallback = table.find(fallbackId);
    if (fallback != table.end()) return fallback->second;
    return Level();
}

// The share host of the built-in deep links, from the share settings; empty (logged) when they are missing.
std::string ShareHost() {
    return UserData::ShareSetting("host", "share links stay empty until the login sets them");
}

std::string ShareLink(const std::string& host, const char* shareType) {
    if (host.empty()) return "";
    return host + "/deeplink.php?appname=varnholt&code=share&channel=app&shareType=" + shareType;
}

// Spend totals of the login reply that earn the once-per-device attribution milestones.
constexpr int kSpendCashMilestone = 50;
constexpr int kSpendCoinMilestone = 2000;

// True only the first time on this device: the stored int `key` goes from 0 to 1.
bool FirstOnDevice(const char* key) {
    engine::Settings& settings = engine::Settings::Instance();
    if (settings.GetInt(key, 0) != 0) return false;
    settings.SetInt(key, 1);
    return true;
}

}  // namespace

// Gives the links a value before any login. JsonToUserData replaces the normal and result links
// with the server's, but leaves the challenge link as built here. Without a share host all three
// are empty, not links with a missing front.
UserData::UserData() {
    const std::string host = ShareHost();
    normal_deeplink = ShareLink(host, "normal");
    result_deeplink = ShareLink(host, "win");
    challenge_deeplink = ShareLink(host, "english");
}

UserData& UserData::GetInstance() {
    static UserData* instance = [] {
        auto* record = new UserData();
        // A reset assigns a new record into the same object, so references handed out by
        // GetInstance stay valid. The static isLogined is not part of that assignment, nor is the
        // log level, so both are put back by hand.
        GameSingletons::OnReset([record] {
            *record = UserData();
            isLogined = false;
            SetGameLogging(true);
        });
        return record;
    }();
    return *instance;
}

// The balance is kept as text because it is 64 bits wide; LoadData reads the same key back.
// UIChangeNow is not stored, it only travels with the message to tell the counters whether to
// change at once.
void UserData::SetCoin(int64_t c, bool UIChangeNow) {
    coin = c;
    engine::Settings::Instance().SetString(PlayerPreferDefine::NewCoin, std::to_string(c));
    Send(MessageDefine::Msg_CoinUpdate, UIChangeNow);
}

void UserData::SetCash(int64_t c, bool UIChangeNow) {
    cash = c;
    engine::Settings::Instance().SetString(PlayerPreferDefine::NewCash, std::to_string(c));
    Send(MessageDefine::Msg_CashUpdate, UIChangeNow);
}

void UserData::SetNation(const std::string& c) {
    nation = c;
    engine::Settings::Instance().SetString(PlayerPreferDefine::Nation, c);
    Send(MessageDefine::Msg_NationUpdate);
}

// `id` is a category such as 101, not a level id such as 10101: GetEquipBowData looks it up in
// OwnItemDic, which is keyed by category. A level-up therefore needs no new equip call. The same
// holds for arrow and sight.
void UserData::EquipBow(int id) {
    EquipedBowId = id;
    engine::Settings::Instance().SetInt(PlayerPreferDefine::EquipBow, id);
    Send(MessageDefine::EQUIP_CHANGE);
}

void UserData::EquipArrow(int id) {
    EquipedArrowId = id;
    engine::Settings::Instance().SetInt(PlayerPreferDefine::EquipArrow, id);
    Send(MessageDefine::EQUIP_CHANGE);
}

void UserData::EquipSight(int id) {
    EquipedSightId = id;
    engine::Settings::Instance().SetInt(PlayerPreferDefine::EquipSight, id);
    Send(MessageDefine::EQUIP_CHANGE);
}

BowLevel UserData::GetEquipBowData() const {
    return EquippedLevel(GameData::GetInstance().BowLevelDic, EquipedBowId, 10101, user_id);
}

ArrowLevel UserData::GetEquipArrowData() const {
    return EquippedLevel(GameData::GetInstance().ArrowLevelDic, EquipedArrowId, 20101, user_id);
}

SightLevel UserData::GetEquipSightData() const {
    return EquippedLevel(GameData::GetInstance().SightLevelDic, EquipedSightId, 30101, user_id);
}

double UserData::GetATK() const { return GetATK(GetEquipArrowData(), GetEquipBowData()); }

// atk_add is a fraction added to 1: an arrow with atk 100 and a bow with atk_add 0.2 give 100 *
// 1.2 = 120.
double UserData::GetATK(const ArrowLevel& arrow, const BowLevel& bow) {
    return arrow.atk * (1 + bow.atk_add);
}

bool UserData::OwnItem(int cateid) const { return GameData::GetInstance().OwnItemDic.count(cateid) > 0; }

int UserData::GetAllStar() const { return GameData::GetInstance().GetCurrentStars(); }

// Three cases mean there is nothing pending: no journal was read, the journal has no list, or the
// list is empty. Each has to be tested before the next is touched.
bool UserData::HavePurchaseNotComplete() const {
    return purchaseRecordList && purchaseRecordList->list && !purchaseRecordList->list->empty();
}

// Counts 0, 1 and 2 let the pop-up through, and 3 closes it until ReadPopSpecialRecord starts a
// new day. popGift is set by an accepted login, and at least one of the three server switches must
// be on as well.
bool UserData::shouldPopSpecial() const {
    const DataCache& cache = DataCache::Instance();
    if (popSpecialRecord.count > 2 || !popGift) return false;
    if (cache.popup || cache.popup_normal || cache.popup_theme) return true;
    engine::Log::Info("服务器不允许弹出！！！");
    return false;
}

std::string UserData::GetRankFBName(const std::string& userId) const {
    auto it = fbNames.find(userId);
    return it == fbNames.end() ? std::string() : it->second;
}

// Restores what the settings hold from earlier runs, without sending update messages. Login
// overwrites these values with the server's.
void UserData::LoadData() {
    engine::Settings& s = engine::Settings::Instance();
    auto balance = [&s](const char* textKey, const char* intKey) -> int64_t {
        // The presence of the text key decides, not its content: once it exists, the old int key
        // is no longer consulted. Unreadable text therefore gives 0 and a warning instead of an
        // outdated balance.
        if (s.HasKey(textKey)) {
            std::string text = s.GetString(textKey);
            if (auto value = ParseDecimal(text)) return *value;
            engine::Log::Warning(std::string("UserData: stored \"") + textKey +
                                 "\" is not a whole number (\"" + text +
                                 "\"); showing 0 until the next login sets the balance");
            return 0;
        }
        return s.GetInt(intKey, 0);
    };
    coin = balance(PlayerPreferDefine::NewCoin, PlayerPreferDefine::Coin);
    cash = balance(PlayerPreferDefine::NewCash, PlayerPreferDefine::Cash);
    nation = s.GetString(PlayerPreferDefine::Nation, "");
    // The defaults 101, 201 and 301 are the categories of the starter items in OwnData::Init, so a
    // first start finds its equipment in the owned table.
    EquipedBowId = s.GetInt(PlayerPreferDefine::EquipBow, 101);
    EquipedArrowId = s.GetInt(PlayerPreferDefine::EquipArrow, 201);
    EquipedSightId = s.GetInt(PlayerPreferDefine::EquipSight, 301);
    PlayerLinks::TestDevice(IsTestDevice(PlayerLinks::DeviceId()));
}

// Compares the id with each entry of a comma-separated setting, ignoring spaces around entries. An
// empty id is refused first, because an empty entry, as in "a,,b", would otherwise match it.
bool UserData::IsTestDevice(const std::string& deviceId) {
    if (deviceId.empty()) return false;
    const std::string listed = PlatformConfig::GetString(kTestDevices);
    size_t from = 0;
    // For "a1, b2" the first round sees "a1" and sets `from` to 3; the second finds no comma,
    // takes the rest, trims it to "b2" and sets `from` to 7, past the size of 6, which ends the
    // loop.
    while (from <= listed.size()) {
        size_t end = listed.find(',', from);
        if (end == std::string::npos) end = listed.size();
        std::string_view id(listed.data() + from, end - from);
        while (!id.empty() && id.front() == ' ') id.remove_prefix(1);
        while (!id.empty() && id.back() == ' ') id.remove_suffix(1);
        if (id == deviceId) return true;
        from = end + 1;
    }
    return false;
}

// The common end of every refused login: logs the player out, records why, and shows a dialog
// whose button quits the application. `data` is null when the reply could not be read as a login
// record at all; the log then has an empty record.
void UserData::FailLogin(const std::string& reply, const LoginData* data, const std::string& why) {
    // Logged out as well: requests and sync fetches must not go out with an empty id after a relogin fails.
    user_id.clear();
    PlayerLinks::isLogin = false;
    std::string record;
    if (data) {
        // Works on a copy because ToString prints connection_id, which must not reach the log in
        // plain form, while the caller's record has to stay unchanged.
        LoginData masked = *data;
        masked.connection_id = "***";
        record = masked.ToString();
    }
    engine::Log::Error("JsonToUserData_ErrorException:" + LogMask::Reply(reply) + " LoginData:" + record +
                       " (" + why + ")");
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        engine::Log::Error(
            "UserData: no window manager to show the login failure; the player stays logged out");
        return;
    }
    Tips::Single(
        Tips::Term("Network error!can not connect to server!"), "Exit", [] { engine::Application::Quit(); },
        false);
}

// Picks the scene for this device, with testPercent as the share that gets the old one. At 100 and
// 0 the choice is forced and the draw mark is cleared, so a later value in between draws again.
// Otherwise an earlier draw is kept even when the percentage has changed since: a device that drew
// at 30 keeps its scene at 60. That keeps a player in one group from login to login.
void UserData::DrawSceneVariant(int testPercent) {
    engine::Settings& s = engine::Settings::Instance();
    if (testPercent == 100) {
        useOldScene = true;
        s.SetInt(kRandScene, 0);
        engine::Log::Info("Scene test: test_percent 100, old scene");
    } else if (testPercent == 0) {
        useOldScene = false;
        s.SetInt(kRandScene, 0);
        engine::Log::Info("Scene test: test_percent 0, new scene");
    } else if (s.GetInt(kRandScene, 0) != 0 && s.HasKey(kUseOldScene)) {
        useOldScene = s.GetInt(kUseOldScene, 0) == 1;
        engine::Log::Info(std::string("Scene test: earlier draw kept, ") + (useOldScene ? "old" : "new") +
                          " scene");
    } else {
        // With testPercent 30, a draw of 29 gives the old scene and 30 gives the new one. Mark and
        // result are stored together, since the branch above needs both to recognise an earlier
        // draw.
        int r = engine::Random::Range(0, 100);
        useOldScene = r < testPercent;
        s.SetInt(kRandScene, 1);
        s.SetInt(kUseOldScene, useOldScene ? 1 : 0);
        engine::Log::Info("Scene test: drew " + std::to_string(r) + " against " +
                          std::to_string(testPercent) + ", " + (useOldScene ? "old" : "new") + " scene");
    }
}

// Works in two phases. The first parses the reply and collects equipment, owned items and tables
// in locals, leaving through FailLogin and false at the first problem. The second copies them into
// this record, GameData and DataCache, and has no failure exit. A new check belongs in the first
// phase, or a refused reply would leave the player half changed.
bool UserData::JsonToUserData(const std::string& reply) {
    std::string error;
    std::optional<LoginCondom> condom =
        JsonMapper::ReadObject<LoginCondom>(reply, JsonMapper::Mode::Plain, error);
    if (!condom) {
        FailLogin(reply, nullptr, "the reply is not a login record: " + error);
        return false;
    }
    const LoginData& data = condom->data;
    // `debug` is text, and only the exact word "true" turns full logging on. The level is set
    // before the checks, so it applies to a refused reply too.
    SetGameLogging(data.debug == "true");

    // Everything that can refuse the reply is checked before the first change.
    if (GameUtil::IsNullOrEmpty(data.user_id)) {
        FailLogin(reply, &data, "no user_id");
        return false;
    }
    // The id becomes part of file names in RecordPath, so it must not contain separators or dots;
    // checking it here keeps such an id from ever becoming user_id.
    if (!GameUtil::IsSafeId(data.user_id)) {
        FailLogin(reply, &data, "user_id may hold only letters, digits, \"_\" and \"-\" (at most 64)");
        return false;
    }
    std::optional<int64_t> createdAt = ParseDecimal(data.created_at);
    if (!createdAt) {
        FailLogin(reply, &data, "created_at is not a whole number");
        return false;
    }
    std::vector<int> equipped;
    for (const std::string& id : data.item_id) {
        std::optional<int> category = CategoryOf(id);
        if (!category) {
            FailLogin(reply, &data, "item_id \"" + id + "\" is not a level id");
            return false;
        }
        // Only the category is kept, since the Equipped fields hold categories: "10203" adds 102.
        // The level comes from own_items.
        equipped.push_back(*category);
    }
    std::vector<game::OwnItem> owned;
    std::set<int> ownedCategories;
    for (const ItemData& item : data.own_items) {
        std::optional<int> category = CategoryOf(item.id);
        // OwnItemDic has one entry per category, so "10101" and "10105" in the same reply, both of
        // category 101, refuse the login instead of silently losing one of them.
        if (!category || !ownedCategories.insert(*category).second) {
            FailLogin(reply, &data, "own_items id \"" + item.id + "\" is not a level id of a new category");
            return false;
        }
        owned.push_back({*LevelIdOf(item.id), item.exp, *category});
    }
    // Group "B" reads the tables tagged "New"; every other value, an empty one included, reads the
    // untagged set. The tables wait in a local until the whole reply has passed, so a failed read
    // leaves the current ones in use.
    std::string tag = data.user_tag == "B" ? "New" : "";
    std::optional<GameData::Tables> tables = GameData::ReadTables(tag);
    if (!tables) {
        FailLogin(reply, &data, "a configuration table failed");
        return false;
    }

    GameData& gameData = GameData::GetInstance();
    popGift = true;
    gameData.GetServerNormalLevel = false;
    user_id = data.user_id;
    // Before the sync messages below: their requests go out at once and must carry this login's id, or the
    // server takes them for another login's and reports the connection lost.
    connection_id = data.connection_id;
    if (connection_id.empty())
        engine::Log::Error("ErrorException_Connection_id_null:" + LogMask::Reply(reply));
    PlayerLinks::isLogin = true;
    newConfigTag = tag;
    gameData.ApplyTables(std::move(*tables));

    Sex = data.sex;
    user_name = data.name;
    PayUser = data.pay_user;
    NewUser = data.new_user;
    localPush = data.local_push;
    selectHeadFrame = data.frame_id;

    DataCache& cache = DataCache::Instance();
    cache.doubleTip = data.double_reward;
    cache.LadderReceiveStatus = data.ladder_receive_status;
    cache.current_week = data.current_week;
    cache.CalLadderRule(data.ladder_current, data.ladder_rule);
    gameData.ReadUnlockLevelData();

    Send(MessageDefine::Msg_RequestLadderInfo);
    Send(MessageDefine::Msg_RequestRankInfo);
    Send(MessageDefine::Msg_RequestNationalInfo);
    Send(MessageDefine::Msg_RequestGlobalInfo);
    Send(MessageDefine::Msg_RequestAdLimitInfo, 0);
    Send(MessageDefine::Msg_UploadCountry);
    Send(MessageDefine::Msg_RequestCashInfo);

    facebook_name = data.nick_name;
    DrawSceneVariant(data.test_percent);
    created_at = *createdAt;
    // Local time on both sides cancels out: whole days since the account was made.
    const int64_t accountDays = (engine::WallClock::NowUnixSeconds() - created_at) / 86400;
    // An account made 3 days and 2 hours ago gives 266400 / 86400 = 3 and reports day 4. Days 1 to
    // 31 are reported; a creation time a day or more ahead of the device clock gives a negative
    // number and is left out.
    if (accountDays >= 0 && accountDays <= 30) PlayerLinks::LoginDay(static_cast<int>(accountDays) + 1);

    Send(MessageDefine::Msg_RequestLevelInfo);
    // The file names are built from user_id, so these reads have to come after it is set; run
    // earlier, they would look for the files of the player before.
    ReadPurchaseRecord();
    ReadOderRecord();
    ReadPvpRecord();
    ReadPopSpecialRecord();
    ReadDotRecord();
    ReadMyseteryDotRecord();
    ReadVideoRecord();
    ReadAdjustRecord();
    ReadFirebaseRecord();
    RecordFirebase(6);  // counted on the record just read, so the login-day run spans restarts

    // A choice the server has not taken yet is newer than its record; the login's own upload then sends it.
    if (!data.language.empty() && !engine::Settings::Instance().HasKey(kLanguageUnsentKey))
        engine::LocalizationTable::Instance().SetCurrentLanguage(data.language);
    TimeManager::GetWheelVideoMoment = static_cast<float>(engine::Time::RealtimeSinceStartup());

    cache.spinResetTime = data.spin_reset_time;
    cache.unreadEmails = data.unread;
    selectHead = data.head_id;
    cache.popup = data.popup;
    cache.popup_normal = data.popup_normal;
    cache.popup_theme = data.popup_theme;
    cache.special_time = data.special_time;
    TimeManager::ServerSetPopSpecialAgainMoment = static_cast<float>(engine::Time::RealtimeSinceStartup());

    facebook_id = data.facebook_id;
    map_ad = data.map_ad;
    rate = data.rate;
    share_reward = data.share_reward;
    HomeAutoJump2Bonus = data.auto_jump_bonus;
    NoTipJump2Shop = data.immediate_jump_shop;
    normal_deeplink = data.normal_deeplink;
    result_deeplink = data.result_deeplink;
    TimeManager::GetFreeMatchMoment = static_cast<float>(engine::Time::GameTime());

    Lobby::showAward = data.facebook_reward;
    // With the reward flag set, the stored balance leaves the reward out: if cash were 500 and the
    // reward 20, SetCash would get 480. The attribution events go out once per device, while the
    // earned amount is reported whenever the flag comes.
    if (data.facebook_reward) {
        PlayerLinks::Earned("cash", static_cast<float>(kFacebookReward), "cashItem", "bindFacebook");
        SetCash(data.cash - kFacebookReward, true);
        if (FirstOnDevice(PlayerPreferDefine::BindFB)) {
            PlayerLinks::Role("bindFacebook");
            PlayerLinks::Role("bindFacebookUser");
        }
    } else {
        SetCash(data.cash, true);
    }
    SetCoin(data.coin, true);

    // "TW" is stored as "TPE"; any other country name is taken as it comes.
    SetNation(data.country.name == "TW" ? "TPE" : data.country.name);
    FreeNationCount = data.country.count;
    ChangeNationCost = data.country.cost;

    engine::Settings& settings = engine::Settings::Instance();
    // The first digit of the category chooses the slot: 101 goes to the bow, 201 to the arrow, and
    // anything not starting with 1 or 2 to the sight. When two entries share a slot, the later one
    // stays. The fields are set directly rather than through EquipBow and its siblings, so no
    // EQUIP_CHANGE goes out while the owned table below is still the old one.
    for (int category : equipped) {
        char kind = std::to_string(category)[0];
        if (kind == '1') {
            EquipedBowId = category;
            settings.SetInt(PlayerPreferDefine::EquipBow, category);
        } else if (kind == '2') {
            EquipedArrowId = category;
            settings.SetInt(PlayerPreferDefine::EquipArrow, category);
        } else {
            EquipedSightId = category;
            settings.SetInt(PlayerPreferDefine::EquipSight, category);
        }
    }

    // The dictionary and the file record are both rebuilt from the reply, so items the server no
    // longer lists disappear. Duplicate categories were refused earlier, so emplace drops nothing.
    // The file is rewritten so that the next start has this table before its login.
    gameData.OwnItemDic.clear();
    if (!gameData.ownedData) gameData.ownedData.emplace();
    gameData.ownedData->items = owned;
    for (const game::OwnItem& item : owned) gameData.OwnItemDic.emplace(item.cate_id, item);
    gameData.ownedData->WriteToDisk();

    dailyRewardReceive = data.dayRewardReceive;
    freeSpin = data.freeSpin;
    cache.bonus = data.freeCoin;

    // The server's running spend totals; each milestone goes out once per device, whoever logs in.
    if (data.consumption_cash >= kSpendCashMilestone && FirstOnDevice(PlayerPreferDefine::DailyCash))
        PlayerLinks::Role("spendCash");
    // The total has to be tested first: FirstOnDevice sets its mark as a side effect, so calling
    // it with a total below the threshold would use up the milestone.
    if (data.consumption_coin >= kSpendCoinMilestone && FirstOnDevice(PlayerPreferDefine::DailyCoin))
        PlayerLinks::Role("spendCoin");
    if (ProjectConst::IsDebug) engine::Log::Info("TestDevice: " + PlayerLinks::DeviceId());
    PlayerLinks::SpareCodes();  // fetched now, before the first reward needs one

    // The server sends a lock, the game keeps an open switch, hence the negation. The result is
    // also written to the player's file, from which ReadArenaOpenRecord can restore it.
    GameData::isOpenNewArena = !data.arena_lock_status;
    GameData::isOpenRewardAndAds = data.bonus_show_status;
    GameData::isShowRank = data.rank_show_status;
    WriteArenaOpenRecord();

    asymmetric = data.asymmetric;
    if (asymmetric) Send(MessageDefine::Msg_GetAsymmetricMatchInfo);
    PlayerLinks::LoginAccepted();  // the clock runs from the first accepted login on; the daily ad record is per player
    return true;
}

// Puts the name together around the player id: "pop_", id "u7" and ".txt" give "/pop_u7.txt".
// Without a usable id there is no path; the readers then fall back to an empty record and the
// writers answer false.
std::optional<std::string> UserData::RecordPath(const char* prefix, const char* suffix) const {
    if (!GameUtil::IsSafeId(user_id)) {
        engine::Log::Error(std::string("UserData: the player id is not fit for a file name; the record \"") +
                           prefix + "\" is neither read nor written");
        return std::nullopt;
    }
    return std::string("/") + prefix + user_id + suffix;
}

namespace {

nlohmann::ordered_json IntList(const std::vector<int>& ids) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (int id : ids) list.push_back(id);
    return list;
}

// The record of the file, or a fresh one when the file is missing or damaged.
template <class R>
void ReadOrFresh(const std::optional<std::string>& path, const char* what, R& held) {
    engine::Log::Info(std::string("Read ") + what + " start");
    // Reads into a local, so a file that fails partway never leaves a mix of old and new fields in
    // `held`. A missing path also ends in a fresh record, which keeps one player's data from
    // showing up for the next.
    R read;
    if (path && RecordFile::Read(*path, what, read) == RecordFile::State::Read) {
        held = std::move(read);
    } else {
        held = R();
    }
    engine::Log::Info(std::string("Read ") + what + " end");
}

}  // namespace

void UserData::ReadPurchaseRecord() {
    // A missing or damaged file holds no journal at all rather than an empty one.
    std::optional<std::string> path = RecordPath("purchase_", ".txt");
    PurchaseRecordList read;
    if (path && RecordFile::Read(*path, "purchase journal", read) == RecordFile::State::Read) {
        purchaseRecordList = std::move(read);
    } else {
        purchaseRecordList.reset();
    }
}

// The prefix "oder_" and the four endings are names on disk and must match those in the Write
// methods below; changing the spelling would leave existing journals unread.
void UserData::ReadOderRecord() {
    ReadOrFresh(RecordPath("oder_", "_start.txt"), "start order journal", startList);
    ReadOrFresh(RecordPath("oder_", "_finish.txt"), "finish order journal", finishList);
    ReadOrFresh(RecordPath("oder_", "_fail.txt"), "fail order journal", failList);
    ReadOrFresh(RecordPath("oder_", "_cancel.txt"), "cancel order journal", cancelList);
}

void UserData::ReadPopSpecialRecord() {
    std::optional<std::string> path = RecordPath("pop_", ".txt");
    PopSpecialRecord read;
    const bool found = path && RecordFile::Read(*path, "pop-up count", read) == RecordFile::State::Read;
    // Only the day of the year is compared, so the same day a year later keeps its count.
    const int today = engine::WallClock::LocalNow().dayOfYear;
    // A count from another day is replaced by zero for today. The new record exists only in memory
    // until WritePopSpecialRecord is called.
    if (!found || read.day != today) read = PopSpecialRecord{"", today, 0};
    popSpecialRecord = read;
}

void UserData::ReadDotRecord() { ReadOrFresh(RecordPath("dot_", ".txt"), "equipment marks", dotRecord); }

void UserData::ReadMyseteryDotRecord() {
    ReadOrFresh(RecordPath("Myseterydot_", ".txt"), "mystery-shop marks", mysteryDot);
    using engine::WallClock;
    const int64_t now = WallClock::NowUnixSeconds();
    // Both dates on the player's local calendar: a UTC "today" beside a local stored day brings the marks
    // back within one local day west of UTC.
    const WallClock::CivilTime today = WallClock::LocalNow();
    const WallClock::CivilTime stored =
        WallClock::ToCivil(mysteryDot.cardTime * 1000, WallClock::TimeZoneOffsetMinutes());
    // Counts calendar days from the date alone: FromCivilUtc answers milliseconds, and 86400000 of
    // them make a day. 31 January and 1 February differ by 1, which a comparison of day-of-month
    // numbers would miss.
    const auto dayNumber = [](const WallClock::CivilTime& t) {
        return WallClock::FromCivilUtc(t.year, t.month, t.day, 0, 0, 0) / 86400000;
    };
    const bool dayAfter = dayNumber(today) - dayNumber(stored) == 1;
    // The marks are dropped on the next calendar day or after a full 24 hours. Stored at 23:50 and
    // read at 00:10, twenty minutes are enough; stored at 08:00 and read at 20:00 the same day,
    // they stay. As with the pop-up count, nothing is written here.
    if (dayAfter || now - mysteryDot.cardTime > 86399) {
        mysteryDot.isCardRefresh = false;
        mysteryDot.rewardIds.clear();
        mysteryDot.cardTime = now;
    }
}

// The list is turned into text before the message, so what a receiver does to the list doesn't
// change this write. The upload message goes out even when there is no path or the write fails.
// `journal` tells the receiver which list changed, 0 to 3 for start, finish, fail and cancel, and
// must agree with `suffix`.
bool UserData::WriteOderRecord(int journal, const OderRecordList& list, const char* suffix) {
    const std::string text = list.ToJson();
    Send(MessageDefine::Msg_UploadPay, journal);
    std::optional<std::string> path = RecordPath("oder_", suffix);
    return path && RecordFile::Write(*path, text, "order journal");
}

bool UserData::WriteStartOderRecord() { return WriteOderRecord(0, startList, "_start.txt"); }
bool UserData::WriteFinishOderRecord() { return WriteOderRecord(1, finishList, "_finish.txt"); }
bool UserData::WriteFailOderRecord() { return WriteOderRecord(2, failList, "_fail.txt"); }
bool UserData::WriteCancelOderRecord() { return WriteOderRecord(3, cancelList, "_cancel.txt"); }

bool UserData::WritePopSpecialRecord() {
    // ordered_json keeps the members in the order they are set, where the plain json type would
    // sort them by name. The other record writers below use it in the same way.
    nlohmann::ordered_json doc;
    doc["user_id"] = popSpecialRecord.user_id;
    doc["day"] = popSpecialRecord.day;
    doc["count"] = popSpecialRecord.count;
    std::optional<std::string> path = RecordPath("pop_", ".txt");
    return path && RecordFile::WriteJson(*path, doc, "pop-up count");
}

bool UserData::WriteDotRecord() {
    nlohmann::ordered_json doc;
    doc["bows"] = IntList(dotRecord.bows);
    doc["arrows"] = IntList(dotRecord.arrows);
    doc["sights"] = IntList(dotRecord.sights);
    std::optional<std::string> path = RecordPath("dot_", ".txt");
    return path && RecordFile::WriteJson(*path, doc, "equipment marks");
}

bool UserData::WriteMyseteryDotRecord() {
    nlohmann::ordered_json doc;
    doc["cardTime"] = mysteryDot.cardTime;
    doc["isCardRefresh"] = mysteryDot.isCardRefresh;
    doc["rewardIds"] = IntList(mysteryDot.rewardIds);
    std::optional<std::string> path = RecordPath("Myseterydot_", ".txt");
    return path && RecordFile::WriteJson(*path, doc, "mystery-shop marks");
}

namespace {

constexpr const char* kLoginTypeFile = "/LoginType_.txt";
constexpr const char* kLoginIdFile = "/LoginID_.txt";

// Differs from ReadOrFresh in one case: when the file is missing, `held` keeps its present values,
// so counts gathered before the file exists are not lost. A damaged file or an unusable path still
// resets it.
template <class R>
void ReadOrKeep(const std::optional<std::string>& path, const char* what, R& held) {
    engine::Log::Info(std::string("Read ") + what + " start");
    R read;
    const RecordFile::State state = path ? RecordFile::Read(*path, what, read) : RecordFile::State::Damaged;
    if (state == RecordFile::State::Read) held = std::move(read);
    if (state == RecordFile::State::Damaged) held = R();
    engine::Log::Info(std::string("Read ") + what + " end");
}

}  // namespace

void UserData::ReadPvpRecord() { ReadOrFresh(RecordPath("pvp_", ".txt"), "pending 1v1 result", pvpRecord); }
void UserData::ReadVideoRecord() {
    const std::optional<std::string> path = RecordPath("videoData_", ".txt");
    VideoRecord read;
    if (!path || RecordFile::Read(*path, "ad load counters", read) != RecordFile::State::Read) {
        videoRecord = VideoRecord();
        return;
    }
    // Reported once per login, zeros included; the counters restart even when an upload fails.
    PlayerLinks::AdCount("VideoNetworkRequest", std::to_string(read.VideoNetworkRequestNum));
    PlayerLinks::AdCount("VideoNetworkSuccess", std::to_string(read.VideoNetworkSuccessNum));
    PlayerLinks::AdCount("VideoNetworkFail", std::to_string(read.VideoNetworkFailNum));
    // Emptied in memory and on disk straight after the report, so that the next login doesn't send
    // the same counts again.
    videoRecord = VideoRecord();
    WriteVideoRecord();
}
void UserData::ReadAdjustRecord() {
    ReadOrKeep(RecordPath("AdjustRecord_", ".txt"), "attribution counters", adjustRecord);
}
void UserData::ReadFirebaseRecord() {
    ReadOrKeep(RecordPath("FirebaseRecord_", ".txt"), "analytics milestones", firebaseRecord);
}

bool UserData::WritePvpRecord() {
    nlohmann::ordered_json doc;
    doc["user_id"] = pvpRecord.user_id;
    doc["vertificationCode"] = pvpRecord.vertificationCode;
    doc["field"] = pvpRecord.field;
    doc["round"] = pvpRecord.round;
    doc["win"] = pvpRecord.win;
    doc["scoreJson"] = pvpRecord.scoreJson;
    std::optional<std::string> path = RecordPath("pvp_", ".txt");
    return path && RecordFile::WriteJson(*path, doc, "pending 1v1 result");
}

bool UserData::WriteVideoRecord() {
    nlohmann::ordered_json doc;
    doc["VideoNetworkRequestNum"] = videoRecord.VideoNetworkRequestNum;
    doc["VideoNetworkSuccessNum"] = videoRecord.VideoNetworkSuccessNum;
    doc["VideoNetworkFailNum"] = videoRecord.VideoNetworkFailNum;
    std::optional<std::string> path = RecordPath("videoData_", ".txt");
    return path && RecordFile::WriteJson(*path, doc, "ad load counters");
}

bool UserData::WriteAdjustRecord() {
    nlohmann::ordered_json doc;
    doc["VideoShowNum"] = adjustRecord.VideoShowNum;
    doc["InterVideoEvent"] = adjustRecord.InterVideoEvent;
    doc["Act_Battle"] = adjustRecord.Act_Battle;
    doc["VideoShowNum10"] = adjustRecord.VideoShowNum10;
    std::optional<std::string> path = RecordPath("AdjustRecord_", ".txt");
    return path && RecordFile::WriteJson(*path, doc, "attribution counters");
}

bool UserData::WriteFirebaseRecord() {
    const FirebaseRecord& f = firebaseRecord;
    nlohmann::ordered_json doc;
    doc["isPay"] = f.isPay;
    doc["firstShowRewardVideo"] = f.firstShowRewardVideo;
    doc["firstShowInterVideo"] = f.firstShowInterVideo;
    doc["firstLoginThreeDay"] = f.firstLoginThreeDay;
    doc["threeDayLoginTime"] = f.threeDayLoginTime;
    doc["threeDayNum"] = f.threeDayNum;
    doc["VideoShowNum"] = f.VideoShowNum;
    doc["Act_Battle"] = f.Act_Battle;
    doc["firstPassLevel10"] = f.firstPassLevel10;
    doc["firstPassLevel20"] = f.firstPassLevel20;
    doc["firstPassLevel30"] = f.firstPassLevel30;
    doc["firstPassLevel50"] = f.firstPassLevel50;
    doc["firstPassLevel80"] = f.firstPassLevel80;
    doc["firstPassLevel110"] = f.firstPassLevel110;
    doc["firstShare"] = f.firstShare;
    std::optional<std::string> path = RecordPath("FirebaseRecord_", ".txt");
    return path && RecordFile::WriteJson(*path, doc, "analytics milestones");
}

bool UserData::WriteArenaOpenRecord() {
    // ReadArenaOpenRecord compares with exactly "True", so these two words are the file format.
    const std::string flag = GameData::isOpenNewArena ? "True" : "False";
    engine::Log::Info("GameData.isOpenNewArena....." + flag);
    std::optional<std::string> path = RecordPath("ArenaOpen_", ".txt");
    return path && RecordFile::Write(*path, flag, "arena switch");
}

// A missing file leaves the switch as it was; any text other than "True" closes it.
void UserData::ReadArenaOpenRecord() {
    std::optional<std::string> path = RecordPath("ArenaOpen_", ".txt");
    std::optional<std::string> text = path ? RecordFile::ReadText(*path) : std::nullopt;
    if (text) GameData::isOpenNewArena = *text == "True";
}

// This file and the login-id file carry no player id in their names, because they are read before
// it is known who is playing. `loginType` should be one of kLoginTypeNames, or the next read
// treats the player as logged out.
bool UserData::WriteLoginTypeRecord(const std::string& loginType) {
    engine::Log::Info("LoginType....." + loginType);
    return RecordFile::Write(kLoginTypeFile, loginType, "login type");
}

void UserData::ReadLoginTypeRecord() {
    std::optional<std::string> text = RecordFile::ReadText(kLoginTypeFile);
    if (!text) return;
    // The position in kLoginTypeNames is taken as the enum value, so the names must stay in the
    // order of LoginType: "LoginFacebook" at index 2 becomes LoginType::LoginFacebook.
    for (int type = 0; type < static_cast<int>(std::size(kLoginTypeNames)); ++type) {
        if (*text != kLoginTypeNames[type]) continue;
        isLogined = true;
        DataCache::Instance().loginType = static_cast<LoginType>(type);
        return;
    }
    // An empty file is an ordinary logged-out state and is not reported. For unknown text the log
    // gets at most 40 characters, so a broken file can't flood it. A missing file returned earlier
    // without touching isLogined.
    if (!text->empty()) {
        engine::Log::Error("UserData: the login-type file holds \"" + text->substr(0, 40) +
                           "\", which is no login type; treated as logged out");
    }
    isLogined = false;
}

bool UserData::WriteLoginIDRecord() { return RecordFile::Write(kLoginIdFile, facebook_id, "login id"); }

void UserData::ReadLoginIDRecord() {
    if (std::optional<std::string> text = RecordFile::ReadText(kLoginIdFile)) facebook_id = *text;
}

}  // namespace game

namespace game {

namespace {

// The count's milestone name, or null when the count is not one.
const char* Milestone(int count, std::initializer_list<std::pair<int, const char*>> table) {
    // Matches the exact count, not a threshold. The counters rise by one per event, so each
    // milestone is met once: for battles, 10 finds a name, 11 finds none. A counter raised in
    // larger steps could jump over one.
    for (const auto& [at, name] : table)
        if (at == count) return name;
    return nullptr;
}

constexpr std::initializer_list<std::pair<int, const char*>> kFirebaseVideos = {
    {1, "Ad_RewardVideo01cUser"}, {3, "Ad_RewardVideo03cUser"},  {5, "Ad_RewardVideo05cUser"},
    {9, "Ad_RewardVideo09cUser"}, {15, "Ad_RewardVideo15cUser"}, {20, "Ad_RewardVideo20cUser"},
    {30, "Ad_RewardVideo30cUser"}};
constexpr std::initializer_list<std::pair<int, const char*>> kFirebaseBattles = {
    {5, "Act_Battle05cUser"},  {10, "Act_Battle10cUser"}, {15, "Act_Battle15cUser"},
    {20, "Act_Battle20cUser"}, {30, "Act_Battle30cUser"}, {50, "Act_Battle50cUser"}};
// Attribution roles of the same milestones (tokens in the attribution settings).
constexpr std::initializer_list<std::pair<int, const char*>> kAdjustVideos = {
    {1, "video01"},  {3, "video03"},  {5, "video05"}, {9, "video09"},
    {15, "video15"}, {20, "video20"}, {30, "video30"}};
constexpr std::initializer_list<std::pair<int, const char*>> kAdjustBattles = {
    {5, "battle05"},  {10, "battle10"}, {15, "battle15"},
    {20, "battle20"}, {30, "battle30"}, {50, "battle50"}};

// The first call sends both events, later calls only the second. The flag belongs to a stored
// record, so "first" holds across restarts once the caller has written it.
void FirstAndEvery(bool& first, const char* firstEvent, const char* everyEvent) {
    if (!first) {
        first = true;
        PlayerLinks::Firebase(firstEvent);
    }
    PlayerLinks::Firebase(everyEvent);
}

}  // namespace

// True up to and including 86400 seconds after the account was made. It relies on created_at,
// which an accepted login sets from the reply.
bool UserData::CanSendAdjustData() const { return engine::WallClock::NowUnixSeconds() - created_at < 86401; }

// `type` selects the event, and `level` matters for type 7 alone. The record is written at the end
// of every call, so counters and first-time flags survive a restart; a type without a case changes
// nothing but is still written and logged. The records must have been read for the current player
// before this is called.
void UserData::RecordFirebase(int type, int level) {
    engine::Log::Info("RecordFirebase type:" + std::to_string(type) + " level:" + std::to_string(level));
    FirebaseRecord& r = firebaseRecord;
    switch (type) {
        case 1:
            r.VideoShowNum += 1;
            FirstAndEvery(r.firstShowRewardVideo, "Ad_RewardVideoUser", "Ad_RewardVideoEvent");
            // The count rises on any day, but milestones go out only during the account's first
            // day. A player who reaches the fifth video on day two gets no event for it, then or
            // later.
            if (CanSendAdjustData())
                if (const char* name = Milestone(r.VideoShowNum, kFirebaseVideos))
                    PlayerLinks::Firebase(name);
            break;
        case 2:
            r.Act_Battle += 1;
            // Unlike the videos, battle milestones have no time limit.
            if (const char* name = Milestone(r.Act_Battle, kFirebaseBattles))
                PlayerLinks::Firebase(name);
            break;
        case 3:
            FirstAndEvery(r.firstShowInterVideo, "Ad_InterVideoUser", "Ad_InterVideoEvent");
            break;
        case 5:
            if (!r.isPay) {
                r.isPay = true;
                PlayerLinks::Firebase("Pur_IapUser");
            }
            break;
        case 6: {
            const int64_t now = engine::WallClock::NowUnixSeconds();
            if (r.threeDayLoginTime == 0) {
                r.threeDayLoginTime = now;
                r.threeDayNum += 1;
                break;
            }
            const engine::WallClock::CivilTime stored = engine::WallClock::ToCivil(
                r.threeDayLoginTime * 1000, engine::WallClock::TimeZoneOffsetMinutes());
            const engine::WallClock::CivilTime utc = engine::WallClock::UtcNow();
            if (stored.year == utc.year && stored.month == utc.month && utc.day - stored.day == 1) {
                r.threeDayNum += 1;
            } else if (now - r.threeDayLoginTime >= 172800) {
                r.threeDayNum = 0;
                r.threeDayLoginTime = 0;
            }
            if (r.threeDayNum >= 3) {
                r.threeDayNum = 0;
                r.threeDayLoginTime = 0;
                PlayerLinks::Firebase("Act_Login3DaysEvent");
                if (!r.firstLoginThreeDay) {
                    r.firstLoginThreeDay = true;
                    PlayerLinks::Firebase("Act_Login3DaysUser");
                }
            }
            break;
        }
        case 7: {
            const std::pair<int, std::pair<bool*, const char*>> levels[] = {
                {10, {&r.firstPassLevel10, "Act_Level010User"}},
                {20, {&r.firstPassLevel20, "Act_Level020User"}},
                {30, {&r.firstPassLevel30, "Act_Level030User"}},
                {50, {&r.firstPassLevel50, "Act_Level050User"}},
                {80, {&r.firstPassLevel80, "Act_Level080User"}},
                {110, {&r.firstPassLevel110, "Act_Level110User"}}};
            // Only the exact level sends an event: passing level 20 sends its own and does not
            // make up for level 10. The pointers lead to the flags inside firebaseRecord, so
            // setting one here is what the write at the end saves, and passing the level again
            // stays silent.
            for (const auto& [at, flagAndName] : levels) {
                if (at == level && !*flagAndName.first) {
                    *flagAndName.first = true;
                    PlayerLinks::Firebase(flagAndName.second);
                }
            }
            break;
        }
        case 8:
            FirstAndEvery(r.firstShare, "Social_ShareUser", "Social_ShareEvent");
            break;
        default:
            break;
    }
    WriteFirebaseRecord();
}

// Keeps the attribution counters with the same type numbers as RecordFirebase for videos (1),
// battles (2) and interstitials (3), but in its own record and file. The two counts are
// independent, so a caller that wants both has to call both. Video milestones again stop after the
// first day, and the record is written on every call.
void UserData::RecordAdjust(int type) {
    engine::Log::Info("RecordAdjust type:" + std::to_string(type));
    AdjustRecord& r = adjustRecord;
    switch (type) {
        case 3:
            if (!r.InterVideoEvent) {
                r.InterVideoEvent = true;
                PlayerLinks::Role("interFirst");
            }
            PlayerLinks::Role("interEvery");
            break;
        case 2:
            r.Act_Battle += 1;
            if (const char* role = Milestone(r.Act_Battle, kAdjustBattles))
                PlayerLinks::Role(role);
            break;
        case 1:
            r.VideoShowNum += 1;
            if (CanSendAdjustData())
                if (const char* role = Milestone(r.VideoShowNum, kAdjustVideos))
                    PlayerLinks::Role(role);
            break;
        default:
            break;
    }
    WriteAdjustRecord();
}

// Reads one text member of the share settings. `error` follows the progress: it starts as the
// missing resource, is handed to the parser, and names the member when the document lacks it or
// holds something other than text. `withoutIt` ends the warning with what the caller goes without.
// The answer is then empty, which ShareLink takes as no link. It runs while UserData is being
// built, so it must not call GetInstance.
std::string UserData::ShareSetting(const char* member, const char* withoutIt) {
    auto asset = engine::Resources::Load<engine::TextAsset>(kShareSettings);
    std::string error = "the resource is missing";
    if (asset) {
        if (auto doc = JsonMapper::Parse(asset->Text(), error); doc && doc->is_object()) {
            auto value = doc->find(member);
            if (value != doc->end() && value->is_string()) return value->get<std::string>();
            error = std::string("it has no text member \"") + member + "\"";
        }
    }
    engine::Log::Warning(std::string("UserData: share settings \"") + kShareSettings + "\" cannot be read (" +
                         error + "); " + withoutIt);
    return "";
}

}  // namespace game
