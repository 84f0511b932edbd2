#pragma once

#include <optional>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/data/cache/DailyData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

struct Category;
class DailyCell;
class DailyCell7;
enum class DailyEquipKind;
struct NetResponse;

// The seven-day login reward panel of the all-bonus window: six small days and day 7, a claim button and a
// double button (a rewarded video under kVideoTag, offered when the server allows it). The claim sends no
// verification code; a failure offers "Cancel" and "Retry", which repeats the same claim type. Days beyond
// the server's list are hidden. Listens to "Msg_VideoOver" and "Msg_VideoStateChange" from creation to
// destruction; draws itself on its first frame. Layout parts: "btnGet", "btnVideoObj",
// "btnVideoObj/btnVideo" (with "videoEff"), "cells/day1" to "cells/day6" (DailyCell), "cell7" (DailyCell7).
// Main thread.
class DailyWindow : public engine::Component {
public:
    static constexpr const char* kVideoTag = "7day_double_video";
    static constexpr const char* kPlacement = "Rewarded-01";
    static constexpr float kCheckSeconds = 5;
    static constexpr int kSmallDays = 6;

    // Layout fields: the quality frames and kind icons the cells take.
    std::string greenBg = "equip/frame_1";
    std::string blueBg = "equip/frame_2";
    std::string yellowBg = "equip/frame_3";
    std::string bowSp = "icon/101";
    std::string arrowSp = "icon/201";
    std::string sightSp = "icon/301";

    std::optional<DailyData> data;
    int claimType = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Init();
    void RefreshCells();
    void HideAllCurrent();
    void OnClickObtain();
    void OnClickVideo();
    void Retry();

    // Normal green, Rare blue, anything else yellow; an unknown category green.
    const std::string& FrameFor(const Category* category) const;
    const std::string& IconFor(DailyEquipKind kind) const;

private:
    void NormalClaim();
    void SendClaim();
    void SetButtons();
    void SetButton(const engine::Handle<engine::Button>& button, const engine::Handle<engine::Image>& image,
                   bool on);
    void OnVideoOver(const funmsg::Payload& payload);
    void OnVideoStateChange(const funmsg::Payload& payload);
    void OnGetRewardSuccess(const NetResponse& response);
    void Upload(const char* type) const;

    engine::Handle<engine::Button> getButton_, videoButton_;
    engine::Handle<engine::Image> btnGet_, btnVideo_;
    engine::Handle<engine::GameObject> videoEff_, btnVideoObj_;
    engine::Handle<DailyCell> cells_[kSmallDays];
    engine::Handle<DailyCell7> cell7_;
    float count = 0;
    bool listening_ = false;
};

}  // namespace game
