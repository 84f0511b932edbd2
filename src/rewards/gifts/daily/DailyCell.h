#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/data/cache/RewardData.h"

namespace game {

class DailyWindow;

// How one day of the seven-day reward looks, from today's index, whether today is still claimable and the
// day's own index: today's marker, and grey for a day already taken (today once claimed, every earlier day).
struct DailyDayLook {
    bool marker = false;
    bool grey = false;

    static DailyDayLook For(int today, bool claimable, int day);
    // Greys (or clears) every image of `root`'s tree.
    static void Apply(engine::GameObject& root, bool grey);
};

// Kinds of equipment by category id, as the daily views tell them apart.
enum class DailyEquipKind { Bow, Arrow, Sight };
// The small day's icon: below 200 a bow, below 300 (200 included) an arrow, else a sight.
DailyEquipKind IconKindOf(int category);

// One of days 1 to 6 of the daily panel: coins or cash ("{0:N0}") or an equipment card ("X" and the count)
// framed by its quality. The panel sets `data`, `CurrentDay` (0 to 5) and `pWindow`, then calls Init. Layout
// parts: "current", "num", "itemObj", "itemObj/bgFrame", "itemObj/itemIcon", "coinObj", "cashObj". Main
// thread.
class DailyCell : public engine::Component {
public:
    RewardData data;
    int CurrentDay = 0;
    DailyWindow* pWindow = nullptr;  // the owning panel, an ancestor: it outlives the cell

    void Awake() override;
    void Init();
    void EnableCurrent(bool on);

private:
    engine::Handle<engine::GameObject> current_;
    engine::Handle<engine::Text> num_;
    engine::Handle<engine::GameObject> itemObj_, coinObj_, cashObj_;
    engine::Handle<engine::Image> bgFrame_, itemIcon_;
};

}  // namespace game
