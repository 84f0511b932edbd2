/*
 * Reads the configuration tables in two phases, so that a failure part way leaves the held tables
 * alone: ReadTables builds a complete Tables value, and ApplyTables moves it into the instance.
 * GetData joins the two after a login, while LoginBeforeReadData loads the owned equipment
 * separately. The instance sits in Slot, is made by GetInstance on demand and is destroyed by a
 * reset. Values in static fields and in ProjectConst outlive it, so ResetShared restores those.
 */
#include "src/data/GameData.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Settings.h"
#include "src/data/PlayerPreferDefine.h"
#include "src/data/ProjectConst.h"
#include "src/data/UserData.h"
#include "src/shell/GameSingletons.h"

namespace game {

const std::vector<std::string> GameData::languages = {
    "Chinese", "Chinese (Traditional)", "English", "German", "Japanese", "Korean", "Portuguese", "Spanish",
    "Turkish"};

namespace {

// Owns the instance. A reset empties the pointer, so a reference obtained from GetInstance must
// not be kept across one.
std::unique_ptr<GameData>& Slot() {
    static std::unique_ptr<GameData> slot;
    return slot;
}

// These fields belong to the class, so destroying the instance does not touch them. The values
// here repeat the initialisers in the class and have to change together with them.
void ResetShared() {
    GameData::isOpenNewArena = false;
    GameData::isOpenRewardAndAds = false;
    GameData::isShowRank = false;
    GameData::closeShowTime = 1;
    GameData::isBuyAds = false;
    GameData::globalConfig = GlobalConfig();
    ProjectConst::ResetRuntimeValues();
}

// A table's rows, or nullopt with the failure logged. `path` is the resource name with its variant.
template <class R>
std::optional<std::vector<R>> ReadRows(const std::string& path) {
    auto asset = engine::Resources::Load<engine::TextAsset>(path);
    std::string error;
    std::optional<std::vector<R>> rows;
    if (!asset) {
        error = "the resource is missing";
    } else {
        rows = JsonMapper::ReadArray<R>(asset->Text(), error);
    }
    // A missing resource and a failed parse both leave rows empty, so the two failures share this
    // one log line, told apart by the error text.
    if (!rows) {
        engine::Log::Error("GameData: configuration table \"" + path + "\" cannot be read (" + error +
                           "); no table was changed. Fix resources/" + path + ".json");
    }
    return rows;
}

// Rows by key; a later row with the same key replaces the earlier one.
template <class K, class R, class KeyOf>
bool ReadTable(const std::string& path, std::map<K, R>& out, KeyOf keyOf) {
    auto rows = ReadRows<R>(path);
    if (!rows) return false;
    // Rows are visited by non-const reference, which lets keyOf fill in derived fields before the
    // row is stored.
    for (R& row : *rows) {
        // The key is taken before the row is moved from; computing it inside the call below would
        // leave the order of the two open.
        K key = keyOf(row);
        out.insert_or_assign(std::move(key), std::move(row));
    }
    return true;
}

// Derives the nested entry, the wind list and the distance list from the flat columns of a row. It
// has to run before the row is keyed, because the match table uses entry.id.
void BuildWifiEntry(OfflineEntryData& row) {
    row.entry.id = row.id;
    row.entry.name = row.name;
    row.entry.fee = row.fee;
    row.entry.count = row.id;
    // The price is twice the fee, so a fee of 500 gives 1000.
    row.entry.price = 2 * row.fee;
    row.entry.is_unlock = false;
    row.entry.unlock_rule = {row.unlock_desc, std::to_string(row.unlock_num)};
    row.entry.unlock_process = {0, 0};
    row.wind = {row.speed_1, row.speed_2, row.speed_3, row.speed_4};
    row.distance = {static_cast<float>(row.distance_1), static_cast<float>(row.distance_2),
                    static_cast<float>(row.distance_3), static_cast<float>(row.distance_4)};
}

}  // namespace

GameData::GameData() : projectConfig(ProjectConfig::Load()) {}

GameData& GameData::GetInstance() {
    // The static initialiser runs once per process, so the handler is registered a single time
    // even though the instance can be made again after each reset.
    static const bool registered = [] {
        GameSingletons::OnReset([] {
            Slot().reset();
            ResetShared();
        });
        return true;
    }();
    (void)registered;
    if (!Slot()) {
        Slot().reset(new GameData());
        // Making an instance also publishes its debug flag and overwrites the stored version with
        // the running one. Code that needs the version stored by an earlier run must call
        // GetLocalVersion, which is static, before the first GetInstance.
        ProjectConst::IsDebug = Slot()->projectConfig.IsDebug;
        SetLocalVersion(Slot()->GetVersionName());
    }
    return *Slot();
}

// Joins the three numbers without padding: 1, 4 and 12 give "1.4.12".
std::string GameData::GetVersionCompareStr() const {
    return std::to_string(projectConfig.Major_Version_Number) + "." +
           std::to_string(projectConfig.Minor_Version_Number) + "." +
           std::to_string(projectConfig.Revision_Number);
}

void GameData::SetLocalVersion(const std::string& v) {
    engine::Settings::Instance().SetString(PlayerPreferDefine::Version, v);
}

std::string GameData::GetLocalVersion() {
    return engine::Settings::Instance().GetString(PlayerPreferDefine::Version, "0");
}

void GameData::LoginBeforeReadData() {
    ownedData = OwnData::ReadFromDisk();
    // The index is rebuilt from scratch and holds copies, so a later change to OwnItemDic does not
    // reach ownedData. When two items share a cate_id, the later one in the file wins.
    OwnItemDic.clear();
    for (const OwnItem& item : ownedData->items) OwnItemDic.insert_or_assign(item.cate_id, item);
}

std::optional<GameData::Tables> GameData::ReadTables(const std::string& tag) {
    Tables t;
    // The && chain stops at the first table that fails, so one call logs one failure. Only names
    // with the tag appended differ by variant: "New" reads "config/sight_levelNew", while
    // "config/star" is the same for everyone.
    bool ok =
        ReadTable("config/luckyconfig", t.LuckyData, [](const LuckyConfig& r) { return r.id; }) &&
        ReadTable("config/coinconfig", t.CoinData, [](const CoinConfig& r) { return r.id; }) &&
        ReadTable("config/cashconfig", t.CashData, [](const CashConfig& r) { return r.id; }) &&
        ReadTable("config/category", t.ItemData, [](const Category& r) { return r.id; }) &&
        ReadTable("config/sight_level" + tag, t.SightLevelDic,
                  [](SightLevel& r) {
                      // Set here because keyOf sees the row before it is moved into the map; 1
                      // gives true, any other number false.
                      r.realShowDis = r.showDis == 1;
                      return r.id;
                  }) &&
        ReadTable("config/bow_level" + tag, t.BowLevelDic, [](const BowLevel& r) { return r.id; }) &&
        ReadTable("config/arrow_level" + tag, t.ArrowLevelDic, [](const ArrowLevel& r) { return r.id; }) &&
        ReadTable("config/match_config", t.MatchDic,
                  [](OfflineEntryData& r) {
                      // Must come first: it copies row.id into entry.id, which is the key returned
                      // next.
                      BuildWifiEntry(r);
                      return r.entry.id;
                  }) &&
        ReadTable("config/star", t.StarDataDic, [](const StarData& r) { return r.id; }) &&
        ReadTable("config/FirstShoot", t.AIFirstData, [](const AIFirstShoot& r) { return r.FirstShoot; }) &&
        ReadTable("config/SecondShoot", t.AISecondData, [](const AISecondShoot& r) { return r.CoShoot; });
    if (!ok) return std::nullopt;

    const std::string globalPath = "config/vx_globalConfig" + tag;
    auto globalRows = ReadRows<GlobalConfig>(globalPath);
    if (!globalRows) return std::nullopt;
    // Without rows the optional stays empty, which tells ApplyTables to keep the global row
    // already held.
    if (!globalRows->empty()) t.globalConfig = globalRows->back();

    const std::string animalPath = "config/huntAnimalConfig" + tag;
    auto animals = ReadRows<HuntingAnimalConfig>(animalPath);
    if (!animals) return std::nullopt;
    for (HuntingAnimalConfig& animal : *animals) {
        // The id is copied out first because emplace may have moved from the animal even when it
        // refuses the key, and the log line still needs it. Unlike the tables above, a duplicate
        // here fails the whole read.
        int id = animal.id;
        if (!t.HuntingAnimalDic.emplace(id, std::move(animal)).second) {
            engine::Log::Error("GameData: configuration table \"" + animalPath + "\" has the animal id " +
                               std::to_string(id) +
                               " twice; no table was changed. Give every row its own id");
            return std::nullopt;
        }
    }

    // Layouts are numbered from 0 to 3, and the number in the file name becomes the key in
    // HuntingSceneDic.
    for (int n = 0; n < kHuntingSceneCount; ++n) {
        const std::string path = "HuntingConfig/huntingScene_" + std::to_string(n) + tag;
        auto asset = engine::Resources::Load<engine::TextAsset>(path);
        // Preset for the case where the asset is null and the parser, which receives this same
        // string, is not called.
        std::string error = "the resource is missing";
        std::optional<HuntingScene> scene;
        if (asset)
            scene = JsonMapper::ReadObject<HuntingScene>(asset->Text(), JsonMapper::Mode::Converting, error);
        if (!scene) {
            engine::Log::Error("GameData: hunting layout \"" + path + "\" cannot be read (" + error +
                               "); no table was changed. Fix resources/" + path + ".json");
            return std::nullopt;
        }
        t.HuntingSceneDic.emplace(n, std::move(*scene));
    }
    return t;
}

// Takes the tables by value so the maps can be moved instead of copied. A table added to Tables
// needs its line here as well, or it is read and then dropped.
void GameData::ApplyTables(Tables tables) {
    LuckyData = std::move(tables.LuckyData);
    CoinData = std::move(tables.CoinData);
    CashData = std::move(tables.CashData);
    ItemData = std::move(tables.ItemData);
    SightLevelDic = std::move(tables.SightLevelDic);
    BowLevelDic = std::move(tables.BowLevelDic);
    ArrowLevelDic = std::move(tables.ArrowLevelDic);
    MatchDic = std::move(tables.MatchDic);
    StarDataDic = std::move(tables.StarDataDic);
    AIFirstData = std::move(tables.AIFirstData);
    AISecondData = std::move(tables.AISecondData);
    // This has to precede the ProjectConst lines, which copy from globalConfig whether it was just
    // replaced or kept.
    if (tables.globalConfig) globalConfig = *tables.globalConfig;
    ProjectConst::MaxArrowAtk = globalConfig.max_atk_show;
    ProjectConst::MaxArrowSpeed = globalConfig.max_speed_show;
    ProjectConst::MaxDefend = globalConfig.MaxDefend;
    ProjectConst::MaxBowAtkAddNum = globalConfig.max_atk_add_show;
    ProjectConst::MaxBowRange = globalConfig.max_range_show;
    ProjectConst::MaxControl = globalConfig.MaxControl;
    ProjectConst::MaxPullSpeed = globalConfig.MaxPullSpeed;
    ProjectConst::MaxAimSpeed = globalConfig.MaxAimSpeed;
    ProjectConst::MaxZoom = globalConfig.MaxZoom;
    HuntingAnimalDic = std::move(tables.HuntingAnimalDic);
    HuntingSceneDic = std::move(tables.HuntingSceneDic);
}

bool GameData::GetData() {
    // The tag is looked up at this moment, so it must be set in UserData before the call.
    std::optional<Tables> tables = ReadTables(UserData::GetInstance().newConfigTag);
    if (!tables) return false;
    ApplyTables(std::move(*tables));
    return true;
}

// Three levels with 3, 2 and 0 stars give 5; with no unlocked levels the sum is 0.
int GameData::GetCurrentStars() const {
    int stars = 0;
    for (const auto& [id, level] : UnlockLevelDic) stars += level.Star;
    return stars;
}

// The match is exact and case-sensitive: "German" is returned as it is, "german" becomes
// "English".
std::string GameData::GetLanguageImageString(const std::string& lan) {
    return std::find(languages.begin(), languages.end(), lan) != languages.end() ? lan : "English";
}

// One empty price is enough for false. An empty product list has nothing to fail on and gives
// true.
bool GameData::GetSkuPrices() const {
    for (const auto& product : storeProducts) {
        if (product.price.empty()) return false;
    }
    return true;
}

}  // namespace game
