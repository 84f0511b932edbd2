#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Canvas.h"
#include "tests/support/GameTest.h"

namespace testing_support {

// A fresh game with one root canvas, and widgets built there from data.
class CanvasTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        canvas = engine::GameObject::Create("ui");
        canvas->AddComponent<engine::Canvas>();
    }
    // The object tree of `json` under the canvas; null (and a failure) when the data is refused.
    engine::GameObject* Build(const std::string& json) {
        std::string error;
        auto templ = engine::Prefab::Parse(json, error);
        EXPECT_NE(templ, nullptr) << error;
        return templ ? templ->Instantiate(canvas) : nullptr;
    }

    engine::GameObject* canvas = nullptr;
};

}  // namespace testing_support
