#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/data/cache/HalloweenBoxList.h"
#include "src/rewards/boxes/BoxLevel.h"

namespace game {

// The labels a themed offer shows on its shop card and in its detail window, found under a root: "price"
// and "price_5" (grouped), "redTxt" (the guarantee line), and the badge "discountObj" with "discountTxt".
class HalloweenOfferLabels {
public:
    void Bind(engine::GameObject& root, const std::string& under);
    void Fill(const HalloweenBoxData& offer);
    void FillRed(const HalloweenBoxData& offer);

private:
    engine::Handle<engine::Text> price_;
    engine::Handle<engine::Text> price5_;
    engine::Handle<engine::Text> redTxt_;
    engine::Handle<engine::GameObject> discountObj_;
    engine::Handle<engine::Text> discountTxt_;
};

// The sale of themed boxes, one or five, for cash: the same from a shop card and from the detail window.
// Main thread.
class HalloweenBoxSale {
public:
    static constexpr int kFestivalFrame = 1;
    static constexpr int kGuaranteeCycle = 10;
    static constexpr const char* kGuaranteeTerm = "Receive Epic equipment after purchasing %% !";

    // The translated guarantee line with "%%" as the count in red.
    static std::string GuaranteeLine(int count);
    // `count` boxes still to buy until the guarantee, after buying `boxes` (1 or 5): a cycle of ten, the box
    // that meets the guarantee starting again at 10.
    static int CountAfter(int count, int boxes);
    // The offer of `frame` in the cached list (the last one when several match), or none.
    static std::optional<HalloweenBoxData> OfferOf(int frame);
    static BoxLevel LevelOf(int frame) {
        return frame == kFestivalFrame ? BoxLevel::Theam : BoxLevel::General;
    }

    // Buys `boxes` (1 or 5) of `offer`. `seller` owns the request; `closeSeller` closes a seller's window
    // (none on a card) when the cash is short or the purchase went through. A failure offers Retry, which
    // starts again with the cash check, while the seller lives.
    static void Buy(engine::Component& seller, const HalloweenBoxData& offer, int boxes,
                    std::function<void()> closeSeller);

private:
    static void AdvanceCounters(int boxes);
};

}  // namespace game
