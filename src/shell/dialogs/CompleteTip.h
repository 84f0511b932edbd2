#pragma once

#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

// A notice banner: on its first frame it shows `txt`, grows from 90 to 1020 design units wide, stays 3.5 s of
// game time from its start, shrinks back and destroys its own object (a little under 4 s in all). Its text
// widget is the child "showTxt". Nothing in the game makes one yet.
class CompleteTip : public engine::Component {
public:
    const std::string& txt() const { return txt_; }
    void SetTxt(std::string text) { txt_ = std::move(text); }

    void Awake() override;
    void Start() override;

private:
    engine::Routine Run();

    engine::Handle<engine::RectTransform> myTransform_;
    engine::Handle<engine::Text> showTxt_;
    std::string txt_;
};

}  // namespace game
