#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "src/career/LevelData.h"
#include "src/data/AIFirstShoot.h"
#include "src/data/AISecondShoot.h"
#include "src/data/AppChannel.h"
#include "src/data/ArrowLevel.h"
#include "src/data/BowLevel.h"
#include "src/data/CashConfig.h"
#include "src/data/Category.h"
#include "src/data/CoinConfig.h"
#include "src/data/GlobalConfig.h"
#include "src/data/HuntingAnimalConfig.h"
#include "src/data/LuckyConfig.h"
#include "src/data/OwnData.h"
#include "src/data/OwnItem.h"
#include "src/data/ProjectConfig.h"
#include "src/data/SightLevel.h"
#include "src/data/StarData.h"
#include "src/hunting/HuntingScene.h"
#include "src/wifi/OfflineEntryData.h"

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
    std::map<int, OwnItem> OwnItemDic;  // owned equipment by category id
    std::optional<OwnData> ownedData;   // the owned-equipment file's record
    std::map<int, LevelData> UnlockLevelDic;
    bool GetServerNormalLevel = false;
    bool LevelSync = false;
    std::string localLevelStr;
    ProjectConfig projectConfig;
    std::map<int, std::string> boxCodeDic;  // verification code per box slot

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

    // Start-up reading, before any login: for now the owned-equipment file. The level definitions, the
    // level progress and the store products join it, in that order around it, with their own work.
    void LoginBeforeReadData();

    // The build's store products with the localised price the platform reported (empty until then); filled
    // by the store-products reading.
    struct StoreProduct {
        std::string productId;
        std::string price;
    };
    std::vector<StoreProduct> storeProducts;
    // True once the platform has reported a price for every store product.
    bool GetSkuPrices() const;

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
