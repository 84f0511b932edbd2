#pragma once

#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/data/replies/NetResponse.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/dialogs/DialogWindow.h"
#include "src/shell/windows/BaseWindow.h"

namespace game {

class SingleSlot;

// The slot information window (SlotsInfo): what a waiting or unlocking box holds and the three ways on —
// start its unlock (only while no other box unlocks), cut its time with a rewarded video, or open it at once
// for cash. The opener sets `slot` in the show callback. Each request shows the busy overlay; a failure offers
// Retry and Cancel and changes nothing; successes go to the slot (SingleSlot::Unlocked, CutTo, OpenedAtOnce).
// Template parts under "Bg" (its height follows the offer): "boxName", "fieldName", "coinNum", "cashNumText",
// "cardsOldGo" with "cardsNum" and "ladder_totalNum", "asyCardsGo" with "common", "rare", "legend" (each with
// "num"), "countingObj" with "timeTxt", "anotherCountingObj", "OpenBtnObj" with "priceTxt", "UnlockBtnObj"
// (AudioSource), "videoObj" with the Button "video" (Image, "videoTxt") and "videoEff", and "btnClose".
// Main thread.
class SlotsInfoWindow : public DialogWindow {
public:
    static constexpr float kShortHeight = 716;
    static constexpr float kTallHeight = 828;  // with the video offer
    static constexpr float kVideoCheckSeconds = 1;
    static constexpr const char* kVideoTag = "losecd";
    static constexpr const char* kAdChannel = "box_time_video";
    static constexpr const char* kPlacement = "Rewarded-01";

    engine::Handle<SingleSlot> slot;
    int cashNum = 0;
    float count = 0;

    SlotsInfoWindow();
    void Awake() override;
    void Update() override;

    void Init();
    void OnClickClose() override;
    void OnClickUnlock();
    void OnClickVideo();
    void OnClickOpen();

protected:
    void OnEnter() override;

private:
    void Listen(bool on) override;
    void InitCards();
    void InitButtons();
    void InitVideo();
    void ShowPrice();
    void CloseKept();
    void OnVideoStateChange(const funmsg::Payload& payload);
    void OnVideoOver(const funmsg::Payload& payload);
    void OnUnlocked(const NetResponse& response);
    void OnVideoCode(const NetResponse& response);
    void SendCoolDown();
    void OnCoolDown(const NetResponse& response);
    void FetchOpenCode();
    void OnOpenCode(const NetResponse& response);
    void SendQuickOpen();
    void OnQuickOpen(const NetResponse& response);
    void PlaySound(const char* clip);
    bool Showing() const;

    engine::Handle<engine::RectTransform> bg_;
    engine::Handle<engine::Text> boxName_;
    engine::Handle<engine::Text> fieldName_;
    engine::Handle<engine::Text> coinNum_;
    engine::Handle<engine::Text> cashNumText_;
    engine::Handle<engine::GameObject> cardsOldGo_;
    engine::Handle<engine::Text> cardsNum_;
    engine::Handle<engine::Text> ladderTotalNum_;
    engine::Handle<engine::GameObject> asyCardsGo_;
    engine::Handle<engine::GameObject> asyCards_[3];
    engine::Handle<engine::Text> asyNums_[3];
    engine::Handle<engine::GameObject> countingObj_;
    engine::Handle<engine::Text> timeTxt_;
    engine::Handle<engine::GameObject> anotherCountingObj_;
    engine::Handle<engine::GameObject> openBtnObj_;
    engine::Handle<engine::Text> priceTxt_;
    engine::Handle<engine::GameObject> unlockBtnObj_;
    engine::Handle<engine::AudioSource> sound_;
    engine::Handle<engine::GameObject> videoObj_;
    engine::Handle<engine::Button> video_;
    engine::Handle<engine::Image> videoImage_;
    engine::Handle<engine::Text> videoTxt_;
    engine::Handle<engine::GameObject> videoEff_;
    int openPosition_ = 0;  // the slot an open-at-once in flight is for
};

}  // namespace game
