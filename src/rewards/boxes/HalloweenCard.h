#pragma once

#include <optional>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/data/cache/HalloweenBoxList.h"
#include "src/rewards/boxes/HalloweenBoxSale.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

// A themed box's card on the shop page: the cached offer of its `frame` (set in the layout) with prices,
// discount badge and guarantee line (HalloweenOfferLabels), and "timeTxt" counting the offer down once a
// second; it hides itself when the offer runs out. A tap on the card's Button opens the detail window
// (HalloweenPackInfo); "btnOpen" and "btnOpen5" buy one or five boxes. The offer is chosen on the first
// frame and each later showing; a list answer while shown chooses again (labels kept) and hides a run-out
// offer; "Msg_RedCountChange" refills the guarantee line. Listens from creation to destruction. Main thread.
class HalloweenCard : public engine::Component {
public:
    int frame = 0;
    std::optional<HalloweenBoxData> data;
    float count = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    void OnClickCard();
    void OnClickOpen();
    void OnClickOpen5();
    void OnBoxInfo(const funmsg::Payload& payload);
    void OnRedCountChange(const funmsg::Payload& payload);

private:
    void Listen(bool on);
    void Choose();
    void Fill();
    void Buy(int boxes);

    HalloweenOfferLabels labels_;
    engine::Handle<engine::Text> timeTxt;
    bool started = false;
};

}  // namespace game
