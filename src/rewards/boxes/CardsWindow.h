#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/data/cache/FreeBoxData.h"
#include "src/data/cache/PvpBoxData.h"
#include "src/data/replies/NetResponse.h"
#include "src/net/BalanceCheck.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

class SingleSlot;

// The box page on the home screen's Match page (a panel shown and hidden with its tab, not a window): the
// free box that refills on a timer, the master box that needs 10 wins and then refills, and the four box
// slots. It asks the sync service for the box list on its first frame (logged in), redraws on each list and
// each later showing, counts both timers down once per frame and opens both boxes through the server. The
// records are DataCache's own (freeBoxData, masterBoxData, PVPBoxs): changes show there too, only on
// success. Template parts: the root's CanvasGroup (its touch blocking marks the page drawn), "freeBg" and
// "masterBg" (Image, Button, Animator with state "MasterPackSpring_anim") each with "...Pack1", "...Pack2"
// (Images) and "...TimeTxt", "masterBg/masterProgressObj" with "masterProgress" (filled Image) and
// "masterProgressTxt", and "slots/slot1" to "slots/slot4" (SingleSlot). Main thread.
class CardsWindow : public engine::Component {
public:
    static constexpr int kSlots = 4;
    static constexpr int kMasterWins = 10;
    static constexpr float kListRetrySeconds = 2;
    static constexpr const char* kSpring = "MasterPackSpring_anim";

    bool inited = false;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    void Init();
    void OnTapFreeBox();
    void OnTapMasterBox();
    void OnClickClose() {}

    // Whether a box at another position than `position` is unlocking.
    static bool IsAnyCardCounting(int position);
    // The cached record of `position`, or null.
    static PvpBoxData* GetDataPosition(int position);
    SingleSlot* Slot(int position) const;

private:
    void OnBoxInfo(const funmsg::Payload& payload);
    void AskBoxList();
    void OnLanguageChange();
    void OnFreeOpened(const NetResponse& response);
    void SendMaster();
    void OnMasterOpened(const NetResponse& response);
    void Tick(FreeBoxData& box, const engine::Handle<engine::Text>& text);

    engine::Handle<engine::CanvasGroup> canvas_;
    engine::Handle<engine::Image> freeBg_;
    engine::Handle<engine::Image> masterBg_;
    engine::Handle<engine::Image> freePack1_;
    engine::Handle<engine::Image> freePack2_;
    engine::Handle<engine::Image> masterPack1_;
    engine::Handle<engine::Image> masterPack2_;
    engine::Handle<engine::Text> freeTimeTxt_;
    engine::Handle<engine::Text> masterTimeTxt_;
    engine::Handle<engine::GameObject> masterProgressObj_;
    engine::Handle<engine::Image> masterProgress_;
    engine::Handle<engine::Text> masterProgressTxt_;
    engine::Handle<engine::Animator> freeAnim_;
    engine::Handle<engine::Animator> masterAnim_;
    engine::Handle<SingleSlot> slots_[kSlots];
    int languageListener_ = -1;
    bool started_ = false;
    LostSpend masterSpend_;  // the balances before the master opening in flight
};

}  // namespace game
