#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "src/data/player/OwnData.h"
#include "src/data/player/OwnItem.h"
#include "src/data/tables/AIFirstShoot.h"
#include "src/data/tables/AISecondShoot.h"
#include "src/data/tables/AppChannel.h"
#include "src/data/tables/ArrowLevel.h"
#include "src/data/tables/BowLevel.h"
#include "src/data/tables/CashConfig.h"
#include "src/data/tables/Category.h"
#include "src/data/tables/CoinConfig.h"
#include "src/data/tables/GlobalConfig.h"
#include "src/data/tables/HuntingAnimalConfig.h"
#include "src/data/tables/HuntingScene.h"
#include "src/data/tables/LevelData.h"
#include "src/data/tables/LevelInfo.h"
#include "src/data/tables/LuckyConfig.h"
#include "src/data/tables/OfflineEntryData.h"
#include "src/data/tables/ProjectConfig.h"
#include "src/data/tables/PurchaseConfig.h"
#include "src/data/tables/SightLevel.h"
#include "src/data/tables/StarData.h"
#include "src/data/tables/TargetData.h"

namespace game {

// The game's static configuration: the project settings, the JSON tables under "config/" (read after each
// login in the player's A/B variant), and beside them the owned equipment and the unlocked levels, keyed by
// the same ids. One instance, made on first use. Main thread.
class GameData {
public:
    // Every table read after a login, read whole before any of it replaces what is held.
    struct Tables {
        std::map<int, LuckyConfig> LuckyData;
        std::map<int, CoinConfig> CoinData;
        std::map<int, CashConfig> CashData;
        std::map<int, Category> ItemData;
        std::map<int, SightLevel> SightLevelDic;
        std::map<int, BowLevel> BowLevelDic;
        std::map<int, ArrowLevel> ArrowLevelDic;
        std::map<int, OfflineEntryData> MatchDic;
        std::map<int, StarData> StarDataDic;
        std::map<int, AIFirstShoot> AIFirstData;
        std::map<std::string, AISecondShoot> AISecondData;
        std::optional<GlobalConfig> globalConfig;  // the last row; none for an empty table
        std::map<int, HuntingAnimalConfig> HuntingAnimalDic;
        std::map<int, HuntingScene> HuntingSceneDic;
    };

    static constexpr int kHuntingSceneCount = 4;

    static GameData& GetInstance();

    std::map<int, StarData> StarDataDic;
    std::map<int, OfflineEntryData> MatchDic;
    std::map<int, Category> ItemData;
    std::map<int, ArrowLevel> ArrowLevelDic;
    std::map<int, BowLevel> BowLevelDic;
    std::map<int, SightLevel> SightLevelDic;
    std::map<int, LuckyConfig> LuckyData;
    std::map<int, AIFirstShoot> AIFirstData;
    std::map<std::string, AISecondShoot> AISecondData;
    std::map<int, CoinConfig> CoinData;
    std::map<int, CashConfig> CashData;
    std::map<int, HuntingAnimalConfig> HuntingAnimalDic;
    std::map<int, HuntingScene> HuntingSceneDic;
    std::map<int, OwnItem> OwnItemDic;      // owned equipment by category id
    std::optional<OwnData> ownedData;       // the owned-equipment file's record
    std::map<int, LevelInfo> LevelDic;      // level definitions by level number from 1
    std::vector<LevelData> UnlockLevelDic;  // unlocked levels, in the order they were added
    bool GetServerNormalLevel = false;
    bool LevelSync = false;
    std::string localLevelStr;
    ProjectConfig projectConfig;
    std::map<int, std::string> boxCodeDic;  // verification code per box slot, kept for the box in boxCodeBox
    std::map<int, std::string> boxCodeBox;  // the box (PvpBoxData::Key) each slot's code was fetched for
    // A slot's code belongs to the box it was fetched for: it is dropped once the slot holds another box
    // (`box` empty: none), and the slot's code is kept for `box` from now on.
    void KeepBoxCodeFor(int position, const std::string& box);
    // The slot's code is spent or refused: the next opening fetches a new one.
    void DropBoxCode(int position);

    static const std::vector<std::string> languages;  // languages with their own localized pictures
    static inline bool isOpenNewArena = false;
    static inline bool isOpenRewardAndAds = false;
    static inline bool isShowRank = false;
    static inline float closeShowTime = 1;  // seconds before the offer windows show their close button
    static inline bool isBuyAds = false;
    static inline GlobalConfig globalConfig;

    std::string GetVersionName() const { return projectConfig.GetVersionName(); }
    std::string GetVersionCompareStr() const;
    AppChannel GetChannel() const { return projectConfig.GetChannel(); }
    const ProjectConfig& GetProjectConfig() const { return projectConfig; }
    static void SetLocalVersion(const std::string& v);
    static std::string GetLocalVersion();  // "0" when none is stored

    // Start-up reading, before any login: level definitions, the device's guest level progress, the owned
    // equipment, the store products.
    void LoginBeforeReadData();

    // ---- Level definitions and progress. Progress text: newest level, "!", then "level,stars" entries
    // joined by ";" ("12!1,3;2,2"). ----
    static constexpr int kBuiltInLevels = 240;
    static constexpr const char* kLevelFile = "/level_combine.text";
    static constexpr const char* kLevelDigestFile =
        "/SingleConfig.txt";  // the downloaded level file's digest
    static constexpr const char* kLegacyProgressFile = "/UnlockLevel.txt";
    static constexpr const char* kDefaultProgress = "1!1,0";

    // The downloaded level file when there is one that reads, else the built-in "levels/level_N".
    void ReadLevelData();
    // The levels of a downloaded level file's text, numbered from 1 in file order; nullopt with the reason
    // (naming the level) in `error` when any part does not map. No I/O.
    static std::optional<std::map<int, LevelInfo>> ParseLevelFile(std::string_view text, std::string& error);
    // The progress file of the logged-in player (the guest's before login), migrating the legacy plain file.
    void ReadUnlockLevelData();
    // Replaces the progress with the one `s` describes; false, with nothing changed, when `s` does not
    // follow the grammar or repeats a level. The empty text changes nothing and answers true.
    bool ConvertStringToLevels(const std::string& s);
    std::string ConvertLevelsToString() const;
    // Writes the scrambled progress file; false (logged) when it cannot.
    bool WriteLevel2Local();
    bool IsLevelUnlock(int index) const;
    // Adds the level (no stars), makes it the newest, writes the file, and sends at most one milestone event.
    void UnlockLevel(int index);
    // The record of an unlocked level; null (logged) for a locked one.
    const LevelData* GetLevelData(int index) const;
    // Replaces the record of an unlocked level; the file is written in either case.
    void ChangeLevelInfo(const LevelData& data);
    static int GetNewstLevel();
    static void SetNewstLevel(int level);
    // The translated task text for task types 1 to 4, else the empty text.
    static std::string GetTaskDesc(int t);
    static int GetTotalStars(int mode);
    // "/UnlockLevelEncrypt" + the player id while logged in (empty otherwise) + ".txt".
    static std::string ProgressFilePath();

    // ---- Owned equipment (category ids: first digit 1 bow, 2 arrow, 3 sight; level id = category * 100 +
    // level). ----
    // The owned-equipment file into the table; the starter items when it is missing or damaged.
    void ReadOwnItemData();
    // Grants `num` cards of a category or level id; with `showDot` the new-equipment mark is decided before
    // the cards are added and the marks file written. Does not write the owned file.
    void AddItem(int id, int num, bool showDot);
    // The table into `ownedData` and the owned file.
    bool RefreshAndUpdateItemTable();
    bool UpdateItemTable();
    bool IsEquipUnlock(int index) const { return OwnItemDic.count(index) > 0; }
    void EraseDot(int cate_id);
    // One level up: `exp` loses the current level's exp_to_next, the level id grows by 1, the file is
    // written. False (logged) when the category is not owned or its level is unknown.
    bool UpgradeBow(int index);
    bool UpgradeArrow(int index);
    bool UpgradeSight(int index);
    void UnlockEquip(int index);
    // The level record of the owned level, or of level 01 when not owned; null (logged) when unknown.
    const BowLevel* GetBowLevel(int index) const;
    const ArrowLevel* GetArrowLevel(int index) const;
    const SightLevel* GetSightLevel(int index) const;
    const BowLevel* GetBowLevelPrimery(int index) const;
    const ArrowLevel* GetArrowLevelPrimery(int index) const;
    const SightLevel* GetSightLevelPrimery(int index) const;
    // exp_to_next of the current level row of a category (level 01 when not owned): 0 at the last level,
    // -1 (logged) without a row.
    int ExpToNext(int category) const;
    int GetOwneBowNum() const;
    int GetOwneArrowNum() const;
    int GetOwneSightNum() const;
    int ValidBowLevel(int id) const { return BowLevelDic.count(id) ? id : 10101; }
    int ValidArrowLevel(int id) const { return ArrowLevelDic.count(id) ? id : 20101; }
    int ValidSightLevel(int id) const { return SightLevelDic.count(id) ? id : 30101; }
    int ValidBow(int id) const { return ItemData.count(id) ? id : 101; }
    int ValidArrow(int id) const { return ItemData.count(id) ? id : 201; }
    int ValidSight(int id) const { return ItemData.count(id) ? id : 301; }

    // ---- Store products ----
    std::map<std::string, PurchaseConfig> PurchaseData;       // by product id
    std::map<std::string, PurchaseConfig> KestaPurchaseData;  // by kesta_id, KESTA channel only
    static inline bool SkuPriceGot = false;                   // every store price is in
    // The channel's product table; false (logged, tables unchanged) when it is missing or malformed.
    bool ReadPurchaseData();
    // Asks the store for every product's price, in product-id order; true once all are in ("Msg_SkuGot"
    // then). False while the store answers no price or "wait" for a product, or when a micro amount is not
    // a whole number; products before it keep their new values.
    bool GetSkuPrices();
    std::string GetItemPriceLocal(const std::string& sku) const;
    // The configured price; empty (logged) for a product the table lacks.
    std::string GetItemPrice(const std::string& sku) const;

    // ---- Wi-Fi arena draws (the hosting phone) ----
    // One of the arena's "number,speed" targets, uniformly; nullopt (logged) for an unknown arena or a
    // target text off its form. Drawn from `generator`: the game's own on the main thread, the match
    // host's own on its request threads (the tables are only read).
    std::optional<TargetData> GetWifiEntryTargetData(
        int entry_id, std::mt19937& generator = engine::Random::Generator()) const;
    // The four sets: distance N and a wind speed drawn in [min, max) of wind N.
    std::optional<std::vector<OneRoundState>> GetWifiEntryRoundsData(
        int entry_id, std::mt19937& generator = engine::Random::Generator()) const;

    // Reads every after-login table in the variant `tag` ("New" or empty) without touching what is held.
    // nullopt when a table is missing or malformed; the error is logged and names the table.
    static std::optional<Tables> ReadTables(const std::string& tag);
    // Replaces every after-login table (each emptied first) and sets the stat-bar maxima of ProjectConst
    // from the global row (kept from before when the new table had none).
    void ApplyTables(Tables tables);
    // Both, in the variant of UserData::newConfigTag. False, with nothing changed, when a table fails.
    bool GetData();

    // The sum of stars over the unlocked career levels.
    int GetCurrentStars() const;

    // `lan` when it has its own pictures, otherwise "English".
    static std::string GetLanguageImageString(const std::string& lan);

private:
    GameData();
};

}  // namespace game
