#pragma once

#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class FlagWindow;

// One flag cell of the nation choice. Its code is the name of its picture ("game_flag/<code>"), read on its
// first frame; the Taiwan cell ("TW") stands for "TPE" and shows its overlay where the flag is shown as
// "TPE". A tap on a cell not yet selected tells the owning window, which sets `flagWindow` on its first
// frame. Layout parts: its own Image and Button, "frame" (the selection frame) and, on the Taiwan cell,
// "TPEFlag". Main thread.
class SingleFlag : public engine::Component {
public:
    std::string nation;
    engine::Handle<FlagWindow> flagWindow;

    void Awake() override;
    void Start() override;

    void OnClickFlag();
    void Select();
    void UnSelect();
    bool IsSelect() const { return isSelect; }

private:
    engine::Handle<engine::GameObject> frame;
    engine::Handle<engine::GameObject> TPEFlag;
    bool isSelect = false;
};

}  // namespace game
