#include <gtest/gtest.h>

#include <string>

#include "engine/ui/UiProbe.h"
#include "tests/engine/ui/UiTest.h"

using namespace engine;

namespace {

// A list of three cells sharing a name, the second switched off, each with a "star"; a second window holds
// another "cell".
class UiProbeTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* list = MakeCanvas("list");
        for (int i = 0; i < 3; ++i) {
            GameObject* cell = MakeRect("cell", list, {100, 100})->GetGameObject();
            cells[i] = cell;
            stars[i] = MakeRect("star", cell, {20, 20})->GetGameObject();
        }
        cells[1]->SetActive(false);
        other = MakeRect("cell", MakeCanvas("other"), {100, 100})->GetGameObject();
    }

    GameObject* cells[3] = {};
    GameObject* stars[3] = {};
    GameObject* other = nullptr;
};

TEST_F(UiProbeTest, ANumberedNameTakesThatObjectOfTheNameInSceneOrder) {
    const struct {
        const char* path;
        int star;  // index in stars; -1: the other window's cell; -2: nothing
    } cases[] = {
        {"cell/star", 0},      {"cell[1]/star", 0},  {"cell[3]/star", 2}, {"list/cell/star", 0},
        {"cell[4]", -1},       {"cell[2]/star", -2},  // the second cell is switched off
        {"cell[5]", -2},       {"cell[0]", -2},      {"cell[x]", -2},     {"cell[]/star", -2},
        {"cell[1x]/star", -2}, {"cell[-1]", -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        GameObject* expected = c.star >= 0 ? stars[c.star] : c.star == -1 ? other : nullptr;
        EXPECT_EQ(UiProbe::FindActive(c.path), expected);
    }
    cells[1]->SetActive(true);
    EXPECT_EQ(UiProbe::FindActive("cell[2]/star"), stars[1]);
    stars[0]->SetActive(false);
    EXPECT_EQ(UiProbe::FindActive("cell/star"), stars[1]) << "the first cell whose star shows";
    EXPECT_EQ(UiProbe::FindActive("cell[1]/star"), nullptr) << "the first cell's star is off";
}

}  // namespace
