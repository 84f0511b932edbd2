/*
 * Loads the configuration tables, level definitions, level progress, owned equipment and shop
 * prices, and answers questions about them. GetData reads a whole set of tables into a local value
 * and hands it to ApplyTables only when all of them parsed, while LoginBeforeReadData fills the
 * per-player side. Equipment is held twice: OwnItemDic is what the methods change, ownedData is
 * the form written to disk, and RefreshAndUpdateItemTable carries the first into the second.
 * Category and level ids are tied by arithmetic, category * 100 + level, so 10103 is level 3 of
 * bow 101.
 */
#include "src/data/tables/GameData.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <utility>

#include "engine/core/Asset.h"
#include "engine/core/FileStore.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Settings.h"
#include "engine/text/Culture.h"
#include "engine/text/LocalizationTable.h"
#include "engine/text/NumberFormat.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/LevelProgressText.h"
#include "src/data/player/PlayerLinks.h"
#include "src/data/player/PlayerPreferDefine.h"
#include "src/data/player/UserData.h"
#include "src/data/store/RecordFile.h"
#include "src/data/store/StringEncrypt.h"
#include "src/data/tables/ProjectConst.h"
#include "src/data/tables/TargetRecord.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/scenes/GameSingletons.h"
#include "src/shell/util/DecimalExtension.h"
#include "src/shell/util/GameUtil.h"

namespace game {

const std::vector<std::string> GameData::languages = {
    "Chinese", "Chinese (Traditional)", "English", "German", "Japanese", "Korean", "Portuguese", "Spanish",
    "Turkish"};

namespace {

std::unique_ptr<GameData>& Slot() {
    static std::unique_ptr<GameData> slot;
    return slot;
}

// These values are static and outlive the instance, so a reset has to put each back by hand; a new
// static that belongs to a session needs its line here too.
void ResetShared() {
    GameData::isOpenNewArena = false;
    GameData::isOpenRewardAndAds = false;
    GameData::isShowRank = false;
    GameData::closeShowTime = 1;
    GameData::isBuyAds = false;
    GameData::SkuPriceGot = false;
    GameData::globalConfig = GlobalConfig();
    ProjectConst::ResetRuntimeValues();
}

// What a resource's text read into, kept by path: every login reads all the tables again, and parsing them
// was most of that frame. A record holds while the text and the mapper's culture and conversions it was read
// with are unchanged. Any thread.
struct ParsedText {
    std::shared_ptr<const engine::TextAsset> source;
    const engine::Culture* culture = nullptr;
    bool conversions = false;
    // The type is erased and not recorded, so one path must be read as one T throughout.
    std::shared_ptr<const void> value;
};

std::mutex& ParsedMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, ParsedText>& Parsed() {
    static auto* parsed = new std::map<std::string, ParsedText>;
    return *parsed;
}

// `read(text, error)` answers an optional T; a copy of the kept T when the text was read before alike.
template <class T, class Read>
std::optional<T> ReadKept(const std::string& path, const std::shared_ptr<engine::TextAsset>& asset, Read read,
                          std::string& error) {
    const engine::Culture* culture = &JsonMapper::GetCulture();
    const bool conversions = JsonMapper::ReadingConversionsRegistered();
    {
        // The lock covers the lookup and the copy but not the parse further down; two threads may
        // then parse the same path at once, and the later result replaces the earlier.
        std::lock_guard<std::mutex> lock(ParsedMutex());
        auto it = Parsed().find(path);
        if (it != Parsed().end()) {
            ParsedText& kept = it->second;
            if (kept.culture == culture && kept.conversions == conversions &&
                (kept.source == asset || kept.source->Text() == asset->Text())) {
                // Adopting the new asset makes the next check a pointer comparison while the same
                // asset is handed out; otherwise each read of a reloaded resource would compare
                // the whole text again.
                kept.source = asset;
                // The caller gets its own copy, so ReadTable may change and move rows without
                // touching the kept ones.
                return *std::static_pointer_cast<const T>(kept.value);
            }
        }
    }
    std::optional<T> value = read(asset->Text(), error);
    if (!value) return value;
    std::lock_guard<std::mutex> lock(ParsedMutex());
    Parsed()[path] = ParsedText{asset, culture, conversions, std::make_shared<const T>(*value)};
    return value;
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
        rows = ReadKept<std::vector<R>>(
            path, asset, [](const std::string& text, std::string& e) { return JsonMapper::ReadArray<R>(text, e); },
            error);
    }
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
    for (R& row : *rows) {
        // `keyOf` gets the row by reference and may fill derived fields; it runs before the move
        // because afterwards the row is spent.
        K key = keyOf(row);
        out.insert_or_assign(std::move(key), std::move(row));
    }
    return true;
}

// Builds the arena record and the four-element wind and distance lists from the flat columns of a
// row. The row is already a copy of the kept one, so each load makes a fresh EntryData and changes
// to a shared record cannot leak into the next load.
void BuildWifiEntry(OfflineEntryData& row) {
    auto entry = std::make_shared<EntryData>();
    entry->id = row.id;
    entry->name = row.name;
    entry->fee = row.fee;
    entry->count = row.id;
    entry->price = 2 * row.fee;
    entry->is_unlock = false;
    entry->unlock_rule = {row.unlock_desc, std::to_string(row.unlock_num)};
    entry->unlock_process = {0, 0};
    row.entry = std::move(entry);
    row.wind = {row.speed_1, row.speed_2, row.speed_3, row.speed_4};
    row.distance = {static_cast<float>(row.distance_1), static_cast<float>(row.distance_2),
                    static_cast<float>(row.distance_3), static_cast<float>(row.distance_4)};
}

}  // namespace

GameData::GameData() : projectConfig(ProjectConfig::Load()) {}

GameData& GameData::GetInstance() {
    // Initialised once per process, so the reset handler is registered a single time even though
    // the slot is filled again after each reset.
    static const bool kGameDataRegistered = [] {
        GameSingletons::OnReset([] {
            Slot().reset();
            ResetShared();
        });
        return true;
    }();
    (void)kGameDataRegistered;
    if (!Slot()) {
        Slot().reset(new GameData());
        DataCache::SetItemCredit([](int id, int count, bool showDot) {
            // Looked up at call time instead of captured, so the callback stays valid after a
            // reset has replaced the instance.
            GameData& data = GameData::GetInstance();
            data.AddItem(id, count, showDot);
            data.RefreshAndUpdateItemTable();
        });
        ProjectConst::IsDebug = Slot()->projectConfig.IsDebug;
        SetLocalVersion(Slot()->GetVersionName());
    }
    return *Slot();
}

std::string GameData::GetVersionCompareStr() const {
    return std::to_string(projectConfig.Major_Version_Number) + "." +
           std::to_string(projectConfig.Minor_Version_Number) + "." +
           std::to_string(projectConfig.Revision_Number);
}

// Ties the code kept for a position to the box lying there. The same box leaves the code alone;
// another box, or a position seen for the first time, erases it and records the new owner.
void GameData::KeepBoxCodeFor(int position, const std::string& box) {
    auto owner = boxCodeBox.find(position);
    if (owner != boxCodeBox.end() && owner->second == box) return;
    boxCodeDic.erase(position);
    boxCodeBox[position] = box;
}

void GameData::DropBoxCode(int position) { boxCodeDic.erase(position); }

void GameData::SetLocalVersion(const std::string& v) {
    engine::Settings::Instance().SetString(PlayerPreferDefine::Version, v);
}

std::string GameData::GetLocalVersion() {
    return engine::Settings::Instance().GetString(PlayerPreferDefine::Version, "0");
}

// The progress file is named after the player id, so the login state and user_id must be set
// before this runs. The config tables are read in GetData, not here.
void GameData::LoginBeforeReadData() {
    ReadLevelData();
    ReadOwnItemData();
    ReadUnlockLevelData();
    ReadPurchaseData();
}

// Builds a complete set of tables or none. `tag` is appended to the paths of the equipment level,
// global, animal and hunting scene tables, so "_b" reads "config/bow_level_b"; the other tables
// have one version.
std::optional<GameData::Tables> GameData::ReadTables(const std::string& tag) {
    Tables t;
    // The && chain stops at the first table that fails; ReadRows has already logged it, and the
    // half-filled `t` is dropped with no effect on the live tables.
    bool ok =
        ReadTable("config/luckyconfig", t.LuckyData, [](const LuckyConfig& r) { return r.id; }) &&
        ReadTable("config/coinconfig", t.CoinData, [](const CoinConfig& r) { return r.id; }) &&
        ReadTable("config/cashconfig", t.CashData, [](const CashConfig& r) { return r.id; }) &&
        ReadTable("config/category", t.ItemData, [](const Category& r) { return r.id; }) &&
        ReadTable("config/sight_level" + tag, t.SightLevelDic,
                  [](SightLevel& r) {
                      r.realShowDis = r.showDis == 1;
                      return r.id;
                  }) &&
        ReadTable("config/bow_level" + tag, t.BowLevelDic, [](const BowLevel& r) { return r.id; }) &&
        ReadTable("config/arrow_level" + tag, t.ArrowLevelDic, [](const ArrowLevel& r) { return r.id; }) &&
        ReadTable("config/match_config", t.MatchDic,
                  [](OfflineEntryData& r) {
                      // Must run before the key is taken, since the key comes from the entry it
                      // creates.
                      BuildWifiEntry(r);
                      return r.entry->id;
                  }) &&
        ReadTable("config/star", t.StarDataDic, [](const StarData& r) { return r.id; }) &&
        ReadTable("config/FirstShoot", t.AIFirstData, [](const AIFirstShoot& r) { return r.FirstShoot; }) &&
        ReadTable("config/SecondShoot", t.AISecondData, [](const AISecondShoot& r) { return r.CoShoot; });
    if (!ok) return std::nullopt;

    const std::string globalPath = "config/vx_globalConfig" + tag;
    auto globalRows = ReadRows<GlobalConfig>(globalPath);
    if (!globalRows) return std::nullopt;
    // Of several rows the last counts. With no rows the optional stays empty and ApplyTables keeps
    // the current globalConfig.
    if (!globalRows->empty()) t.globalConfig = globalRows->back();

    const std::string animalPath = "config/huntAnimalConfig" + tag;
    auto animals = ReadRows<HuntingAnimalConfig>(animalPath);
    if (!animals) return std::nullopt;
    for (HuntingAnimalConfig& animal : *animals) {
        int id = animal.id;
        // emplace does not overwrite, so a repeated id is noticed and refuses the whole set; in
        // ReadTable the later row would win without a message.
        if (!t.HuntingAnimalDic.emplace(id, std::move(animal)).second) {
            engine::Log::Error("GameData: configuration table \"" + animalPath + "\" has the animal id " +
                               std::to_string(id) +
                               " twice; no table was changed. Give every row its own id");
            return std::nullopt;
        }
    }

    for (int n = 0; n < kHuntingSceneCount; ++n) {
        const std::string path = "HuntingConfig/huntingScene_" + std::to_string(n) + tag;
        auto asset = engine::Resources::Load<engine::TextAsset>(path);
        std::string error = "the resource is missing";
        std::optional<HuntingScene> scene;
        if (asset)
            scene = ReadKept<HuntingScene>(
                path, asset,
                [](const std::string& text, std::string& e) {
                    return JsonMapper::ReadObject<HuntingScene>(text, JsonMapper::Mode::Converting, e);
                },
                error);
        if (!scene) {
            engine::Log::Error("GameData: hunting layout \"" + path + "\" cannot be read (" + error +
                               "); no table was changed. Fix resources/" + path + ".json");
            return std::nullopt;
        }
        t.HuntingSceneDic.emplace(n, std::move(*scene));
    }
    return t;
}

// Replaces the live tables wholesale, which ends the life of pointers handed out earlier by
// GetBowLevel, GetArrowLevel and GetSightLevel.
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
    if (tables.globalConfig) globalConfig = *tables.globalConfig;
    // Copied even when no new globalConfig arrived, so these ProjectConst values follow whatever
    // globalConfig now holds.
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

// The tag comes from UserData and must be set before this call to select the variant. On false the
// live tables are as they were.
bool GameData::GetData() {
    std::optional<Tables> tables = ReadTables(UserData::GetInstance().newConfigTag);
    if (!tables) return false;
    ApplyTables(std::move(*tables));
    return true;
}

int GameData::GetCurrentStars() const {
    int stars = 0;
    for (const LevelData& level : UnlockLevelDic) stars += level.Star;
    return stars;
}

std::string GameData::GetLanguageImageString(const std::string& lan) {
    return std::find(languages.begin(), languages.end(), lan) != languages.end() ? lan : "English";
}

namespace {

void SendBus(const char* message, const funmsg::Payload& payload = {}) {
    UnsafeMsgCenter::Instance().RunListener(message, payload);
}

// Unlock milestones in the order they are considered; each is sent once per device, kept by its setting
// (also the attribution role of its token).
struct Milestone {
    const char* key;
    int above;  // sent when the unlocked level is greater than this
};
// Must stay in ascending order: UnlockLevel stops at the first one not yet sent, so a lower entry
// placed behind a higher one would wait for it.
constexpr Milestone kMilestones[] = {{"level10", 10}, {"level30", 30},   {"level50", 50},
                                     {"level80", 80}, {"level100", 100}, {"level115", 115}};

template <class L>
const L* FindLevel(const std::map<int, L>& table, int levelId, const char* what) {
    // The result points into `table` and lives only as long as that map keeps the row; nullptr
    // comes with a logged error.
    auto it = table.find(levelId);
    if (it != table.end()) return &it->second;
    engine::Log::Error(std::string("GameData: no ") + what + " level " + std::to_string(levelId) +
                       " in the level table; check the owned item or the table");
    return nullptr;
}

}  // namespace

// The file is JSON whose `list` holds further JSON texts, one per level, so each row is parsed in
// a second step. Levels are numbered by position from 1. One bad row refuses the whole file, so
// the caller never gets a set with gaps.
std::optional<std::map<int, LevelInfo>> GameData::ParseLevelFile(std::string_view text, std::string& error) {
    std::optional<SingleConfigCombine> combine =
        JsonMapper::ReadObject<SingleConfigCombine>(text, JsonMapper::Mode::Plain, error);
    if (!combine) return std::nullopt;
    std::map<int, LevelInfo> levels;
    int number = 1;
    for (const std::string& row : combine->list) {
        auto forText = JsonMapper::ReadObject<LevelInfoForText>(row, JsonMapper::Mode::Plain, error);
        std::optional<LevelInfo> info = forText ? LevelInfo::Clone(*forText, error) : std::nullopt;
        if (!info) {
            error = "level " + std::to_string(number) + ": " + error;
            return std::nullopt;
        }
        levels.emplace(number++, std::move(*info));
    }
    return levels;
}

// Fills LevelDic from the downloaded file or, failing that, from the built-in levels, never from a
// mix of both.
void GameData::ReadLevelData() {
    LevelDic.clear();
    if (engine::FileStore::Exists(kLevelFile)) {
        std::optional<std::string> text = engine::FileStore::ReadText(kLevelFile);
        std::string error = "the file cannot be read";
        std::optional<std::map<int, LevelInfo>> levels;
        if (text) {
            engine::Log::Info("config---" + *text);
            levels = ParseLevelFile(*text, error);
        }
        if (levels) {
            LevelDic = std::move(*levels);
            return;
        }
        // A truncated download would fail again at every start: it goes, with the digest that vouched for it,
        // so the next login downloads the file afresh.
        engine::Log::Error(std::string("GameData: the level file ") +
                           engine::FileStore::FullPath(kLevelFile) + " is damaged (" + error +
                           "); it is deleted and the built-in levels are used until a new one downloads");
        engine::FileStore::Delete(kLevelFile);
        engine::FileStore::Delete(kLevelDigestFile);
    }
    for (int n = 1; n <= kBuiltInLevels; ++n) {
        const std::string path = "levels/level_" + std::to_string(n);
        auto asset = engine::Resources::Load<engine::TextAsset>(path);
        std::string error = "the resource is missing";
        std::optional<LevelInfo> info;
        if (asset) info = JsonMapper::ReadObject<LevelInfo>(asset->Text(), JsonMapper::Mode::Plain, error);
        if (!info) {
            engine::Log::Error("GameData: built-in level \"" + path + "\" cannot be read (" + error +
                               "); the level has no definition. Fix resources/" + path + ".json");
            // The other levels keep their numbers and this one is absent from LevelDic, so a
            // lookup by number has to allow for a miss.
            continue;
        }
        LevelDic.emplace(n, std::move(*info));
    }
}

// An empty result means the progress cannot be stored, and callers have to test for it. The id is
// part of the name, which gives each player a separate file, and is checked before it reaches a
// path.
std::string GameData::ProgressFilePath() {
    const std::string id = PlayerLinks::isLogin ? UserData::GetInstance().user_id : std::string();
    if (!GameUtil::IsSafeId(id)) return {};
    return "/UnlockLevelEncrypt" + id + ".txt";
}

// Tries the scrambled file, then the legacy plain one, then kDefaultProgress. Whatever the source,
// level 1 is unlocked at the end.
void GameData::ReadUnlockLevelData() {
    const std::string path = ProgressFilePath();
    if (path.empty()) {
        engine::Log::Error(
            "GameData: the player id is not fit for a file name; the level progress starts "
            "from the default and is not stored");
    }
    std::optional<std::string> text;
    bool fromFile = false;
    if (!path.empty() && engine::FileStore::Exists(path)) {
        fromFile = true;
        if (std::optional<std::string> raw = engine::FileStore::ReadText(path))
            text = StringEncrypt::GetDecryptString(*raw, "");
        if (!text) RecordFile::Damage(path, "level progress", "it does not unscramble");
    } else if (!path.empty() && engine::FileStore::Exists(kLegacyProgressFile)) {
        text = engine::FileStore::ReadText(kLegacyProgressFile);
        std::optional<std::string> scrambled =
            text ? StringEncrypt::GetEncryptString(*text, "") : std::nullopt;
        // The legacy file goes only once its text is safely in the scrambled one.
        if (scrambled && RecordFile::Write(path, *scrambled, "level progress", [path](bool written) {
                if (written) {
                    engine::FileStore::Delete(kLegacyProgressFile);
                } else {
                    RecordFile::LogWriteFailure(path, "level progress");
                }
            })) {
            fromFile = true;
        }
    }
    // Covers a missing file, a failed read and an empty text alike.
    if (GameUtil::IsNullOrEmpty(text)) text = kDefaultProgress;
    localLevelStr = *text;
    if (!ConvertStringToLevels(*text)) {
        if (fromFile) RecordFile::Damage(path, "level progress", "its text is not level progress");
        localLevelStr = kDefaultProgress;
        ConvertStringToLevels(kDefaultProgress);
    }
    if (!IsLevelUnlock(1)) UnlockLevel(1);
}

// An empty text is accepted and changes no progress. Otherwise the text is parsed completely
// before anything is assigned, so a refused text leaves both the newest level and the list alone.
bool GameData::ConvertStringToLevels(const std::string& s) {
    if (!s.empty()) {
        std::string error;
        std::optional<LevelProgressText::Progress> progress = LevelProgressText::Parse(s, error);
        if (!progress) {
            engine::Log::Error("GameData: level progress \"" + s + "\" refused (" + error +
                               "); the progress is unchanged");
            return false;
        }
        SetNewstLevel(progress->newest);
        UnlockLevelDic = std::move(progress->levels);
    }
    GetServerNormalLevel = true;
    return true;
}

// The newest level comes from Settings, not from the list, so SetNewstLevel must precede a write
// that should contain it.
std::string GameData::ConvertLevelsToString() const {
    return LevelProgressText::Format(GetNewstLevel(), UnlockLevelDic);
}

bool GameData::WriteLevel2Local() {
    const std::string text = ConvertLevelsToString();
    localLevelStr = text;
    const std::string path = ProgressFilePath();
    // Resolved here and not in the encoder, so a missing key is reported to the caller at once.
    std::optional<std::string> key = StringEncrypt::ResolveKey("");
    if (path.empty() || !key) {
        engine::Log::Error("Write to " +
                           engine::FileStore::FullPath(path.empty() ? "/UnlockLevelEncrypt" : path) +
                           " Error! ErrorLog: the progress could not be " +
                           (path.empty() ? "named (player id unfit for a file name)" : "scrambled"));
        return false;
    }
    // Compressed by the writer thread, not in the frame that ends a level; a failed compression leaves the
    // stored progress as it was.
    return RecordFile::WriteEncoded(
        path, [text, key = std::move(*key)] { return StringEncrypt::Scramble(text, key); }, "level progress");
}

bool GameData::IsLevelUnlock(int index) const { return GetLevelData(index) != nullptr; }

// Linear search over the unlocked levels; nullptr means locked, which is all IsLevelUnlock asks.
// Do not keep the pointer across a reload of the progress, which replaces the list.
const LevelData* GameData::GetLevelData(int index) const {
    for (const LevelData& level : UnlockLevelDic)
        if (level.id == index) return &level;
    return nullptr;
}

// A level already unlocked returns at once, leaving the newest level, the file and the milestones
// untouched.
void GameData::UnlockLevel(int index) {
    if (IsLevelUnlock(index)) return;
    UnlockLevelDic.emplace_back(index, 0, 0);
    SetNewstLevel(index);
    WriteLevel2Local();

    engine::Settings& settings = engine::Settings::Instance();
    for (const Milestone& m : kMilestones) {
        // Sent ones are passed over until the first open one. With none sent, unlocking level 55
        // sends level10 and unlocking 56 sends level30, so a backlog is worked off one unlock at a
        // time.
        if (settings.GetInt(m.key, 0) != 0) continue;
        // Only the first milestone not yet sent is considered: one event per unlock at most.
        if (index > m.above) {
            settings.SetInt(m.key, 1);
            PlayerLinks::Milestone(m.key);
        }
        break;
    }
}

// An id that is not unlocked changes nothing in the list, though the file is written all the same.
void GameData::ChangeLevelInfo(const LevelData& data) {
    for (LevelData& level : UnlockLevelDic) {
        if (level.id == data.id) level = data;
    }
    WriteLevel2Local();
}

int GameData::GetNewstLevel() { return engine::Settings::Instance().GetInt("newlevel", 1); }

void GameData::SetNewstLevel(int level) { engine::Settings::Instance().SetInt("newlevel", level); }

// `t` runs from 1 to 4 and picks entry t - 1; anything else gives an empty text. The English
// strings are the lookup terms for the localisation table, so rewording one here means changing
// the term there.
std::string GameData::GetTaskDesc(int t) {
    static const char* const kTasks[] = {"Get points", "Hit 9th ring or higher", "Hit 10th ring or higher",
                                         "Hit the bull's eye"};
    if (t < 1 || t > 4) return {};
    return engine::LocalizationTable::Instance().Translate(kTasks[t - 1]);
}

// Counts three stars for each built-in level, whatever LevelDic holds; the argument has no
// influence.
int GameData::GetTotalStars(int) { return kBuiltInLevels * 3; }

void GameData::ReadOwnItemData() {
    ownedData = OwnData::ReadFromDisk();
    OwnItemDic.clear();
    for (const OwnItem& item : ownedData->items) OwnItemDic.insert_or_assign(item.cate_id, item);
}

// Credits `num` cards to a category. `id` may be a category (101) or a level id (10103), since the
// first three digits name the category either way. OwnItemDic changes only in memory, so the
// caller saves it with RefreshAndUpdateItemTable.
void GameData::AddItem(int id, int num, bool showDot) {
    const std::string digits = std::to_string(id);
    if (id < 100) {
        engine::Log::Error("GameData.AddItem: " + digits + " is neither a category nor a level id; " +
                           std::to_string(num) + " cards not added");
        return;
    }
    const int category = std::stoi(digits.substr(0, 3));
    auto owned = OwnItemDic.find(category);

    // Done before the credit, because a first copy is recognised by its absence from OwnItemDic.
    if (showDot) {
        UserData& user = UserData::GetInstance();
        const EquipKind kind = MarkKind(category);
        const int equipped = kind == EquipKind::Bow     ? user.GetEquipBow()
                             : kind == EquipKind::Arrow ? user.GetEquipArrow()
                                                        : user.GetEquipSight();
        // Categories numbered below the equipped one of the same kind get no mark: with bow 103
        // equipped, 102 is passed over and 104 considered.
        if (category >= equipped) {
            bool mark = owned == OwnItemDic.end();
            if (!mark) {
                const int toNext = ExpToNext(category);
                // ExpToNext answers -1 when there is no level row; without the first test such a
                // category would count as ready to upgrade.
                mark = toNext >= 0 && owned->second.exp >= toNext;
            }
            std::vector<int>& list = user.dotRecord.ListOf(kind);
            if (mark && std::find(list.begin(), list.end(), category) == list.end()) list.push_back(category);
        }
        user.WriteDotRecord();
        SendBus(MessageDefine::Msg_UpdateEquipDot);
    }

    if (owned != OwnItemDic.end()) {
        // An owned category keeps its level even when `id` names another one; only exp grows.
        owned->second.exp += num;
    } else {
        // A level id is taken as it stands, while a category starts at level 1: 203 becomes 20301.
        OwnItemDic.emplace(category, OwnItem{id >= 1000 ? id : category * 100 + 1, num, category});
    }
}

// Rebuilds the disk list in ascending category order. Anything put only into ownedData->items is
// lost here, so changes belong in OwnItemDic.
bool GameData::RefreshAndUpdateItemTable() {
    if (!ownedData) ownedData.emplace();
    ownedData->items.clear();
    for (const auto& [category, item] : OwnItemDic) ownedData->items.push_back(item);
    return UpdateItemTable();
}

bool GameData::UpdateItemTable() {
    if (!ownedData) ownedData.emplace();
    return ownedData->WriteToDisk();
}

// Removes the mark from the list of its kind; without a mark the list stays the same, but the
// record is still written. Unlike AddItem it sends no Msg_UpdateEquipDot itself.
void GameData::EraseDot(int cate_id) {
    UserData& user = UserData::GetInstance();
    std::vector<int>& list = user.dotRecord.ListOf(MarkKind(cate_id));
    list.erase(std::remove(list.begin(), list.end(), cate_id), list.end());
    user.WriteDotRecord();
}

namespace {

// Moves an owned category up one level. The cost comes from the row of the level being left: if
// 10103 costs 20 and 25 exp are in hand, 10104 with 5 exp results. coin_to_next is not charged
// here.
template <class L>
bool Upgrade(GameData& data, const std::map<int, L>& table, int index, const char* what) {
    auto owned = data.OwnItemDic.find(index);
    if (owned == data.OwnItemDic.end()) {
        engine::Log::Error(std::string("GameData: upgrade of ") + what + " " + std::to_string(index) +
                           " refused: the category is not owned");
        return false;
    }
    const L* level = FindLevel(table, owned->second.id, what);
    if (!level) return false;
    owned->second.exp -= level->exp_to_next;
    owned->second.id += 1;
    return data.RefreshAndUpdateItemTable();
}

// A category not owned answers with its first level, so its values can still be looked up: 203
// gives row 20301.
template <class L>
const L* OwnedLevel(const GameData& data, const std::map<int, L>& table, int index, const char* what) {
    auto owned = data.OwnItemDic.find(index);
    return FindLevel(table, owned != data.OwnItemDic.end() ? owned->second.id : index * 100 + 1, what);
}

}  // namespace

int GameData::ExpToNext(int category) const {
    switch (MarkKind(category)) {
        case EquipKind::Bow:
            if (const BowLevel* level = GetBowLevel(category)) return level->exp_to_next;
            return -1;
        case EquipKind::Arrow:
            if (const ArrowLevel* level = GetArrowLevel(category)) return level->exp_to_next;
            return -1;
        case EquipKind::Sight:
            break;
    }
    if (const SightLevel* level = GetSightLevel(category)) return level->exp_to_next;
    return -1;
}

bool GameData::UpgradeBow(int index) { return Upgrade(*this, BowLevelDic, index, "bow"); }
bool GameData::UpgradeArrow(int index) { return Upgrade(*this, ArrowLevelDic, index, "arrow"); }
bool GameData::UpgradeSight(int index) { return Upgrade(*this, SightLevelDic, index, "sight"); }

// Puts the category at level 1 with one exp: 105 gets id 10501. Meant for a category not owned
// yet, as insert_or_assign would also replace an advanced one.
void GameData::UnlockEquip(int index) {
    OwnItemDic.insert_or_assign(index, OwnItem{index * 100 + 1, 1, index});
    RefreshAndUpdateItemTable();
}

const BowLevel* GameData::GetBowLevel(int index) const {
    return OwnedLevel(*this, BowLevelDic, index, "bow");
}
const ArrowLevel* GameData::GetArrowLevel(int index) const {
    return OwnedLevel(*this, ArrowLevelDic, index, "arrow");
}
const SightLevel* GameData::GetSightLevel(int index) const {
    return OwnedLevel(*this, SightLevelDic, index, "sight");
}
// Answers with the first level of the category, however far the owned one has come.
const BowLevel* GameData::GetBowLevelPrimery(int index) const {
    return FindLevel(BowLevelDic, index * 100 + 1, "bow");
}
const ArrowLevel* GameData::GetArrowLevelPrimery(int index) const {
    return FindLevel(ArrowLevelDic, index * 100 + 1, "arrow");
}
const SightLevel* GameData::GetSightLevelPrimery(int index) const {
    return FindLevel(SightLevelDic, index * 100 + 1, "sight");
}

// The counts go by the hundreds of the category: bows lie below 200, arrows between 200 and 300,
// sights above 300.
int GameData::GetOwneBowNum() const {
    return static_cast<int>(std::count_if(OwnItemDic.begin(), OwnItemDic.end(),
                                          [](const auto& entry) { return entry.first < 200; }));
}
int GameData::GetOwneArrowNum() const {
    return static_cast<int>(std::count_if(OwnItemDic.begin(), OwnItemDic.end(), [](const auto& entry) {
        return entry.first > 200 && entry.first < 300;
    }));
}
int GameData::GetOwneSightNum() const {
    return static_cast<int>(std::count_if(OwnItemDic.begin(), OwnItemDic.end(),
                                          [](const auto& entry) { return entry.first > 300; }));
}

// Picks the table by channel; channels other than Google Play and KESTA share the ios one.
// KestaPurchaseData indexes the same rows by kesta_id and stays empty elsewhere.
bool GameData::ReadPurchaseData() {
    const AppChannel channel = GetChannel();
    const char* path = channel == AppChannel::GooglePlay ? "config/gp_purchase"
                       : channel == AppChannel::KESTA    ? "config/kesta_purchase"
                                                         : "config/ios_purchase";
    auto rows = ReadRows<PurchaseConfig>(path);
    if (!rows) return false;
    // Cleared only after a successful read, so a failure keeps the products. A reload puts
    // configured rows in place of prices fetched from the store.
    PurchaseData.clear();
    KestaPurchaseData.clear();
    for (const PurchaseConfig& row : *rows) {
        PurchaseData.insert_or_assign(row.id, row);
        if (channel == AppChannel::KESTA) KestaPurchaseData.insert_or_assign(row.kesta_id, row);
    }
    return true;
}

// Copies the store's prices into PurchaseData. The first product without a usable price ends the
// pass with false, while products before it keep their new prices; a repeated call starts again
// from the first.
bool GameData::GetSkuPrices() {
    for (auto& [sku, product] : PurchaseData) {
        const PlayerLinks::StorePrice store = PlayerLinks::Price(sku);
        const std::string& price = store.price;
        if (GameUtil::IsNullOrEmpty(price) || price == "wait") return false;
        const std::string& micros = store.micros;
        const std::string& code = store.currencyCode;
        // 64-bit: prices in yen, won, rupiah or dong pass 2^31 micros long before they look expensive.
        const bool negative = !micros.empty() && micros[0] == '-';
        const std::string_view digits = std::string_view(micros).substr(negative ? 1 : 0);
        // Eighteen digits always fit int64_t, whose limit has nineteen, so stoll below cannot
        // overflow. The empty test catches a missing amount and a lone minus sign.
        if (digits.empty() || digits.size() > 18 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            engine::Log::WarningOnce("GameData.GetSkuPrices: the store's micro amount \"" + micros +
                                     "\" of " + sku +
                                     " is not a whole number; this and the later prices stay as configured");
            return false;
        }
        const int64_t amountMicros = std::stoll(std::string(digits)) * (negative ? -1 : 1);
        // The store counts in millionths: "4990000" gives 4.99.
        const double amount = static_cast<double>(amountMicros) / 1'000'000.0;
        product.local_price = engine::NumberFormat::Format("{0:C}", amount, DecimalExtension::GetCurrency(code));
        product.price_amount_micros = micros;
        product.currencyCode = code;
    }
    // Reached only when no product is left without a price, so SkuPriceGot never announces a
    // partial set.
    SkuPriceGot = true;
    SendBus(MessageDefine::Msg_SkuGot);
    return true;
}

// An unknown sku gives the literal text "not key" and an info line, where GetItemPrice gives an
// empty text and an error.
std::string GameData::GetItemPriceLocal(const std::string& sku) const {
    engine::Log::Info("GetItemPriceLocal --------------" + sku);
    auto it = PurchaseData.find(sku);
    if (it == PurchaseData.end()) {
        engine::Log::Info("not have key --------------" + sku);
        return "not key";
    }
    return it->second.GetLocalPrice();
}

std::string GameData::GetItemPrice(const std::string& sku) const {
    auto it = PurchaseData.find(sku);
    if (it != PurchaseData.end()) return it->second.GetPrice();
    engine::Log::Error("GameData.GetItemPrice: no store product \"" + sku + "\" in the channel's table");
    return {};
}

// Draws one target from a text such as "3,1.5;7,2", which splits into "3,1.5" and "7,2". Only the
// drawn part is checked. The draw advances the caller's generator, so to repeat a result both its
// state and the order of calls must match.
std::optional<TargetData> GameData::GetWifiEntryTargetData(int entry_id, std::mt19937& generator) const {
    auto arena = MatchDic.find(entry_id);
    std::vector<std::string> parts;
    if (arena != MatchDic.end()) {
        const std::string& text = arena->second.target;
        // With no further ';' `end` becomes the text length and `start` passes it, which ends the
        // loop. An empty text yields one empty part, as does a closing ';'.
        for (size_t start = 0; start <= text.size();) {
            const size_t end = std::min(text.find(';', start), text.size());
            parts.push_back(text.substr(start, end - start));
            start = end + 1;
        }
    }
    if (!parts.empty()) {
        const std::string& part = parts[engine::Random::Range(generator, 0, static_cast<int>(parts.size()))];
        std::optional<std::string> name = TargetRecord::Find(part.substr(0, part.find(',')));
        std::optional<std::vector<double>> pair = JsonMapper::ParsePair(part);
        if (name && pair) return TargetData{*name, static_cast<float>((*pair)[1])};
    }
    engine::Log::Error("GameData: Wi-Fi arena " + std::to_string(entry_id) +
                       (arena == MatchDic.end() ? " is not in the arena table"
                                                : " has a target text off its \"number,speed;...\" form") +
                       "; no target drawn");
    return std::nullopt;
}

// Draws four sets, each with the arena's fixed distance and a random wind, or none at all if a
// single wind text is bad.
std::optional<std::vector<OneRoundState>> GameData::GetWifiEntryRoundsData(int entry_id,
                                                                           std::mt19937& generator) const {
    auto arena = MatchDic.find(entry_id);
    if (arena == MatchDic.end() || arena->second.wind.size() < 4 || arena->second.distance.size() < 4) {
        engine::Log::Error("GameData: Wi-Fi arena " + std::to_string(entry_id) +
                           " is not in the arena table with four sets; no sets drawn");
        return std::nullopt;
    }
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);  // [0, 1): the maximum is never reached
    std::vector<OneRoundState> rounds;
    for (int i = 0; i < 4; ++i) {
        std::optional<std::vector<double>> wind = JsonMapper::ParsePair(arena->second.wind[i]);
        if (!wind) {
            engine::Log::Error("GameData: Wi-Fi arena " + std::to_string(entry_id) + " wind " +
                               std::to_string(i + 1) + " \"" + arena->second.wind[i] +
                               "\" is not \"min,max\"; no sets drawn");
            return std::nullopt;
        }
        const float low = static_cast<float>((*wind)[0]);
        const float high = static_cast<float>((*wind)[1]);
        // Linear between the two ends: 1 and 3 with a draw of 0.25 give 1.5.
        float speed = low + (high - low) * unit(generator);
        // The second test spares equal ends, where `speed` has to equal `high`.
        if (speed >= high && high > low) speed = std::nextafter(high, low);  // float rounding at the top end
        rounds.push_back({arena->second.distance[i], speed});
    }
    return rounds;
}

}  // namespace game
