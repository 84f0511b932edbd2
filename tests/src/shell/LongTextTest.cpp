/*
 * Checks LongText, which splits a long text into chunks and shows each in a text object of its
 * own. The first test covers the splitting alone; the others run the widget inside a scroll view
 * and step frames, since objects are built, switched on and off, and removed as frames pass.
 * Loading from a file is checked both for the direct answer and for the one delivered by callback.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/FileStore.h"
#include "engine/core/Resources.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "src/shell/widgets/text/LongText.h"
#include "tests/src/shell/ListWidgetsFixture.h"
#include "tests/support/FrameDriver.h"

using game::LongText;
using testing_support::FrameDriver;

namespace {

TEST(ListWidgetsLongTextSplitTest, DealsEveryLineIntoOneChunkInOrder) {
    struct Case {
        std::string text;
        // The number of chunks wanted, not of lines in a chunk. Lines per chunk are rounded up:
        // five lines in 2 chunks go 3 and 2, in 3 chunks 2, 2 and 1. Fewer lines than chunks give
        // one chunk a line, and 0 gives a single chunk.
        int lines;
        LongText::Chunks chunks;
    };
    // Lines get a break as they enter a chunk, even the last one, but a text without any break
    // comes back unchanged. "a\n" counts as two lines, the second empty, hence the lone "\n".
    const Case cases[] = {
        {"one line", 3, {"one line"}},
        {"a\nb\nc\nd", 2, {"a\nb\n", "c\nd\n"}},
        {"a\nb\nc\nd\ne", 2, {"a\nb\nc\n", "d\ne\n"}},
        {"a\nb\nc\nd\ne", 3, {"a\nb\n", "c\nd\n", "e\n"}},
        {"a\nb", 5, {"a\n", "b\n"}},
        {"a\nb\nc", 0, {"a\nb\nc\n"}},
        {"a\n", 2, {"a\n", "\n"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LongText::Split(c.text, c.lines), c.chunks) << c.text << " / " << c.lines;
}

// A 1000 x 800 scroll view whose content holds the long text at its top; text objects 40 units per line.
class ListWidgetsLongTextTest : public list_widgets_test::ListWidgetsTest {
protected:
    void SetUp() override {
        ListWidgetsTest::SetUp();
        engine::Resources::RegisterTemplate("test/list/text", "text", [](engine::GameObject& root) {
            auto* rect = root.AddComponent<engine::RectTransform>();
            // Hangs from the top centre with no height of its own, so any height the tests find
            // was set by the widget.
            rect->SetAnchors({0.5f, 1}, {0.5f, 1});
            rect->SetPivot({0.5f, 1});
            rect->SetSizeDelta({1000, 0});
            root.AddComponent<engine::Text>()->SetFontSize(40);
        });
        engine::RectTransform* viewRect = MakeRect("view", canvas, {1000, 800});
        scroll = viewRect->GetGameObject()->AddComponent<engine::ScrollRect>();
        content = MakeRect("content", viewRect->GetGameObject(), {1000, 4000}, {0.5f, 1});
        scroll->SetContent(content);
        // Leaves the content wherever a test moves it, with no bounds to pull it back.
        scroll->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
        engine::RectTransform* holder = MakeRect("long", content->GetGameObject(), {1000, 0}, {0.5f, 1});
        // Added once the scroll view is in place above it, because the widget reads the view's
        // height from there.
        longText = holder->GetGameObject()->AddComponent<LongText>();
        longText->SetTextTemplate(engine::Resources::Load<engine::Template>("test/list/text"));
        FrameDriver::Step(1);
    }

    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    LongText* longText = nullptr;
};

TEST_F(ListWidgetsLongTextTest, BuildsOneTextObjectPerFrameAndTakesTheirHeight) {
    EXPECT_FLOAT_EQ(longText->scrollH(), 800) << "read from the scroll view above";
    // Six lines in 3 chunks make two lines each. The first object exists as soon as the call
    // returns, and the other two take a frame each.
    longText->SetContent("a\nb\nc\nd\ne\nf", 3);
    EXPECT_EQ(longText->textCells().size(), 1u);
    FrameDriver::Step(1);
    EXPECT_EQ(longText->textCells().size(), 2u);
    FrameDriver::Step(1);
    const std::vector<engine::Text*> cells = longText->textCells();
    ASSERT_EQ(cells.size(), 3u);
    float total = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i]->GetText(), longText->contentList()[i]);
        const float height = engine::RectTransform::Of(cells[i]->GetGameObject())->Size().y;
        EXPECT_FLOAT_EQ(height, cells[i]->PreferredHeight()) << "sized to its text";
        EXPECT_GT(height, 0);
        EXPECT_TRUE(cells[i]->GetGameObject()->ActiveSelf()) << "in view";
        total += height;
    }
    // The heights add up with no gap between objects, and the widget's own rectangle grows to the
    // same sum.
    EXPECT_FLOAT_EQ(longText->curHeight(), total);
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(longText->GetGameObject())->Size().y, total);

    longText->SetContent("x\ny", 1);
    FrameDriver::Step(1);
    ASSERT_EQ(longText->textCells().size(), 1u) << "a new text replaces the old objects";
    EXPECT_EQ(longText->GetGameObject()->ChildCount(), 1u);
    EXPECT_EQ(longText->textCells()[0]->GetText(), "x\ny\n");
}

TEST_F(ListWidgetsLongTextTest, NullOrEmptyTextRemovesEveryTextObject) {
    // The word "null" is treated like an empty text.
    for (const char* empty : {"null", ""}) {
        longText->SetContent("a\nb\nc\nd", 2);
        FrameDriver::Step(2);
        ASSERT_EQ(longText->textCells().size(), 2u);
        longText->SetContent(empty, 2);
        // The list of cells is empty at once, while the child objects are counted after a further
        // frame.
        EXPECT_TRUE(longText->textCells().empty()) << '"' << empty << '"';
        FrameDriver::Step(1);
        EXPECT_EQ(longText->GetGameObject()->ChildCount(), 0u) << '"' << empty << '"';
    }
}

TEST_F(ListWidgetsLongTextTest, TextObjectsFarOutOfViewAreSwitchedOff) {
    longText->SetContent("a\nb", 1);
    FrameDriver::Step(1);
    engine::GameObject* cell = longText->textCells().at(0)->GetGameObject();
    EXPECT_TRUE(cell->ActiveSelf());
    content->SetAnchoredPosition({0, 3000});  // scrolled far down: the text is well above the viewport
    // Visibility follows the scroll position with the next frame, not at the moment the content
    // moves.
    FrameDriver::Step(1);
    EXPECT_FALSE(cell->ActiveSelf());
    content->SetAnchoredPosition({0, 0});
    FrameDriver::Step(1);
    EXPECT_TRUE(cell->ActiveSelf());
}

TEST_F(ListWidgetsLongTextTest, DisablingStopsTheBuilding) {
    longText->SetContent("a\nb\nc\nd", 4);
    // One of four objects exists by now. Three frames would be enough to build the rest, so a
    // count still at 1 shows that the building stopped.
    longText->SetEnabled(false);
    FrameDriver::Step(3);
    EXPECT_EQ(longText->textCells().size(), 1u);
}

TEST_F(ListWidgetsLongTextTest, LoadsAFileInTwoChunksOrLogsWhyNot) {
    // The store takes a path relative to the data folder, while the loaders below are given the
    // full folder.
    ASSERT_TRUE(engine::FileStore::WriteText("lang/credits.txt", "l1\nl2\nl3\nl4"));
    const std::string folder = dataDir + "/lang";
    // The loader splits into two chunks by itself: four lines, two in each.
    EXPECT_EQ(longText->LoadForIOS(folder, "credits.txt"), (LongText::Chunks{"l1\nl2\n", "l3\nl4\n"}));
    EXPECT_EQ(longText->LoadForIOS(folder, "missing.txt"), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Read language file error:" + folder + "/missing.txt"));

    std::vector<std::optional<LongText::Chunks>> answers;
    // The callbacks write to `answers` by reference, so it has to live until the frame that
    // delivers them.
    longText->LoadForAndroid(folder, "credits.txt",
                             [&](std::optional<LongText::Chunks> c) { answers.push_back(c); });
    longText->LoadForAndroid(folder, "gone.txt",
                             [&](std::optional<LongText::Chunks> c) { answers.push_back(c); });
    EXPECT_TRUE(answers.empty()) << "answered in a later frame";
    FrameDriver::Step(1);
    // Both requests are answered in one frame and in the order they were made; a failed one still
    // calls back, with no value. The assertion guards the indexing below.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], (LongText::Chunks{"l1\nl2\n", "l3\nl4\n"}));
    EXPECT_EQ(answers[1], std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, " www read file " + folder + "/gone.txt error : "));
}

}  // namespace
