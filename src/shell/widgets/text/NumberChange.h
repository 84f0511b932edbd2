#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// Rolls the number label on its object from one value to another in whole steps spread evenly over a time
// (game time), writing the number grouped in the device's culture followed by a tail, then calls back. The
// label changes only in frames where a step is due. A new Change replaces a running roll; the replaced
// roll's callback is never called. Main thread only.
class NumberChange : public engine::Component {
public:
    using Callback = std::function<void()>;

    void Awake() override;
    void Update() override;

    // From s to e in t seconds. Equal ends call `cb` at once and leave the label as it is.
    void Change(int64_t s, int64_t e, double t, std::string tail, Callback cb);
    // From the number the label shows now (a label this widget wrote, its tail included); a label that does
    // not read as a number is logged and rolls from 0.
    void Change(int64_t e, double t, std::string tail, Callback cb);

    // A shown number read back: group separators of the culture allowed, truncated toward zero, saturated
    // at the 64-bit range; nothing for text that is not a number.
    static std::optional<int64_t> ParseNumber(std::string_view text, const engine::Culture& culture);

    bool begin() const { return begin_; }
    int bijiao() const { return bijiao_; }
    int64_t curNum() const { return curNum_; }
    int64_t endNum() const { return endNum_; }
    double speed() const { return speed_; }

private:
    engine::Handle<engine::Text> txt_;
    bool begin_ = false;
    double speed_ = 0;  // seconds per unit step
    double count_ = 0;  // seconds towards the next step
    int64_t add_ = 0;   // steps of the last frame that stepped
    double time_ = 0;
    int64_t startNum_ = 0;
    int64_t endNum_ = 0;
    int64_t curNum_ = 0;
    int bijiao_ = 0;  // +1 up, -1 down, 0 idle
    std::string strTail_;
    Callback OnComplete_;
};

}  // namespace game
