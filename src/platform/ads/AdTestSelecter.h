#pragma once

#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class SelectServiceWindow;

// One ad-test toggle of the server picker's ad panel: switched on, it adds its object's name through
// SelectServiceWindow::Add2Ads; switched off, it removes it. The picker is the nearest ancestor carrying one
// (logged when there is none). Main thread only.
class AdTestSelecter : public engine::Component {
public:
    void Awake() override;

protected:
    virtual void Add(SelectServiceWindow& window, const std::string& name);
    virtual void Remove(SelectServiceWindow& window, const std::string& name);

private:
    void OnChange(bool on);

    engine::Handle<engine::Toggle> toggle;
    engine::Handle<SelectServiceWindow> pWindow;
};

}  // namespace game
