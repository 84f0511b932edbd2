#pragma once

#include <cstdint>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/anim/SequenceHandle.h"
#include "engine/core/Object.h"
#include "src/data/cache/RankLevelData.h"
#include "src/data/replies/NetResponse.h"
#include "src/shell/windows/BaseWindow.h"

namespace game {

class LadderPackPanel;

// The weekly ladder result (window LadderCheckOut): the player's current level with its bonus, head and frame,
// whether last week promoted, kept or relegated him, his final place, and either the reward box of that
// place with a claim (box view) or last week's group (list view, LadderLastPage). Its first frame marks the
// week as seen: `DataCache.current_week` stored under "ladder_current_week_" + user id, which keeps the home
// screen from offering it again that week unless a reward waits. A waiting reward has no way out until it is
// claimed, or until the server refused a claim (then OK closes it with the reward still waiting, offered
// again at the next login). The back key does nothing. Closing shrinks the body onto "rankPos", destroys the
// window and then sends "Msg_LadderClose". Template parts under "bg": "ladderIcon", "ladderName",
// "ladderIncome", "ladderHead", "ladderFrame", "up", "down", "ladderRank", "rankPanel" (LadderLastPage),
// "boxPanel" (LadderPackPanel), buttons "btnRank", "btnBack", "btnClaim", "btnOK"; "rankPos" beside "bg".
// Main thread.
class LadderCheckOutWindow : public BaseWindow {
public:
    static constexpr const char* kWeekKeyPrefix = "ladder_current_week_";
    static std::string WeekKey(const std::string& userId) { return kWeekKeyPrefix + userId; }
    static constexpr float kArrowBob = 40;
    static constexpr float kShrinkSeconds = 0.5f;
    static constexpr float kFlySeconds = 0.58f;
    static constexpr float kExitSeconds = 0.7f;

    LadderCheckOutWindow();

    void OnClickLastRank();
    void OnClickBack();
    void OnClickOK();
    void OnClickClaim();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    engine::Routine ExitAnimatoion() override;
    void OnDidExit() override;

private:
    void Fill();
    void FillBadge();
    void ShowArrow(int status);
    void ShowBoxView(const RankCellData& own);
    void ShowListView();
    void Claim(int32_t rewardId);
    void OnClaim(const NetResponse& response, int32_t rewardId);
    void OfferRetry(const std::string& error, int32_t rewardId);

    engine::Handle<engine::Image> ladderIcon;
    engine::Handle<engine::Text> ladderName;
    engine::Handle<engine::Text> ladderIncome;
    engine::Handle<engine::Image> ladderHead;
    engine::Handle<engine::Image> ladderFrame;
    engine::Handle<engine::RectTransform> up;
    engine::Handle<engine::RectTransform> down;
    engine::Handle<engine::Text> ladderRank;
    engine::Handle<engine::GameObject> rankPanel;
    engine::Handle<engine::GameObject> boxPanel;
    engine::Handle<LadderPackPanel> pack;
    engine::Handle<engine::GameObject> btnRank;
    engine::Handle<engine::GameObject> btnBack;
    engine::Handle<engine::GameObject> btnClaim;
    engine::Handle<engine::GameObject> btnOK;
    engine::Handle<engine::RectTransform> bg;
    engine::Handle<engine::RectTransform> rankPos;
    RankLevelData ladderData;
    int boxQuality_ = 0;  // of the player's row, whose box a claim opens
    engine::SequenceHandle arrowBob_;
};

}  // namespace game
