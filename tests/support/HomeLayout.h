#pragma once

#include <string>

#include "engine/core/GameObject.h"

namespace testing_support {

// The part `name` of the home screen's layout, made active, built under `parent` (the UI root's normal layer
// when null, as the home window's pages are, so dialogs stay in front). Null, with a test failure, when the
// layout has no such part.
engine::GameObject* BuildHomeLayoutPart(const std::string& name, engine::GameObject* parent = nullptr);

}  // namespace testing_support
