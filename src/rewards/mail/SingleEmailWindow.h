#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/data/cache/EmailCellData.h"
#include "src/data/replies/NetResponse.h"
#include "src/rewards/gifts/RewardAnimChain.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/FadeInOutWindow.h"

namespace game {

class TextUnderline;

// One mail (window SingleEmail): sender, title, dates, text, an optional link with its underline, and the
// attachment as reward cards. Collecting ("email/receive" with this mail's id) credits the cache's record
// once the server answers "200" and flies the rewards in one pop-up after the other; deleting
// ("email/delete") removes the mail here only once the server answers "200". A web link opens only http and
// https addresses. The inbox row sets `EData` in the show callback; every close destroys the window.
// Layout parts under "Bg": "sender", "title", "sendDate", "expireDate", "content", "link" (Text,
// TextUnderline, Button) with "link/underline", "btnGet", "btnDelete", "btnClose", "rewardRoot". Main thread.
class SingleEmailWindow : public FadeInOutWindow {
public:
    static constexpr float kFadeSeconds = 0.3f;

    EmailCellData EData;

    SingleEmailWindow();
    void Awake() override;

    void OnClickClose();
    void OnClickLink();
    void OnClickGet();
    void OnClickDelete();

    bool isRewarding() const { return chain_.Running(); }
    int rewardAnimProgress() const { return chain_.step(); }

protected:
    void Listen(bool on) override;
    void OnEnter() override;
    void OnExit() override;
    void OnBack() override;

private:
    void Init();
    void ClearCards();
    void ShowButtons();
    void OnGetReward(const NetResponse& response);
    void OnDeleteEmail(const NetResponse& response);
    void RewardAnim(const funmsg::Payload& data);

    engine::Handle<engine::GameObject> link_;
    engine::Handle<engine::GameObject> rewardRoot_;
    RewardAnimChain chain_;
};

}  // namespace game
