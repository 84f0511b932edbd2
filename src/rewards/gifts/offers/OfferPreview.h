#pragma once

#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/anim/SequenceHandle.h"
#include "engine/core/Object.h"
#include "src/data/cache/SpecialDataList.h"
#include "src/rewards/LoseGiftData.h"

namespace game {

// The kind of an offered item, by its equipment category id: below 200 a bow, 201 to 299 an arrow, 200 and
// from 300 up a sight.
enum class OfferItemKind { Bow, Arrow, Sight };
OfferItemKind OfferKindOf(int categoryId);

// What an offer view shows of its record (a store offer or a lose gift).
struct OfferLook {
    int item_id = 0;
    std::string identifier;  // store product id
    std::string discount;    // percent as an integer text; "0" for none
    int frame = 0;           // background picture, counted from 1
    int coin = 0;
    int cash = 0;
    // A store offer: level-1 values, the layout's picture for frames 0 and 4, the old price only with a
    // discount, the pack's coins and cash. Otherwise a lose gift: the owned level, the picture always chosen,
    // the old price always.
    bool storeOffer = true;

    static OfferLook Of(const SpecialData& offer);
    static OfferLook Of(const LoseGiftData& gift);
};

// The item view that the offer windows and the shop's offer panels share: name, prices, discount mark,
// attribute rows and a turning 3D model drawn by the view's own camera. Bound once to the object that holds
// the view's layout parts, whose own Image is the background: "itemName", "btnBuy/price",
// "btnBuy/original_price" (the price row: the price moves to its middle without a discount; its optional
// child "strike" is sized to strike the old price through), "offObj" with
// "offObj/off" (a lose gift: "off" alone), "coin", "cash" (store offers only), "attrNObj" with
// "attrNObj/attrNName", "attrNObj/attrN", "attrNObj/progressBarN" (N 1 to 4), "equipRoot", "equipCamera"
// (Camera). Held by its view component; main thread.
class OfferPreview {
public:
    static constexpr float kBowDegreesPerFrame = -1.2f;
    static constexpr float kModelScale = 192;
    static constexpr float kModelZ = 82;
    static constexpr float kCyclePause = 3.5f;
    // The stat names of a bow, an arrow and a sight, in row order.
    static const char* const kStatTerms[3][3];

    // Layout fields.
    std::vector<std::string> frames;  // background pictures
    std::string renderTex;            // the texture the camera draws into
    // The layer put on the model and all its children; empty keeps the model's own.
    std::string modelLayer;
    // A panel builds its camera loop once and keeps it for later models; a window builds one per fill.
    bool keepCameraLoop = false;

    bool isBow = false;

    static std::string ModelPath(int categoryId);

    void Bind(engine::GameObject& holder);
    // The whole view from `look`, ending with the model (an earlier model is removed first).
    void Init(const OfferLook& look);
    // Only the two price texts, as Init fills them.
    void FillPrices(const OfferLook& look);
    // The item and attribute names again, in the current language.
    void Localize(const OfferLook& look);
    // The camera starts drawing into the texture (0.01 s after the view starts showing).
    void DelaySet();
    // Once a frame: the bow's holder turns.
    void Turn();
    // The camera's target cleared and the loop stopped: the view is going away.
    void Release();

    engine::GameObject* Model() const { return model_.Get(); }

private:
    struct Row {
        engine::Handle<engine::GameObject> obj;
        engine::Handle<engine::Text> name, value;
        engine::Handle<engine::Image> bar;
    };

    void SetRow(int row, const std::string& term, const std::string& value, float fill);
    // A stat shown in `pattern`, its bar filled to value / max.
    void SetStat(int row, const std::string& term, double value, const char* pattern, float max);
    void FillAttributes(const OfferLook& look);
    void CreateItem(const OfferLook& look);
    void StartCameraLoop(OfferItemKind kind);

    engine::Handle<engine::Image> bg_;
    engine::Handle<engine::Text> itemName_, price_, originalPrice_, off_, coin_, cash_;
    engine::Handle<engine::GameObject> offObj_;
    engine::Handle<engine::RectTransform> strike_;  // the line through the old price, when the layout has one
    Row rows_[4];
    engine::Handle<engine::Transform> equipRoot_;
    engine::Handle<engine::Camera> equipCamera_;
    engine::Handle<engine::GameObject> model_;
    engine::SequenceHandle cameraLoop_;
};

}  // namespace game
