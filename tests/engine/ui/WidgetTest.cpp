/*
 * Exercises the signal class and the widgets built on it: toggles, text, images, sliders, input
 * fields and dropdowns. Listeners record what they receive in vectors, and the tests compare these
 * with the exact sequence expected, so a missing, repeated or misordered report fails. Input
 * arrives both through direct setters and through simulated taps and keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Input.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Signal.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiTest.h"
#include "tests/support/UiDriver.h"

using namespace engine;
using testing_support::UiDriver;

namespace {

class UiWidgetTest : public ui_test::UiTest {};

TEST(UiSignalTest, ListenersChangedDuringInvokeCountFromTheNextInvoke) {
    Signal<int> signal;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference; it gets its real value
    // before the first invoke.
    int second = 0;
    const int first = signal.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        // The removed listener is still called in the running pass, and the one added next is not,
        // as the expected calls show.
        signal.RemoveListener(second);
        signal.AddListener([&](int w) { calls.push_back("late " + std::to_string(w)); });
    });
    second = signal.AddListener([&](int v) { calls.push_back("second " + std::to_string(v)); });
    EXPECT_EQ(signal.AddListener(nullptr), 0) << "an empty callback is refused";

    signal.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1"}));
    // With this listener gone, the second invoke adds no further "late" listener, so exactly one
    // call is expected.
    EXPECT_TRUE(signal.RemoveListener(first));
    EXPECT_FALSE(signal.RemoveListener(first));
    calls.clear();
    signal.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"late 2"}));
    signal.RemoveAllListeners();
    signal.Invoke(3);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(UiWidgetTest, ToggleGroupReportsEachRealChangeOnce) {
    GameObject* root = MakeCanvas("ui");
    auto* group = root->AddComponent<ToggleGroup>();
    std::vector<std::pair<std::string, bool>> events;
    Toggle* toggles[3];
    // The toggles sit 300 apart and are 100 high, so they don't overlap and a tap hits one of
    // them.
    for (int i = 0; i < 3; ++i) {
        const std::string name = "t" + std::to_string(i);
        GameObject* o =
            MakeRect(name, root, {200, 100}, {0, 300.0f * static_cast<float>(i)})->GetGameObject();
        o->AddComponent<Image>();
        toggles[i] = o->AddComponent<Toggle>();
        toggles[i]->SetGroup(group);
        // The name is captured by value because it ends with the loop pass, while the listener
        // lives on.
        toggles[i]->OnValueChanged().AddListener([&events, name](bool on) { events.emplace_back(name, on); });
    }
    using Events = std::vector<std::pair<std::string, bool>>;

    toggles[0]->SetIsOn(true);
    EXPECT_EQ(events, (Events{{"t0", true}}));
    events.clear();
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(events, (Events{{"t0", false}, {"t1", true}})) << "the one switched off reports first";
    events.clear();
    // The group doesn't allow switching off yet, so the second call is refused and the toggle
    // stays on.
    toggles[1]->SetIsOn(true);
    toggles[1]->SetIsOn(false);
    EXPECT_TRUE(events.empty()) << "the same value, and switching off the group's last one, change nothing";
    EXPECT_TRUE(toggles[1]->IsOn());

    EXPECT_TRUE(UiDriver::Click(root, "t2"));
    EXPECT_EQ(events, (Events{{"t1", false}, {"t2", true}}));
    events.clear();
    UiDriver::Click(root, "t2");
    EXPECT_TRUE(events.empty()) << "a tap on the one that is on keeps it on";

    group->SetAllowSwitchOff(true);
    UiDriver::Click(root, "t2");
    EXPECT_EQ(events, (Events{{"t2", false}}));
    events.clear();
    // The silent setter skips the listeners but still counts for the group: the toggle is its
    // active one, and is switched off with a report when another goes on.
    toggles[0]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(group->FirstActiveToggle(), toggles[0]);
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(events, (Events{{"t0", false}, {"t1", true}}));
    EXPECT_FALSE(toggles[0]->IsOn());
}

struct WidthCase {
    const char* text;
    float width;  // at font size 20: 10 a narrow glyph, 20 a wide one
};

TEST_F(UiWidgetTest, TextPreferredWidthCountsShownGlyphsOnly) {
    // Where tags are shown as text, their characters count: "a</color>" is 9 narrow glyphs, 90,
    // and the bad colour case is 11 + 1 + 8 = 20 glyphs, 200. Several lines measure as the widest
    // one, here "cdef". A size tag scales its glyphs: 10 for the "a" plus 20 for the "b" at 40.
    const WidthCase cases[] = {
        {"", 0},
        {"abc", 30},
        {"abcd", 40},
        {"<color=#ff0000>abc</color>", 30},
        {"<color=#ff000080>ab</color>c<color=yellow>d</color>", 40},
        {"\xe4\xbd\xa0\xe5\xa5\xbd", 40},  // two CJK glyphs
        {"\xea\xb0\x80!", 30},             // a Hangul syllable and '!'
        {"ab\ncdef", 40},
        {"<b>a</b><size=40>b</size>", 30},
        {"<x>", 30},                    // not a tag we know: shown as text
        {"a</color>", 90},              // closes nothing: shown as text
        {"<color=#12>a</color>", 200},  // a bad colour: both tags shown
    };
    GameObject* root = MakeCanvas("ui");
    auto* text = RectTransform::CreateUiObject("label", root)->GetGameObject()->AddComponent<Text>();
    text->SetFontSize(20);
    // One label is reused for all cases, so a width kept from the previous text would show up as a
    // failure.
    for (const WidthCase& c : cases) {
        text->SetText(c.text);
        EXPECT_FLOAT_EQ(text->PreferredWidth(), c.width) << "'" << c.text << "'";
    }
}

TEST_F(UiWidgetTest, RichTextRunsCarryTheirColours) {
    GameObject* root = MakeCanvas("ui");
    auto* text = RectTransform::CreateUiObject("label", root)->GetGameObject()->AddComponent<Text>();
    text->SetColor(Color::White());
    // Each colour change starts a new run, which gives five: a, b, c, d and e. The inner colour
    // has its own alpha, 0x80, or 128.
    text->SetText("a<color=red>b<color=#00ff0080>c</color>d</color>e");
    const auto runs = text->Runs();
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_EQ(runs[0].color, Color::White());
    EXPECT_EQ(runs[1].color, Color::Red());
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_EQ(runs[2].color, Color::FromBytes(0, 255, 0, 128));
    EXPECT_EQ(runs[3].color, Color::Red()) << "closing the inner tag goes back to the outer colour";
    EXPECT_EQ(text->PlainText(), "abcde");
    text->SetSupportRichText(false);
    // With rich text off, the tags are ordinary characters and the plain text equals the source.
    EXPECT_EQ(text->PlainText(), text->GetText());
}

TEST_F(UiWidgetTest, ImageFillIsClampedAndNativeSizeComesFromTheSpriteTable) {
    GameObject* root = MakeCanvas("ui");
    auto* image = RectTransform::CreateUiObject("icon", root)->GetGameObject()->AddComponent<Image>();
    image->SetFillAmount(1.5f);
    EXPECT_EQ(image->FillAmount(), 1);
    image->SetFillAmount(-0.25f);
    EXPECT_EQ(image->FillAmount(), 0);
    image->SetFillAmount(0.4f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.4f);

    // The sprite has no row in the table yet, so there is no size to take and a warning names it.
    image->SetSprite("score/num7");
    EXPECT_FALSE(image->SetNativeSize());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "score/num7"));
    ASSERT_TRUE(SpriteTable::Register("score/num7", {64, 90}));
    // The sprite isn't set again: the size is looked up when asked for, so registering it late is
    // enough.
    EXPECT_TRUE(image->SetNativeSize());
    EXPECT_EQ(image->GetRectTransform().Size(), (Vector2{64, 90}));
}

TEST_F(UiWidgetTest, SliderInputFieldAndDropdownReportRealChanges) {
    GameObject* root = MakeCanvas("ui");
    GameObject* sliderObject = MakeRect("slider", root, {1000, 50}, {0, 500})->GetGameObject();
    sliderObject->AddComponent<Image>();
    auto* slider = sliderObject->AddComponent<Slider>();
    ASSERT_TRUE(slider->SetRange(0, 10));
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    slider->OnValueChanged().AddListener([&](float v) { values.push_back(v); });
    slider->SetValue(3.4f);
    slider->SetValue(3.2f);  // rounds to the same 3
    // The bar is 1000 wide and centred at (540, 1460), so its left edge is at x 40. A tap at 790
    // is 7.5 of 10, which rounds to 8.
    UiDriver::TapAt({40 + 1000 * 0.75f, 1460});
    EXPECT_EQ(values, (std::vector<float>{3, 8})) << "a press at three quarters of the bar sets 7.5, rounded";

    GameObject* fieldObject = MakeRect("field", root, {400, 80}, {0, -500})->GetGameObject();
    fieldObject->AddComponent<Image>();
    auto* field = fieldObject->AddComponent<InputField>();
    field->SetCharacterLimit(3);
    std::vector<std::string> edits, ends;
    field->OnValueChanged().AddListener([&](const std::string& s) { edits.push_back(s); });
    field->OnEndEdit().AddListener([&](const std::string& s) { ends.push_back(s); });
    field->ProcessTextInput("ignored");
    EXPECT_TRUE(edits.empty()) << "typing reaches only a focused field";
    EXPECT_TRUE(UiDriver::Click(root, "field"));
    EXPECT_TRUE(field->IsFocused());
    // The literal is split after the escapes because a and b are hex digits and would be read as
    // part of the last one. The limit of 3 counts the three-byte character once, so "ab" still
    // fits and "cd" is dropped.
    field->ProcessTextInput(
        "\xe4\xbd\xa0"
        "ab"
        "cd");
    EXPECT_EQ(field->GetText(),
              "\xe4\xbd\xa0"
              "ab")
        << "cut to three code points";
    // The key is held for one frame so that the field sees it, then released so that later frames
    // don't find it still down.
    Input::KeyDown(KeyCode::Backspace);
    Step(1);
    Input::KeyUp(KeyCode::Backspace);
    EXPECT_EQ(field->GetText(),
              "\xe4\xbd\xa0"
              "a");
    // The field covers x 340 to 740 and y 420 to 500, so this point is well outside it.
    UiDriver::TapAt({50, 50});
    EXPECT_FALSE(field->IsFocused()) << "a tap elsewhere ends the edit";
    EXPECT_EQ(ends, std::vector<std::string>{"\xe4\xbd\xa0"
                                             "a"});
    // The cut insertion counts as one edit and the backspace as the other; the refused typing and
    // the end of the edit add none.
    EXPECT_EQ(edits.size(), 2u);

    auto* dropdown = MakeRect("lang", root, {300, 80})->GetGameObject()->AddComponent<Dropdown>();
    dropdown->AddOptions({"English", "Deutsch", "Japanese"});
    auto* caption =
        MakeRect("caption", dropdown->GetGameObject(), {300, 80})->GetGameObject()->AddComponent<Text>();
    dropdown->SetCaptionText(caption);
    std::vector<int> picked;
    dropdown->OnValueChanged().AddListener([&](int v) { picked.push_back(v); });
    // Option 0 is already selected, so nothing is reported; that is why the picks below hold just
    // the 2.
    dropdown->SetValue(0);
    EXPECT_TRUE(UiDriver::Click(root, "lang"));
    EXPECT_TRUE(dropdown->IsExpanded());
    // There are three options, so index 7 is refused without a report. The valid pick closes the
    // list and updates the caption.
    EXPECT_FALSE(dropdown->Select(7));
    EXPECT_TRUE(dropdown->Select(2));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(picked, std::vector<int>{2});
    EXPECT_EQ(UiDriver::ReadText(root, "lang/caption"), "Japanese");
}

}  // namespace
