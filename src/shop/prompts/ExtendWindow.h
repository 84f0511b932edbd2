#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/shell/dialogs/ActionDialog.h"

namespace game {

class UIPageView;

// The cross-promotion window (window Extend): one card per entry of DataCache::playAdsInfoData.adList, paged
// sideways, with a go button that opens the current card's link. Every card shown is reported to the game
// server's log ("CrossPromo", type + "_Show") and calls the entry's impression link; every card opened is
// reported as type + "_Click". Pictures come from the sync service (BackgroundDownload::PlayAdsTexture).
//
// The window has kCards card slots: a longer list shows its first kCards entries, and `count` (which the
// arrows and the paging follow) is the number of cards shown. A page the view reports past the last card
// glides back to the last card. Only https and store links are opened; others are refused with a warning.
// Template parts: "Bg" (the panel that scales in), "Bg/page" (UIPageView) whose content holds the cards
// "card0".."card4" (Image), "Bg/leftBtn", "Bg/rightBtn", "Bg/gotoBtn", "Bg/closeBtn" (Button). Main thread.
class ExtendWindow : public ActionDialog {
public:
    static constexpr int kCards = 5;
    static constexpr const char* kLogKey = "CrossPromo";
    static constexpr int kImpressionTimeoutSeconds = 15;

    void OnClickLeft();
    void OnClickRight();
    void OnClickGoto();
    void OnCurrentChange(int index);

    int CurrentIndex() const { return index; }
    int Count() const { return count; }

    // An address the window may hand to the link opener: https (a well-formed address) or a store link.
    static bool IsOpenableLink(std::string_view url);

    void Awake() override;
    void Update() override;

protected:
    void RegisterWindowEvent() override;
    void RemoveWindowEvent() override;
    void OnEnter() override;

private:
    void Init();
    void SetArrow(engine::Handle<engine::GameObject>& arrow, bool shown);
    // The GET of an impression link; stopping the routine (the window closing) aborts it.
    engine::Routine GetImpressionLink(std::string url);

    engine::Handle<UIPageView> page;
    std::array<engine::Handle<engine::GameObject>, kCards> gos;
    std::array<engine::Handle<engine::Image>, kCards> images;
    engine::Handle<engine::GameObject> leftBtn;
    engine::Handle<engine::GameObject> rightBtn;
    int pageListener_ = 0;
    bool started = false;
    int index = 0;
    int count = 0;
};

}  // namespace game
