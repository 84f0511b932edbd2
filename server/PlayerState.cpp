/*
 * Answers questions about a player's state from the store's timers, levels and mail and the call's
 * clock, so that replies share one rule for each. A timer is one row of readyAt, count and day:
 * waits use readyAt, daily offers compare day with today, and the weekly winnings keep a week
 * number in day. The level progress travels as one text, written and read back here. Only adding
 * winnings writes to the store.
 */
#include "server/PlayerState.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <set>

namespace server::state {

// A count of 0 means no claim yet, whatever the day says. With count 3 and day 19999 the claim is
// open on day 20000 and shut once day is 20000 too.
bool DailyClaimable(GameCall& call) {
    const Timer daily = call.Store().GetTimer(call.Me().id, kDaily);
    return daily.count == 0 || daily.day < call.Today();
}

int64_t FreeCoinSeconds(GameCall& call) {
    const Timer timer = call.Store().GetTimer(call.Me().id, kFreeCoin);
    return std::max<int64_t>(0, timer.readyAt - call.Now());
}

bool FreeSpin(GameCall& call) {
    const Timer timer = call.Store().GetTimer(call.Me().id, kWheelFree);
    return timer.count == 0 || timer.day < call.Today();
}

int64_t WheelVideoSeconds(GameCall& call) {
    const Timer timer = call.Store().GetTimer(call.Me().id, kWheelVideo);
    return std::max<int64_t>(0, timer.readyAt - call.Now());
}

int64_t UnreadMail(GameCall& call) { return call.Store().UnreadMailCount(call.Me().id); }

int TotalStars(GameCall& call) {
    int total = 0;
    for (const LevelStars& level : call.Store().Levels(call.Me().id)) total += level.star;
    return total;
}

std::string LevelText(GameCall& call) {
    std::string text = std::to_string(call.Me().newestLevel) + "!";
    const std::vector<LevelStars> levels = call.Store().Levels(call.Me().id);
    for (size_t i = 0; i < levels.size(); ++i) {
        if (i) text += ";";
        text += std::to_string(levels[i].level) + "," + std::to_string(levels[i].star);
    }
    return text;
}

namespace {

// The whole text must be digits: from_chars stops at the first other character, so "12x" fails on
// ptr != end, and a value beyond int fails on ec. `out` may be written even on false.
bool ParseNumber(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end && text.front() != '-' && text.front() != '+';
}

}  // namespace

bool ParseLevelText(const std::string& text, int maxLevel, int maxStars, int& newest,
                    std::vector<LevelStars>& levels) {
    const size_t bang = text.find('!');
    if (bang == std::string::npos) return false;
    int head = 0;
    if (!ParseNumber(std::string_view(text).substr(0, bang), head) || head < 1 || head > maxLevel)
        return false;
    std::vector<LevelStars> parsed;
    std::set<int> seen;
    std::string_view rest = std::string_view(text).substr(bang + 1);
    while (true) {
        const size_t end = rest.find(';');
        const std::string_view entry = rest.substr(0, end);
        const size_t comma = entry.find(',');
        // An empty entry, as after a trailing ";", has no comma and fails here.
        if (comma == std::string_view::npos) return false;
        LevelStars level;
        if (!ParseNumber(entry.substr(0, comma), level.level) ||
            !ParseNumber(entry.substr(comma + 1), level.star))
            return false;
        if (level.level < 1 || level.level > maxLevel || level.star > maxStars) return false;
        if (!seen.insert(level.level).second) return false;
        parsed.push_back(level);
        if (end == std::string_view::npos) break;
        rest = rest.substr(end + 1);
    }
    // The outputs are set only after the last entry has passed.
    newest = head;
    levels = std::move(parsed);
    return true;
}

namespace {

constexpr int64_t kWeekSeconds = 7 * 86400;
constexpr int64_t kMondayBeforeEpoch = 3 * 86400;  // 1970-01-01 was a Thursday

// Shifting by three days puts the boundary on Monday: 1970-01-05 gives (345600 + 259200) / 604800
// = 1, the Sunday before it gives 0.
int64_t Week(int64_t unixSeconds) { return (unixSeconds + kMondayBeforeEpoch) / kWeekSeconds; }

}  // namespace

// From 1 to 604800, never 0: at Monday midnight a full week remains.
int64_t SecondsToWeekEnd(int64_t unixSeconds) {
    return kWeekSeconds - (unixSeconds + kMondayBeforeEpoch) % kWeekSeconds;
}

int64_t WeeklyWinnings(GameCall& call, int64_t player) {
    const Timer week = call.Store().GetTimer(player, kWeeklyWins);
    return week.day == Week(call.Now()) ? week.count : 0;
}

void AddWeeklyWinnings(GameCall& call, int64_t coins) {
    Timer week = call.Store().GetTimer(call.Me().id, kWeeklyWins);
    // A total from an earlier week is dropped here, at the first win of the new one.
    if (week.day != Week(call.Now())) week = Timer{0, 0, Week(call.Now())};
    week.count += coins;
    call.Store().SetTimer(call.Me().id, kWeeklyWins, week);
}

std::string IsoWeek(int64_t unixSeconds) {
    using namespace std::chrono;
    const sys_days day = floor<days>(sys_seconds(seconds(unixSeconds)));
    const weekday wd{day};
    // The week belongs to the year of its Thursday.
    const sys_days thursday = day - days((wd.iso_encoding() - 1)) + days(3);
    const year_month_day ymd{thursday};
    const sys_days firstDay = sys_days(ymd.year() / January / 1);
    const int week = static_cast<int>((thursday - firstDay).count() / 7 + 1);
    char text[16];
    std::snprintf(text, sizeof text, "%d-W%02d", static_cast<int>(ymd.year()), week);
    return text;
}

}  // namespace server::state
