#pragma once

#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// Underlines its label with a second label of underscores as wide as the text: on its first frame and on
// every SetText, the underline label is stretched over its parent and given as many underscores as fit the
// text's width, rounded half to even (at least one).
class TextUnderline : public engine::Component {
public:
    engine::Handle<engine::Text> underline;

    void Awake() override;
    void Start() override;
    void SetText(const std::string& content);

private:
    void Rebuild();

    engine::Handle<engine::Text> selfText_;
};

}  // namespace game
