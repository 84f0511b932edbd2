#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "src/data/AppChannel.h"
#include "src/data/GameData.h"
#include "src/platform/NativeNames.h"
#include "src/shell/MessageDefine.h"
#include "src/shell/UnsafeMsgCenter.h"
#include "tests/src/home/LobbyFixture.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::UiDriver;

class CDKeyWindowTest : public lobby_test::LobbyTest {};

TEST_F(CDKeyWindowTest, ATypedKeyGoesToThePartnerAndItsAnswerShows) {
    GameData::GetInstance().projectConfig.Channel = AppChannel::KESTA;
    ASSERT_TRUE(Open(UIWindowName::CDKey));
    engine::GameObject* window = Root(UIWindowName::CDKey);
    auto* field = window->FindChild("Bg/keyField")->GetComponent<engine::InputField>();
    for (const char* key : {"", "   "}) {
        field->SetText(key);
        ASSERT_TRUE(UiDriver::Click(window, "Bg/btnUse"));
    }
    EXPECT_EQ(fakes->native.CallCount(native::kUseCDKey), 0u) << "no empty key is sent";
    field->SetText("  GIFT-2027 ");
    ASSERT_TRUE(UiDriver::Click(window, "Bg/btnUse"));
    ASSERT_EQ(fakes->native.CallsTo(native::kUseCDKey).size(), 1u);
    EXPECT_EQ(fakes->native.CallsTo(native::kUseCDKey)[0].args, std::vector<std::string>{"GIFT-2027"});
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_CDKeyResult, std::string("used"));
    EXPECT_EQ(UiDriver::ReadText(window, "Bg/result"), "used");
}

}  // namespace
}  // namespace game
