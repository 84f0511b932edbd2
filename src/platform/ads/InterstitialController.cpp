/*
 * Turns counted player events and the server's rules into a yes or no for an interstitial.
 * ReadRecord loads the day's counters and SelectCondition filters the rules; without both, no
 * question is answered with yes. The counting methods roll the record over to a new day, add one
 * and write it back, and ShouldShowInterstitial then tests the filtered rules in order against
 * those counters. For situations other than page switches, Begin must have opened a path first,
 * and Show, a displayed rewarded video, CostCashOpen or End closes it. All state is static and is
 * dropped by Reset.
 */
#include "src/platform/ads/InterstitialController.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "src/data/player/UserData.h"
#include "src/data/store/RecordFile.h"
#include "src/data/tables/GameData.h"
#include "src/platform/ads/MopubCenter.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/scenes/GameSingletons.h"
#include "src/shell/util/GameUtil.h"

namespace game {

int InterstitialController::CurrentSwitchId = -1;
std::string InterstitialController::CurrentBeginPath;
int InterstitialController::pvpEntry = 0;
std::vector<InterstitialCondition> InterstitialController::AllConditions;
std::vector<InterstitialCondition> InterstitialController::MyConditions;
std::optional<LocalOperationData> InterstitialController::OpData;
bool InterstitialController::started_ = false;
bool InterstitialController::shouldShow_ = false;
bool InterstitialController::selected_ = false;

namespace {

[[maybe_unused]] const bool kInterstitialControllerRegistered =
    (GameSingletons::OnReset([] { InterstitialController::Reset(); }), true);

constexpr const char* kRecordWhat = "daily ad record";

void Log(const std::string& text) { engine::Log::Info(text); }

LocalOperationData FreshRecord() {
    LocalOperationData record;
    record.date = GameUtil::ConvertDateTimeString(engine::WallClock::LocalNow());
    record.joinPvpRecord.assign(LocalOperationData::kArenaCount, 0);
    record.pageSwitchRecord.assign(LocalOperationData::kPageSwitchCount, 0);
    return record;
}

// The calendar date, year included: a record of the same day of another year is not today's.
bool IsToday(const GameUtil::LocalDateTime& date) {
    const GameUtil::LocalDateTime now = engine::WallClock::LocalNow();
    return date.year == now.year && date.month == now.month && date.day == now.day;
}

// A whole decimal number with surrounding blanks and a leading sign allowed.
std::optional<int> ParseInt(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    size_t i = begin;
    if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
    // At most nine digits pass, so the value, up to 999999999, fits a 32-bit int and stoi cannot
    // overflow. Empty text, blanks alone or a lone sign also end here.
    if (i == end || end - i > 9) return std::nullopt;
    for (size_t d = i; d < end; ++d) {
        if (!std::isdigit(static_cast<unsigned char>(text[d]))) return std::nullopt;
    }
    return std::stoi(text.substr(begin, end - begin));
}

// The ","-separated pieces of a rule's list, each an index base + piece into an array of `size`; nullopt,
// logged, when a piece is not a number or falls outside the array.
std::optional<std::vector<int>> ParseList(const InterstitialCondition& con, int base, size_t size) {
    std::vector<int> pieces;
    size_t start = 0;
    for (;;) {
        const size_t comma = con.limitation.find(',', start);
        // Without a further comma, npos - start exceeds the rest of the text and substr stops at
        // its end. An empty limitation gives one empty piece, which ParseInt rejects.
        const std::string piece = con.limitation.substr(start, comma - start);
        std::optional<int> value = ParseInt(piece);
        // The negative test comes before the cast to size_t. For arenas, base is -1 and size 9, so
        // pieces 1 to 9 map to indexes 0 to 8, and a single 0 or 10 spoils the whole rule. The
        // pieces are returned unshifted.
        if (!value || *value + base < 0 || static_cast<size_t>(*value + base) >= size) {
            engine::Log::Error("Mopub: the rule " + std::to_string(con.id) + " of \"" + con.situation +
                               "\" has the unusable limitation \"" + con.limitation + "\"; it never shows");
            return std::nullopt;
        }
        pieces.push_back(*value);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return pieces;
}

// With rate 3 the counts 3, 6 and 9 pass. A zero count would pass the remainder test, so it is
// excluded, and a zero rate must be caught before the division.
bool RateMet(int count, int rate) { return count != 0 && rate != 0 && count % rate == 0; }

// Arrays of a stored record padded with zeros, or cut, to their fixed lengths.
void Normalise(LocalOperationData& record) {
    // The counters and ShouldShow index these arrays by fixed limits, so a stored array that is
    // too short would be read or written out of range.
    record.joinPvpRecord.resize(LocalOperationData::kArenaCount, 0);
    record.pageSwitchRecord.resize(LocalOperationData::kPageSwitchCount, 0);
}

}  // namespace

void InterstitialController::Reset() {
    started_ = false;
    shouldShow_ = false;
    selected_ = false;
    CurrentSwitchId = -1;
    CurrentBeginPath.clear();
    pvpEntry = 0;
    AllConditions.clear();
    MyConditions.clear();
    OpData.reset();
}

// The daily record.

void InterstitialController::ReadRecord() {
    Log("读取操作记录");
    const std::optional<std::string> path = UserData::GetInstance().RecordPath("op_", ".txt");
    LocalOperationData stored;
    const RecordFile::State state =
        path ? RecordFile::Read(*path, kRecordWhat, stored) : RecordFile::State::Damaged;
    if (state == RecordFile::State::Missing) {
        Log("Mopub: 客户端不存在操作数据，新建操作数据");
        OpData = FreshRecord();
        return;
    }
    const std::optional<GameUtil::LocalDateTime> date =
        state == RecordFile::State::Read ? GameUtil::GetTime(stored.date) : std::nullopt;
    if (!date) {
        Log("Mopub: 读取操作数据出错，操作数据重置");
        OpData = FreshRecord();
        return;
    }
    Normalise(stored);
    OpData = std::move(stored);
    // Counters of any other date are dropped as a whole; the fresh record reaches the file only
    // with the next write.
    if (!IsToday(*date)) {
        Log("Mopub: 日期不一致，操作数据重置");
        NewDay();
    }
}

void InterstitialController::WriteRecord() {
    if (!OpData) return;
    const std::optional<std::string> path = UserData::GetInstance().RecordPath("op_", ".txt");
    nlohmann::ordered_json doc;
    doc["date"] = OpData->date;
    doc["joinPvpRecord"] = OpData->joinPvpRecord;
    doc["singleRecord"] = OpData->singleRecord;
    doc["pageSwitchRecord"] = OpData->pageSwitchRecord;
    doc["interstitialCount"] = OpData->interstitialCount;
    doc["rewardCount"] = OpData->rewardCount;
    if (!path) {
        engine::Log::Error("Mopub: 写入操作数据出错===》the player id cannot name a file");
        return;
    }
    if (!RecordFile::WriteJson(*path, doc, kRecordWhat))
        engine::Log::Error("Mopub: 写入操作数据出错===》the file " + *path + " was not written");
}

void InterstitialController::NewDay() { OpData = FreshRecord(); }

// True guarantees that OpData holds a record of today, which lets callers dereference it without a
// test. Without a record none is created here, so events before login are not counted. A date that
// cannot be parsed also starts a new day.
bool InterstitialController::NewDayIfOver() {
    if (!OpData) {
        engine::Log::Warning("Mopub: no daily ad record before the login reply; nothing is counted");
        return false;
    }
    const std::optional<GameUtil::LocalDateTime> date = GameUtil::GetTime(OpData->date);
    if (!date || !IsToday(*date)) NewDay();
    return true;
}

void InterstitialController::ReFresh() {
    if (NewDayIfOver()) WriteRecord();
}

void InterstitialController::CountJoinArena(int arena) {
    // Set before the range check, so a refused arena still replaces the key. No join_arena rule
    // can then match, because ParseList admits only pieces 1 to 9.
    pvpEntry = arena;
    if (arena < 1 || arena > LocalOperationData::kArenaCount) {
        engine::Log::Error("Mopub: no arena " + std::to_string(arena) + " to count");
        return;
    }
    if (!NewDayIfOver()) return;
    ++OpData->joinPvpRecord[arena - 1];
    WriteRecord();
}

void InterstitialController::CountSingleGame() {
    if (!NewDayIfOver()) return;
    ++OpData->singleRecord;
    WriteRecord();
}

void InterstitialController::CountPageSwitch(int id) {
    if (id < 0 || id >= LocalOperationData::kPageSwitchCount) {
        engine::Log::Error("Mopub: no page switch " + std::to_string(id) + " to count");
        return;
    }
    CurrentSwitchId = id;
    if (!NewDayIfOver()) return;
    ++OpData->pageSwitchRecord[id];
    WriteRecord();
}

void InterstitialController::SwitchPage(int id) {
    // Counting comes first, because the rule test reads both the raised counter and
    // CurrentSwitchId.
    CountPageSwitch(id);
    if (ShouldShowInterstitial(PageSwitch)) Show();
}

// The rules.

void InterstitialController::SelectCondition() {
    MyConditions.clear();
    const std::string country = SDKManager::GetCountry();
    for (const InterstitialCondition& con : AllConditions) {
        if (con.country == country) MyConditions.push_back(con);
    }
    // Set even when no rule matches the country; questions then end in a plain no instead of the
    // log line for missing rules. Another call filters AllConditions again from scratch.
    selected_ = true;
}

// The path.

void InterstitialController::Begin(const std::string& situation) {
    started_ = true;
    shouldShow_ = true;
    CurrentBeginPath = situation;
    Log("Mopub: ===>插屏路径开始");
}

void InterstitialController::End() {
    started_ = false;
    shouldShow_ = false;
    CurrentBeginPath.clear();
    Log("Mopub: ===>插屏路径结束");
}

// Unlike End, this leaves CurrentBeginPath in place, so the situation opened last can still be
// read after the path is closed. RewardVideoShown and Show do the same.
void InterstitialController::CostCashOpen() {
    started_ = false;
    shouldShow_ = false;
    Log("Mopub: ===>花钱开天降礼包，不弹插屏");
}

void InterstitialController::ResetSwitch() {
    if (OpData) std::fill(OpData->pageSwitchRecord.begin(), OpData->pageSwitchRecord.end(), 0);
}

void InterstitialController::RewardVideoShown() {
    started_ = false;
    shouldShow_ = false;
    if (!NewDayIfOver()) return;
    // The day rolls over first, so the video is counted for the new day. With the page switches
    // cleared, page_switch rules count up from zero again after a video.
    ResetSwitch();
    ++OpData->rewardCount;
    WriteRecord();
}

// The path is closed and the interstitial booked before the centre is asked to show it, so the
// count does not wait for a display report. Without a daily record the booking is skipped and the
// centre is still asked.
void InterstitialController::Show() {
    started_ = false;
    shouldShow_ = false;
    if (NewDayIfOver()) {
        ResetSwitch();
        ++OpData->interstitialCount;
        WriteRecord();
    }
    Statistics::GA_DesignEvent("interstitial_show_" + SDKManager::GetCountry());
    if (MopubCenter* centre = MopubCenter::GetInstance()) centre->ShowInterstitial();
}

// The decision.

bool InterstitialController::ShouldShowInterstitial(const std::string& situation) {
    if (!selected_) {
        Log("插屏配置还没初始化！！！！！！");
        return false;
    }
    Log("Mopub: 插屏场景 " + situation);
    if (situation.empty()) return false;
    if (GameData::isBuyAds) {
        Log("Mopub: 用户已经购买去广告服务");
        return false;
    }
    if (UserData::GetInstance().PayUser) {
        Log("Mopub: 付费用户");
        return false;
    }
    if (situation != PageSwitch) {
        if (!started_) {
            Log("Mopub: 不需要插屏, 路径还没开始或者已经结束");
            return false;
        }
        if (!shouldShow_) {
            Log("Mopub: 不需要插屏, 本路径已经展示过激励视屏，或者插屏");
            return false;
        }
    }
    for (const InterstitialCondition& con : MyConditions) {
        if (con.situation != situation || !ShouldShow(con)) continue;
        MopubCenter* centre = MopubCenter::GetInstance();
        // The first rule that passes settles the answer. Later rules could not change it, since a
        // missing ad would stop them too.
        if (centre && centre->HasInterstitial()) return true;
        Log("Mopub: 没有插屏");
        return false;
    }
    Log("Mopub: 不满足条件");
    return false;
}

bool InterstitialController::ShouldShow(const InterstitialCondition& con) {
    if (!con.open) {
        Log("Mopub: 没开插屏");
        return false;
    }
    if (!OpData) {
        engine::Log::Warning("Mopub: no daily ad record before the login reply; no interstitial");
        return false;
    }
    const LocalOperationData& op = *OpData;
    // With a video stop count of 2, the rule holds at 0 and 1 rewarded videos today and ends at 2.
    // A stop count of 0 therefore keeps the rule from ever showing.
    if (op.rewardCount >= con.stop_condition_video ||
        op.interstitialCount >= con.stop_condition_interstitial) {
        Log("Mopub: 不满足播放上限条件");
        return false;
    }
    const bool arena = con.situation == JoinArena;
    if (arena || con.situation == PageSwitch) {
        const std::vector<int>& counts = arena ? op.joinPvpRecord : op.pageSwitchRecord;
        const int base = arena ? -1 : 0;
        const std::optional<std::vector<int>> pieces = ParseList(con, base, counts.size());
        if (!pieces) return false;
        const int key = arena ? pvpEntry : CurrentSwitchId;
        int count = 0;
        bool listed = false;
        // The count is the sum over the whole list, while the key needs to equal just one piece.
        // With "1,3", two matches in arena 1, one in arena 3 and pvpEntry 3, the count is 3, which
        // passes first_condition 3 and rate 3. A piece listed twice is counted twice.
        for (int piece : *pieces) {
            count += counts[piece + base];
            listed = listed || piece == key;
        }
        if (!listed) {
            Log(arena ? "Mopub: 不是限定的竞技场" : "Mopub: 不是限定的页面切换");
            return false;
        }
        if (count < con.first_condition) {
            Log("Mopub: 没达到首次播放次数条件");
            return false;
        }
        if (!RateMet(count, con.rate)) {
            Log("Mopub: 没达到播放频率条件或者次数是0");
            return false;
        }
        return true;
    }
    if (con.situation == SingleGame) {
        const int count = op.singleRecord;
        if (count < con.first_condition) {
            Log("Mopub: 不满足播放次数条件");
            return false;
        }
        if (!RateMet(count, con.rate)) {
            Log("Mopub: 不满足播放频率条件");
            return false;
        }
        if (con.limitation.empty()) return true;
        const std::optional<int> limit = ParseInt(con.limitation);
        if (!limit) {
            engine::Log::Error("Mopub: the rule " + std::to_string(con.id) +
                               " of \"single_game\" has the unusable limitation \"" + con.limitation +
                               "\"; it never shows");
            return false;
        }
        // The comparison is strict: a limitation of 10 first passes at level 11.
        if (GameData::GetNewstLevel() > *limit) return true;
        Log("Mopub: 不满足播放频率条件：关卡进度未达到配置条件" + con.limitation);
        return false;
    }
    // A situation other than the three known names has no counter here, so the open flag and the
    // stop counts alone decide.
    return true;
}

}  // namespace game
