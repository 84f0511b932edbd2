#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/data/records/AdjustRecord.h"
#include "src/data/records/DotRecord.h"
#include "src/data/records/FirebaseRecord.h"
#include "src/data/records/LocalPvpResultRecord.h"
#include "src/data/records/MysteryDot.h"
#include "src/data/records/OderRecordList.h"
#include "src/data/records/PopSpecialRecord.h"
#include "src/data/records/PurchaseRecordList.h"
#include "src/data/records/VideoRecord.h"
#include "src/data/tables/ArrowLevel.h"
#include "src/data/tables/BowLevel.h"
#include "src/data/tables/SightLevel.h"

namespace game {

struct LoginData;

// The player's record: identity and profile from the login reply, the two balances, the country, the
// equipped categories and the switches the server sets for this player. Balances, country and equipment
// change only through the setters, which store the value and announce it on the bus. One instance; main
// thread.
class UserData {
public:
    static constexpr int kFacebookReward = 50;  // cash of the social-binding reward

    // {"host": share host address, "graphEndpoint": the social network's picture endpoint}
    static constexpr const char* kShareSettings = "config/share";
    // The text `member` of the share settings; empty, logged with what that leaves (`withoutIt`), when it
    // cannot be read.
    static std::string ShareSetting(const char* member, const char* withoutIt);

    static UserData& GetInstance();

    std::string user_id;  // the player's server id; empty until the first login
    std::string facebook_id;
    // Downloaded head pictures (encoded image bytes, as the downloader delivers them) by social id.
    std::map<std::string, std::shared_ptr<const std::string>> heads;
    // The sprite name under which a picture of `heads` is drawn: kDownloadedHeadSprite + its key.
    static constexpr const char* kDownloadedHeadSprite = "downloaded_head/";
    bool HasHead(const std::string& key) const { return !key.empty() && heads.count(key) != 0; }
    std::string facebook_name;  // display name
    std::string nation;
    std::string user_name;
    std::string connection_id;  // assigned by the last login reply
    std::string Sex = "null";
    std::string Age = "null";
    std::string Email = "null";
    std::string GpsAdid = "null";      // Google advertising id
    std::string Adid = "null";         // attribution id
    std::string Idfa = "null";         // iOS advertising id
    std::string signalId = "null";     // push player id
    std::string signalToken = "null";  // push token
    std::string oppoToken = "null";
    std::string oppoSsoid = "null";
    bool PayUser = false;
    bool NewUser = false;
    int FreeNationCount = 0;
    int ChangeNationCost = 0;
    int64_t coin = 0;
    int64_t cash = 0;
    int EquipedBowId = 101;
    int EquipedArrowId = 201;
    int EquipedSightId = 301;
    bool freeSpin = false;
    bool dailyRewardReceive = false;
    int freeMatchCoolDown = 0;
    bool HomeAutoJump2Bonus = true;
    bool NoTipJump2Shop = true;
    bool map_ad = true;
    bool rate = true;
    int share_reward = 5;
    int selectHead = 1;
    int selectHeadFrame = 1;
    bool useOldScene = false;  // scene variant of the A/B test
    // Settings key: the language the player chose (the table's name for it) until an upload carrying it is
    // answered. While it is set, the choice wins over the language of the login reply.
    static constexpr const char* kLanguageUnsentKey = "languageUnsent";
    // Per-user record files, read after each login by the local-record readers.
    std::optional<PurchaseRecordList> purchaseRecordList;
    PopSpecialRecord popSpecialRecord;
    bool popGift = false;  // set by every login reply; the special-offer window clears it
    DotRecord dotRecord;
    // The four order journals of the purchase flow; the sync service empties a list once it is uploaded.
    OderRecordList startList;
    OderRecordList finishList;
    OderRecordList failList;
    OderRecordList cancelList;
    LocalPvpResultRecord pvpRecord;
    VideoRecord videoRecord;
    AdjustRecord adjustRecord;
    FirebaseRecord firebaseRecord;
    MysteryDot mysteryDot;
    bool localPush = false;
    std::string normal_deeplink;
    std::string result_deeplink;
    std::string challenge_deeplink;
    std::string kestaToken = "null";
    std::string kestaId = "null";
    std::map<std::string, std::string> fbNames;  // social display names by user id
    int64_t created_at = 0;                      // Unix seconds
    std::string newConfigTag;                    // "New" for the A/B group "B", else empty
    bool asymmetric = false;
    static inline bool isLogined = false;  // a login type is stored on this device

    int64_t GetCoin() const { return coin; }
    int64_t GetCash() const { return cash; }
    // Stores "new_coin" as decimal text and sends "Msg_CoinUpdate" with `UIChangeNow` (true: counters show
    // the value at once; false: the caller animates it).
    void SetCoin(int64_t c, bool UIChangeNow);
    void SetCash(int64_t c, bool UIChangeNow);  // "new_cash", "Msg_CashUpdate"
    const std::string& GetNation() const { return nation; }
    void SetNation(const std::string& c);  // "nation", "Msg_NationUpdate"

    // Store "EquipBow"/"EquipArrow"/"EquipSight" and send "EQUIP_CHANGE".
    void EquipBow(int id);
    void EquipArrow(int id);
    void EquipSight(int id);
    int GetEquipBow() const { return EquipedBowId; }
    int GetEquipArrow() const { return EquipedArrowId; }
    int GetEquipSight() const { return EquipedSightId; }
    bool HaveEquipBow(int id) const { return EquipedBowId == id; }
    bool HaveEquipSight(int id) const { return EquipedSightId == id; }

    // The level record of the equipped category at its owned level; level 01 of the first category
    // (10101, 20101, 30101) with an error line when the category is not owned or its level is unknown.
    // A default record when even that row is missing (tables not read yet).
    BowLevel GetEquipBowData() const;
    ArrowLevel GetEquipArrowData() const;
    SightLevel GetEquipSightData() const;

    // Arrow attack times (1 + the bow's attack bonus).
    double GetATK() const;
    static double GetATK(const ArrowLevel& arrow, const BowLevel& bow);

    // Whether the category is in the owned-equipment table.
    bool OwnItem(int cateid) const;
    // Stars over the unlocked career levels.
    int GetAllStar() const;

    // The purchase journal holds entries that the server has not verified yet.
    bool HavePurchaseNotComplete() const;
    // At most two automatic special offers shown today, the login's pop-up allowance unused, and one of the
    // server's pop-up switches on.
    bool shouldPopSpecial() const;
    // The cached display name, or empty.
    std::string GetRankFBName(const std::string& userId) const;
    // Drops every downloaded head picture (`heads`), the player's own included; each mode scene calls it
    // when it is created. Display names stay.
    void ClearTextureCacha() { heads.clear(); }

    // Local record files of the player (`user_id`, empty before the first login). A missing file gives an
    // empty record; a damaged one is kept aside under a ".damaged" name and also gives an empty record.
    // Writers replace the file whole and leave the held record as it is when the write fails.
    void ReadPurchaseRecord();
    void ReadOderRecord();  // the four journals
    void ReadPopSpecialRecord();
    void ReadDotRecord();
    void ReadMyseteryDotRecord();
    void ReadPvpRecord();
    void ReadVideoRecord();
    // These two keep the held counters when the file is missing (fresh ones when it is damaged).
    void ReadAdjustRecord();
    void ReadFirebaseRecord();
    // The login window: a stored login type name logs the device in (isLogined, the cache's loginType); an
    // empty file logs it out; a missing file changes nothing; an unknown name counts as empty.
    void ReadLoginTypeRecord();
    void ReadArenaOpenRecord();  // no caller
    void ReadLoginIDRecord();    // no caller
    // Each sends "Msg_UploadPay" with its journal number (start 0, finish 1, fail 2, cancel 3), then writes.
    bool WriteStartOderRecord();
    bool WriteFinishOderRecord();
    bool WriteFailOderRecord();
    bool WriteCancelOderRecord();
    bool WritePopSpecialRecord();
    bool WriteDotRecord();
    bool WriteMyseteryDotRecord();
    bool WritePvpRecord();
    bool WriteVideoRecord();
    bool WriteAdjustRecord();
    bool WriteFirebaseRecord();
    bool WriteArenaOpenRecord();  // GameData::isOpenNewArena as "True"/"False"
    // The login type's name, or the empty text at logout; one file per device.
    bool WriteLoginTypeRecord(const std::string& loginType);
    bool WriteLoginIDRecord();  // facebook_id; no caller
    // "/" + prefix + user_id + suffix; nullopt, with a refusal logged, when `user_id` is not fit for a file
    // name (the empty id of a guest is).
    std::optional<std::string> RecordPath(const char* prefix, const char* suffix) const;

    // Milestone counters. RecordFirebase: 1 rewarded video, 2 match, 3 interstitial, 5 purchase, 6 login,
    // 7 career level `level` won, 8 share; RecordAdjust: 1 rewarded video, 2 match, 3 interstitial. Each
    // sends its milestone events and writes its counter file; other types only log.
    void RecordFirebase(int type, int level = 0);
    void RecordAdjust(int type);
    // The account is in its first day: under 86,401 s since `created_at`.
    bool CanSendAdjustData() const;

    // The platform setting listing the devices (","-separated ids) whose analytics design events are not
    // sent in a release build.
    static constexpr const char* kTestDevices = "testDevices";

    // Start-up: balances, country and equipped categories from the stored settings, and whether this
    // device is a test device.
    void LoadData();
    static bool IsTestDevice(const std::string& deviceId);

    // Applies a login reply whose code was "200". Everything that can refuse the reply (no player id, an id
    // unfit for file names, a malformed record or level id, a configuration table that fails) is checked
    // before the first change: a refused reply changes nothing but `user_id`, which it empties (the login
    // window's failed-login test), the request client's logged-in flag, which it clears, and the logging
    // switch; it shows the network-error dialog and answers false.
    bool JsonToUserData(const std::string& reply);

private:
    UserData();

    bool WriteOderRecord(int journal, const OderRecordList& list, const char* suffix);
    void FailLogin(const std::string& reply, const LoginData* data, const std::string& why);
    void DrawSceneVariant(int testPercent);
};

}  // namespace game
