#pragma once

#include <cstddef>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/data/cache/MysteryInfoNetData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

struct NetResponse;

// One box offer of the mystery shop's boxes tab, made from the template of its box type. The offer is read
// from DataCache::mysteryInfo at the position it was bound to on every use, so the cell changes the shared
// state in place and never holds an offer that a new state has replaced; a position that no longer holds
// an offer of the cell's type leaves the cell idle until it is bound again. Listens for the video's end and
// the video state from creation to destruction.
//
// Layout parts (each template has those of its type): bronze "bronzeFreeBtn" (with "bronzeFree",
// "bronzeOnceAgain" holding the video icon "vedio", and "bronzeTime" holding "coolTime"), "bronzeBuyBtn"
// (with "bronzePrice"); gold "goldBtnOne" ("goldPriceOne"), "goldBtnTwo" ("goldPriceTwo"), "goldOffGo"
// ("goldOff"); both "dotGo" ("dotNum"). Main thread.
class MysteryShopBoxItem : public engine::Component {
public:
    static constexpr const char* kVideoTag = "Mystery_box";
    static constexpr const char* kPlacement = "Rewarded-01";
    static constexpr const char* kAdChannel = "free_bronze_video";

    // The buy ways of "arcane/buyBox".
    enum BuyWay { kFree = 0, kVideo = 1, kCash = 2, kFiveGold = 3 };

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Binds the offer at `index` of the shared box list and draws it.
    void Bind(size_t index);
    void SetItem();

    void OnClickBronzeBtnOne();
    void OnClickBronzeBtnTwo();
    void OnClickGoldBtnOne();
    void OnClickGoldBtnTwo();
    // The answer of "arcane/buyBox", for the attempt's buy way.
    void OnSuccess(const NetResponse& response);

    // The bound offer, or null.
    MysteryBoxItem* Item() const;
    int BuyWayInProgress() const { return _type; }

private:
    void Buy(int way, int price);
    void OnClickOpen();
    void DrawVideo();
    void OnVideoOver(const funmsg::Payload& payload);
    void OnVideoStateChange(const funmsg::Payload& payload);

    engine::Handle<engine::Button> bronzeFreeBtn_;
    engine::Handle<engine::GameObject> bronzeFree_, bronzeOnceAgain_, bronzeTime_, goldOffGo_, dotGo_;
    engine::Handle<engine::Image> vedio_;
    engine::Handle<engine::Text> coolTime_, bronzePrice_, goldPriceOne_, goldPriceTwo_, goldOff_, dotNum_;

    bool isInited = false;
    bool listening_ = false;
    size_t index_ = 0;
    int boxType_ = -1;  // the type of the offer bound, which is the type of the cell's template
    int _type = kFree;
};

}  // namespace game
