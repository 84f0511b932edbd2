#pragma once

#include <optional>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/data/cache/CareerData.h"
#include "src/data/cache/ProfileRoad.h"
#include "src/data/cache/RankCellData.h"
#include "src/data/replies/NetResponse.h"
#include "src/home/profile/ProfileSlide.h"
#include "src/net/BalanceCheck.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

// The career card (window Profile) of the local player or of another player picked from a ranking row:
// identity, flag, head and frame, the server's career statistics and the equipped bow, arrow and sight. For
// the local player it also offers the head choice, the flag choice, the challenge record and a career reset
// for cash behind the confirm dialog `ResetSure`.
//
// The opener sets `IsSelf`, `ShowChallenge`, `CData` and `RData` in the show callback (before the enter
// step); the own profile takes its record from DataCache::careerData. They hold for one showing: the exit
// puts them back to a new window's values, as it clears `IsOnHome` and `gotoShop`. Main thread.
//
// Layout parts under "Bg": "CareerPanel" (with "weekWinTxt", "recordTxt", "rateTxt", "tenPointTxt",
// "bestShootOffTxt", "twoRoundWonTxt", "bowImg", "arrowImg", "sightImg"), "EquipPanel" (with "arrowImg1" and
// the ProfileBow, ProfileArrow and ProfileSight panels), "careerToogle", "resetBtn", "challengeBtn", "idTxt",
// "editPen", "myName", "flag" and "head" (buttons), "headFrame", "btnClose".
class ProfileWindow : public ProfileSlideWindow {
public:
    static constexpr const char* kDefaultHead = "head/head_1";

    static inline bool& IsOnHome = ProfileRoad::onHome;

    CareerData CData;
    std::optional<RankCellData> RData;
    bool IsSelf = true;
    bool ShowChallenge = true;

    void Awake() override;
    void Start() override;

    void OnClickClose();
    void OnCareerChange(bool b);
    void OnClickChangeHead();
    void OnClickFlag();
    void OnClickChallengeRecord();
    void OnClickReset();
    void OnClickSure();

    const std::string& Uuid() const { return uuid; }

protected:
    void OnEnter() override;
    void OnDidExit() override;
    void OnBack() override;

private:
    void Listen(bool on) override;
    void Init();
    void FillStatistics();
    void OnNameChange();
    void OnHeadChange();
    void OnShowShop(const funmsg::Payload& data);
    void OnNationChange(const funmsg::Payload&);
    void OnHeadDownloaded(const funmsg::Payload& data);
    void OnFBRequested(const funmsg::Payload& data);
    void OnHeadFrameChange(const funmsg::Payload&);
    void OnResetCareerInfo(const NetResponse& data);
    void SendReset();
    // A reset whose reply was lost but which the server made: the career is fetched again.
    void ResetLanded();
    void OnCareerAfterReset(const NetResponse& data);

    void SetName(const std::string& text);
    void SetHead(const std::string& sprite);
    bool SetCachedHead(const std::string& key);  // false: nothing cached under `key`
    void SetFrame(int frame);
    void SetIcon(engine::Handle<engine::Image>& image, int levelId);

    engine::Handle<engine::GameObject> CareerPanel;
    engine::Handle<engine::GameObject> EquipPanel;
    engine::Handle<engine::Image> bowImg, arrowImg, arrowImg1, sightImg;
    engine::Handle<engine::Text> weekWinTxt, recordTxt, rateTxt, tenPointTxt, bestShootOffTxt, twoRoundWonTxt;
    engine::Handle<engine::Toggle> careerToogle;
    engine::Handle<engine::Button> resetBtn, challengeBtn;
    engine::Handle<engine::Text> idTxt;
    engine::Handle<engine::GameObject> editPen;
    engine::Handle<engine::Text> myName;
    engine::Handle<engine::Image> flag, head, headFrame;

    std::string uuid;
    LostSpend spend_;  // the balances before the reset in flight
    bool gotoShop = false;
};

}  // namespace game
