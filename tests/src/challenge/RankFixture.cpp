/*
 * Prepares a logged-in player, the row texts and a scrolling list window, and makes rows and reads
 * them back for the ranking tests. MakeRow turns a template path and a record into a live cell
 * under content; Row supplies the record, and TextAt and SpriteAt read what the cell then shows.
 */
#include "tests/src/challenge/RankFixture.h"

#include <gtest/gtest.h>

#include "engine/text/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/challenge/rank/RankCell.h"
#include "src/data/player/UserData.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/shell/windows/UIRoot.h"
#include "tests/support/FrameDriver.h"

namespace rank_test {

void RankTest::SetUp() {
    ServerTest::SetUp();
    game::UIRoot::Create();
    // GoogleTest skips the test body after a fatal failure here, so no test runs without a usable
    // window table.
    ASSERT_TRUE(ui().PathTableValid());
    game::UserData& user = game::UserData::GetInstance();
    user.user_id = "me";
    user.user_name = "MyName";
    game::HttpNetWork::isLogin = true;
    auto& table = engine::LocalizationTable::Instance();
    table.AddLanguage("English", "en");
    table.AddLanguage("Chinese", "zh-CN");
    for (const char* term : {"WIN", "Retry", "Cancel", "Continue", "Grade Reward"})
        table.SetTranslation(term, "English", term);
    table.SetTranslation("WIN", "Chinese", "赢得");
    table.SetCurrentLanguage("English");

    viewport = engine::GameObject::Create("viewport");
    viewport->AddComponent<engine::RectTransform>()->SetSizeDelta({1000, 800});
    content = engine::GameObject::Create("content", viewport);
    content->AddComponent<engine::RectTransform>()->SetSizeDelta({1000, 800});
}

template <class T>
T* RankTest::MakeRow(const char* path, const game::RankCellData& data) {
    // EXPECT is used because ASSERT cannot return a value; a null result tells the caller to stop.
    std::shared_ptr<engine::Template> row = game::ResourcesManager::LoadTemplateSync(path);
    EXPECT_NE(row, nullptr) << path;
    if (!row) return nullptr;
    T* cell = row->Instantiate(content)->GetComponent<T>();
    EXPECT_NE(cell, nullptr) << path;
    if (!cell) return nullptr;
    cell->SetData(data);
    testing_support::FrameDriver::Step();
    return cell;
}

// The template's body is in this source file, so each row type needs its instantiation here or
// callers fail to link.
template game::RankCell* RankTest::MakeRow<game::RankCell>(const char*, const game::RankCellData&);
template game::LadderCell* RankTest::MakeRow<game::LadderCell>(const char*, const game::RankCellData&);

game::RankCellData RankTest::Row(const std::string& userId, const std::string& userName) {
    game::RankCellData row;
    row.user_id = userId;
    row.user_name = userName;
    // Differs from user_name, so a check can tell which of the two a row has shown.
    row.name = "account_" + userId;
    row.rank = "4";
    row.country = "US";
    row.gold = 1234;
    row.frame_id = 2;
    return row;
}

std::string RankTest::TextAt(engine::GameObject* root, const char* path) {
    engine::GameObject* object = root->FindChild(path);
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    EXPECT_NE(text, nullptr) << path;
    // A missing object or component is recorded as a failure and read as empty text, so the test
    // goes on.
    return text ? text->GetText() : std::string();
}

std::string RankTest::SpriteAt(engine::GameObject* root, const char* path) {
    engine::GameObject* object = root->FindChild(path);
    auto* image = object ? object->GetComponent<engine::Image>() : nullptr;
    EXPECT_NE(image, nullptr) << path;
    return image ? image->Sprite() : std::string();
}

}  // namespace rank_test
