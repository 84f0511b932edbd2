/*
 * Computes the video box's target and progress for today. Today first settles the target through
 * TodayTarget, which reads or rewrites the stored settings, and then derives the shown count and
 * the fill from it.
 */
#include "src/rewards/gifts/daily/VideoTaskProgress.h"

#include <algorithm>
#include <optional>

#include "engine/core/Settings.h"
#include "engine/core/WallClock.h"
#include "src/data/cache/BonusData.h"
#include "src/platform/ads/InterstitialController.h"
#include "src/shell/util/GameUtil.h"

namespace game {

int VideoTaskProgress::TodayTarget(int recordTarget) {
    engine::Settings& settings = engine::Settings::Instance();
    const int stored = settings.GetInt(kLimitKey, 0);
    const std::string date = settings.GetString(kDateKey, "");
    const engine::WallClock::CivilTime now = engine::WallClock::LocalNow();
    // A stored target of 0, a missing date or one that can't be parsed leads to a fresh store
    // below.
    if (stored != 0 && !date.empty()) {
        const std::optional<GameUtil::LocalDateTime> then = GameUtil::GetTime(date);
        if (then && then->dayOfYear == now.dayOfYear) return stored;
    }
    settings.SetInt(kLimitKey, recordTarget);
    settings.SetString(kDateKey, GameUtil::ConvertDateTimeString(now));
    return recordTarget;
}

VideoTaskProgress VideoTaskProgress::Today(const BonusData& record) {
    VideoTaskProgress p;
    p.target = TodayTarget(record.video_box_target);
    if (const auto& op = InterstitialController::OpData) p.done = op->rewardCount + op->interstitialCount;
    p.taken = !record.video_box_receive;
    // With a target of 5, 7 videos show 5/5 and 2 show 2/5 with a fill of 0.4; once the box is
    // taken, both show 5/5.
    p.shown = p.taken ? p.target : std::min(p.target, p.done);
    p.fill = p.target > 0 ? static_cast<float>(p.shown) / static_cast<float>(p.target) : 1.0f;
    return p;
}

std::string VideoTaskProgress::BoxSprite(int quality) {
    return quality >= 1 && quality <= 4 ? "chest/box_" + std::to_string(quality) : std::string();
}

}  // namespace game
