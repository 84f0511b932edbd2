/*
 * Runs the currency reward pop-up from its request to the message that marks its end, and checks
 * what is on screen and on the message bus along the way. A test asks for the window with a type
 * and an amount, waits until it has entered, then waits for Msg_RewardAnimOver, which comes once
 * per shown reward. A recorder, shared by the tests through the fixture, keeps four kinds of bus
 * message, and most waits and counts read from it. Frames advance through FrameDriver, so nothing
 * on screen moves between two calls unless a helper runs frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/player/UserData.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/sound/SoundManager.h"
#include "src/shell/widgets/effects/UICoinAnimation.h"
#include "src/shell/widgets/text/NumberChange.h"
#include "src/shop/prompts/AddCurrencyWindow.h"
#include "src/shop/purchase/CurrencyUpdater.h"
#include "src/startup/starter.h"
#include "tests/src/shell/ShellUiFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::BusRecorder;
using testing_support::FrameDriver;
using testing_support::UiDriver;

// Helpers to open the pop-up, wait for its states, reach its parts by path and count the recorded
// messages. Part and PartOf look below the window's root, so they need a window that has been
// created.
class AddCurrencyWindowTest : public shell_test::ShellUiTest {
protected:
    void SetUp() override {
        ShellUiTest::SetUp();
        ASSERT_EQ(engine::AudioClips::LoadTable(starter::kAudioClipTable), "");  // as start-up does
        SoundManager::GetInstance();
        // The recorder comes last, after the clip table and the sound manager are ready, so its
        // first entry belongs to what the test does. Count sees no message that is missing from
        // this list, so a test that counts another one has to add it here.
        bus = std::make_unique<BusRecorder>(
            std::vector<std::string>{MessageDefine::PLAY_EFFECT, MessageDefine::Msg_CoinStartChange,
                                     MessageDefine::Msg_CashStartChange, MessageDefine::Msg_RewardAnimOver});
    }
    void TearDown() override {
        // Releases the recorder while the fixture it was built on still stands; the base takes the
        // rest down afterwards.
        bus.reset();
        ShellUiTest::TearDown();
    }
    void Show(CurrencyAnimType type, int amount) {
        // The callback fills in the window's fields before it is shown. It takes both values by
        // copy, because it may run after Show has returned: a request can wait in a queue.
        ui().Show(UIWindowName::AddCurrency, false, [type, amount](BaseWindow* window) {
            auto* popup = dynamic_cast<AddCurrencyWindow*>(window);
            // A failed assertion here leaves the callback, not the test, so the test still has to
            // check that the window entered.
            ASSERT_NE(popup, nullptr);
            popup->AnimType = type;
            popup->AddNum = amount;
        });
    }
    bool Entered() {
        return FrameDriver::RunUntil([this] {
            BaseWindow* w = ui().GetWindow(UIWindowName::AddCurrency);
            // The window can be null in the frames before it is created, hence the test of the
            // pointer before its state.
            return w && w->CurState() == UIWindowState::DidEnter;
        });
    }
    engine::GameObject* Part(const char* path) {
        return UiDriver::Find(Root(UIWindowName::AddCurrency), path);
    }
    template <class T>
    T* PartOf(const char* path) {
        engine::GameObject* object = Part(path);
        // A missing object and a missing component both give null, so a caller that dereferences
        // the result at once relies on the window's layout.
        return object ? object->GetComponent<T>() : nullptr;
    }
    // Until "Msg_RewardAnimOver" has come `times` times since the recorder was cleared.
    bool Over(size_t times = 1) {
        // Accepts more messages than asked for, so it proves a lower bound. Tests that care about
        // an exact number compare Count afterwards.
        return FrameDriver::RunUntil(
            [this, times] { return Count(MessageDefine::Msg_RewardAnimOver) >= times; });
    }
    size_t Count(const char* name) const {
        size_t n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& m : bus->Messages()) n += m.name == name;
        return n;
    }
    // A balance label of the screen under the pop-up.
    static engine::GameObject* Counter(bool cash) {
        // Builds the label as the shop screens need it: the text and the NumberChange are already
        // on the object when the updater joins them.
        engine::GameObject* object = engine::GameObject::Create(cash ? "cashLabel" : "coinLabel");
        object->AddComponent<engine::Text>();
        object->AddComponent<NumberChange>();
        if (cash) {
            object->AddComponent<CashUpdater>();
        } else {
            object->AddComponent<CoinUpdater>();
        }
        return object;
    }
    static std::string TextOf(engine::GameObject* object) {
        return object->GetComponent<engine::Text>()->GetText();
    }

    std::unique_ptr<BusRecorder> bus;
};

TEST_F(AddCurrencyWindowTest, ACashRewardFliesIntoTheCounterWhichRollsFromTheFirstLandingThenItCloses) {
    UserData::GetInstance().SetCash(100, true);
    engine::GameObject* counter = Counter(true);
    // Lets the counter draw 100 in its first frame. Without this step it would first draw after
    // the next line and show 600 from the start.
    FrameDriver::Step();
    UserData::GetInstance().SetCash(600, false);  // the opener stores the balance first
    Show(CurrencyAnimType::Cash, 500);
    ASSERT_TRUE(Entered());

    // Reading the front of an empty list is undefined, so the test must stop here if nothing was
    // recorded.
    ASSERT_FALSE(bus->Messages().empty());
    const MicData* sound = bus->Messages().front().As<MicData>();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->path, "wheel_get_normal");
    EXPECT_FALSE(sound->loop);
    EXPECT_EQ(UiDriver::ReadText(Root(UIWindowName::AddCurrency), "frame/currency"), "500");
    EXPECT_EQ(PartOf<engine::Image>("frame/icon")->Sprite(), "common/cash_big");
    auto* source = PartOf<engine::AudioSource>("source");
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->Loop());
    ASSERT_NE(source->Clip(), nullptr);
    EXPECT_EQ(source->Clip()->Name(), "music/cash_fly");
    // The pointer is used again after the window has closed. That works because closing parks the
    // window in the cache and does not destroy it; the same holds for the audio source above.
    engine::GameObject* coin = Part("anim/c0");
    EXPECT_EQ(coin->GetComponent<engine::Image>()->Sprite(), "common/cash");
    EXPECT_NEAR(coin->GetTransform().LocalScale().x, 90, 0.5) << "icons start at 90 x 90";
    EXPECT_EQ(TextOf(counter), "100") << "the counter waits for the first landing";

    // Stops in the frame in which the first roll message is seen, so the half duration below is
    // measured from the start of the roll.
    ASSERT_TRUE(FrameDriver::RunUntil([this] { return Count(MessageDefine::Msg_CashStartChange) > 0; }));
    const float spawn = PartOf<UICoinAnimation>("anim")->spawnDuration;
    for (const auto& m : bus->Messages()) {
        if (m.name == MessageDefine::Msg_CashStartChange) {
            // The payload is the length of the roll in seconds, and it has to match the time over
            // which the icons are spawned.
            EXPECT_FLOAT_EQ(*m.As<float>(), spawn);
        }
    }
    EXPECT_EQ(Count(MessageDefine::Msg_CoinStartChange), 0u);
    EXPECT_TRUE(Part("cashPar")->ActiveSelf());
    EXPECT_TRUE(PartOf<engine::ParticleSystem>("cashPar")->IsPlaying());
    EXPECT_FALSE(Part("coinPar")->ActiveSelf());
    // Half way through, the figure must have left 100 and not yet reached 600. No exact value is
    // expected, since that would tie the test to the frame time.
    FrameDriver::RunFor(spawn / 2);
    EXPECT_NE(TextOf(counter), "100");
    EXPECT_NE(TextOf(counter), "600");

    ASSERT_TRUE(Over());
    EXPECT_EQ(TextOf(counter), "600");
    EXPECT_NEAR(coin->GetTransform().LocalScale().x, 70, 0.5) << "icons end at 70 x 70";
    EXPECT_FALSE(ui().IsWindowInShowing(UIWindowName::AddCurrency));
    EXPECT_TRUE(ui().IsParked(UIWindowName::AddCurrency)) << "kept in the cache";
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(Part("cashPar")->ActiveSelf());
    EXPECT_EQ(Count(MessageDefine::Msg_RewardAnimOver), 1u);
    // The opener had already stored 600. A pop-up that added its own amount of 500 would leave
    // 1100 here.
    EXPECT_EQ(UserData::GetInstance().GetCash(), 600) << "the pop-up changes no balance";
}

TEST_F(AddCurrencyWindowTest, EveryTypeShowsItsCurrencyAlsoFromTheCache) {
    struct Case {
        int type;
        int amount;
        const char* shown;
        const char* icon;
        const char* flying;
        const char* roll;
        const char* particles;
    };
    // The rows run in order against one window, so from the second on it comes from the cache and
    // has to replace what the row before left behind. Type 7 is expected to look just like type 1,
    // an amount of 0 still plays the whole animation, and the last row goes back from cash to
    // coins.
    const Case cases[] = {
        {0, 1234567, "1,234,567", "common/coin_big", "common/coin", MessageDefine::Msg_CoinStartChange,
         "coinPar"},
        {1, 0, "0", "common/cash_big", "common/cash", MessageDefine::Msg_CashStartChange, "cashPar"},
        {7, 42, "42", "common/cash_big", "common/cash", MessageDefine::Msg_CashStartChange, "cashPar"},
        {0, 3000, "3,000", "common/coin_big", "common/coin", MessageDefine::Msg_CoinStartChange, "coinPar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Without this, the end message of the row before would satisfy Over at once.
        bus->Clear();
        // The cast lets the table hold plain numbers.
        Show(static_cast<CurrencyAnimType>(c.type), c.amount);
        ASSERT_TRUE(Entered());
        EXPECT_EQ(UiDriver::ReadText(Root(UIWindowName::AddCurrency), "frame/currency"), c.shown);
        EXPECT_EQ(PartOf<engine::Image>("frame/icon")->Sprite(), c.icon);
        EXPECT_EQ(PartOf<engine::Image>("anim/c3")->Sprite(), c.flying);
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return Count(c.roll) > 0; }));
        EXPECT_TRUE(Part(c.particles)->ActiveSelf());
        ASSERT_TRUE(Over());
        // Several icons land but one roll message goes out. As the expected one was seen above, a
        // sum of 1 also rules out the other currency.
        EXPECT_EQ(Count(MessageDefine::Msg_CoinStartChange) + Count(MessageDefine::Msg_CashStartChange), 1u);
    }
}

TEST_F(AddCurrencyWindowTest, WithEffectsOffNoFlightSoundButTheEnterSoundStillGoesOut) {
    // Switches effects off before the window opens, so the choice is already made when the flight
    // sound would start.
    SoundManager::GetInstance()->CloseEffect();
    Show(CurrencyAnimType::Coin, 10);
    ASSERT_TRUE(Entered());
    // The enter sound is a request on the bus, sent whether or not effects are on. The flight
    // sound plays on the window's own source and has to stay silent.
    EXPECT_EQ(bus->Messages().front().name, MessageDefine::PLAY_EFFECT);
    EXPECT_FALSE(PartOf<engine::AudioSource>("source")->IsPlaying());
    // The animation reaches its end without the sound, so its timing cannot hang on the audio
    // source.
    ASSERT_TRUE(Over());
}

TEST_F(AddCurrencyWindowTest, ASecondRequestWhileUpIsDroppedAndOneAfterItShows) {
    Show(CurrencyAnimType::Cash, 5);
    Show(CurrencyAnimType::Coin, 6);  // while it is queued
    ASSERT_TRUE(Entered());
    Show(CurrencyAnimType::Coin, 7);  // while it is on screen
    ASSERT_TRUE(Over());
    // Gives a request that was kept instead of dropped a further second to show itself.
    FrameDriver::RunFor(1);
    EXPECT_EQ(Count(MessageDefine::Msg_RewardAnimOver), 1u);
    EXPECT_FALSE(ui().IsWindowInShowing(UIWindowName::AddCurrency));
    // The shown reward was cash and both dropped ones were coins, so a single coin message would
    // betray a dropped request that ran after all.
    EXPECT_EQ(Count(MessageDefine::Msg_CoinStartChange), 0u);

    Show(CurrencyAnimType::Coin, 8);
    ASSERT_TRUE(Entered());
    EXPECT_EQ(UiDriver::ReadText(Root(UIWindowName::AddCurrency), "frame/currency"), "8");
    // The recorder was not cleared, so the first reward's message still counts and the wait is for
    // the second.
    ASSERT_TRUE(Over(2));
    EXPECT_EQ(Count(MessageDefine::Msg_RewardAnimOver), 2u);
}

TEST_F(AddCurrencyWindowTest, TheBackKeyDoesNothing) {
    Show(CurrencyAnimType::Cash, 5);
    ASSERT_TRUE(Entered());
    Back();
    EXPECT_TRUE(ui().IsWindowInShowing(UIWindowName::AddCurrency));
    // The window goes on to its normal end after the key, and the count below shows that the key
    // did not add a second end message.
    ASSERT_TRUE(Over());
    EXPECT_EQ(Count(MessageDefine::Msg_RewardAnimOver), 1u);
}

}  // namespace
}  // namespace game
