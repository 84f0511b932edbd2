#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// The range's distance marker: shows its number of metres followed by "m" from its first frame on.
class DistanceBar : public engine::Component {
public:
    engine::Handle<engine::Text> dis;

    void Start() override { Redraw(); }

    int Meter() const { return meter_; }
    // Sets the number without redrawing: before the first frame it is what the marker first shows.
    void SetMeterValue(int m) { meter_ = m; }
    void SetMeter(int m) {
        meter_ = m;
        Redraw();
    }

private:
    void Redraw();
    int meter_ = 10;
};

}  // namespace game
