/*
 * Applies an accepted duel result to the cached offers, the attribution count and the balances,
 * and separately decides whether the pending result stored on the device is finished. A field of 0
 * in that record means that nothing is pending.
 */
#include "src/duel/state/PvpResultLedger.h"

#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/PlayerPreferDefine.h"
#include "src/data/player/TimeManager.h"
#include "src/data/player/UserData.h"
#include "src/platform/analytics/Statistics.h"

namespace game {

void PvpResultLedger::Apply(const PvpRewardData& data) {
    DataCache& cache = DataCache::Instance();
    cache.popup = data.popup;
    cache.special_time = data.special_time;
    TimeManager::ServerSetPopSpecialAgainMoment = static_cast<float>(engine::Time::RealtimeSinceStartup());
    CountResult();
    data.balances.Apply("PvpResult", ServerBalances::Show::Now, ServerBalances::Show::Now);
}

bool PvpResultLedger::SettlePending(bool accepted, const std::string& code) {
    UserData& user = UserData::GetInstance();
    LocalPvpResultRecord& record = user.pvpRecord;
    if (accepted || Settles(code)) {
        record.field = 0;
    } else if (code == kCodeRefused) {
        // The field stays set, so the record is written without its code and the call still
        // returns false.
        record.vertificationCode.clear();
    } else {
        // Nothing has changed, so the write is skipped.
        return false;
    }
    user.WritePvpRecord();
    return record.field == 0;
}

void PvpResultLedger::CountResult() {
    engine::Settings& settings = engine::Settings::Instance();
    // With 8 stored, this result makes 9 and is only saved; with 9 stored it makes 10, 0 is saved
    // and the tenth role is sent.
    const int counted = settings.GetInt(PlayerPreferDefine::TotalPvp, 0) + 1;
    if (counted < kResultsPerCount) {
        settings.SetInt(PlayerPreferDefine::TotalPvp, counted);
        return;
    }
    settings.SetInt(PlayerPreferDefine::TotalPvp, counted - kResultsPerCount);
    Statistics::Adjust_RoleEvent(kTenthRole);
    // The flag is read only on a tenth result and set before the first-ten role goes out, so later
    // tenths send just the tenth role.
    if (settings.GetInt(PlayerPreferDefine::TotalPvpCounted, 0) == 0) {
        settings.SetInt(PlayerPreferDefine::TotalPvpCounted, 1);
        Statistics::Adjust_RoleEvent(kFirstTenRole);
    }
}

}  // namespace game
