#pragma once

#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

class EquipShopSingleCard;

// The card-pack section of the shop page: up to three pack cells ("content"'s children with an
// EquipShopSingleCard, in order) filled from the cached offers, one per offer, the cells without an offer
// hidden. On its first frame and each later showing it hides "content", shows the busy mark "waiting" and,
// while logged in, asks for the offers ("Msg_RequestCardInfo"); a false answer asks again after
// kRetrySeconds while the panel is shown. Listens from creation to destruction. Main thread.
class EquipShopCardsPanel : public engine::Component {
public:
    static constexpr float kRetrySeconds = 0.5f;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void OnCardInfo(const funmsg::Payload& data);
    size_t CellCount() const { return cards.size(); }

private:
    void Listen(bool on);
    void Request();

    std::vector<engine::Handle<EquipShopSingleCard>> cards;
    engine::Handle<engine::GameObject> content;
    engine::Handle<engine::GameObject> waiting;
    bool started = false;
};

}  // namespace game
