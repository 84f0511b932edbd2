#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// The mode chooser over the home screen's Match page (a component of its "ChoosePage" object): the arena
// list or the hunting list. So far which list it shows; filling the entry cells belongs to the lists.
// Layout parts: "pvpPanel", "huntingPanel", "btnBack". Main thread.
class HomeGameChoosePanel : public engine::Component {
public:
    enum class ChooseModel { PVP = 0, HUNTING = 1 };

    // Called by the home screen after it has shown the chooser.
    void SetModel(ChooseModel md);
    void OnClickBack();  // hides the chooser

    ChooseModel Model() const { return model; }
    bool IsInited() const { return isInited; }

    void Awake() override;

private:
    engine::Handle<engine::GameObject> pvpPanel;
    engine::Handle<engine::GameObject> huntingPanel;
    ChooseModel model = ChooseModel::PVP;
    bool isInited = false;
};

}  // namespace game
