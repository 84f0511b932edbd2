#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/desktop/TextPainter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "src/career/LevelInfoWindow.h"
#include "src/career/SingleGameConfig.h"
#include "src/data/cache/DataCache.h"
#include "src/data/cache/RewardData.h"
#include "src/data/cache/SpecialDataList.h"
#include "src/data/player/PlayerPreferDefine.h"
#include "src/data/player/TimeManager.h"
#include "src/data/player/UserData.h"
#include "src/data/records/OneShotData.h"
#include "src/data/records/PurchaseRecord.h"
#include "src/data/tables/GameData.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/duel/state/RealPVPGameData.h"
#include "src/net/HttpNetWork.h"
#include "src/rewards/LoseGiftData.h"
#include "src/rewards/boxes/PackInfoWindow.h"
#include "src/rewards/boxes/SingleSlot.h"
#include "src/rewards/boxes/SlotsInfoWindow.h"
#include "src/rewards/gifts/GetItemWindow.h"
#include "src/rewards/gifts/GetRewardWindow.h"
#include "src/rewards/gifts/RewardCashWindow.h"
#include "src/rewards/gifts/daily/DailyVideoWindow.h"
#include "src/rewards/gifts/offers/GiftTips.h"
#include "src/rewards/gifts/offers/LoseGiftWindow.h"
#include "src/rewards/gifts/offers/SpecialGiftWindow.h"
#include "src/rewards/mail/SingleEmailWindow.h"
#include "src/rewards/mystery/MysteryTipsDoubleButtonWindow.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/shell/windows/UIManager.h"
#include "src/shell/windows/UIWindowName.h"
#include "src/shop/equipment/UpgradeEquipWindow.h"
#include "src/shop/purchase/PurchaseJournal.h"
#include "src/startup/StartScene.h"
#include "src/verararo/GameShare.h"
#include "tests/desktop_support/LayoutCheck.h"
#include "tests/desktop_support/LocalServer.h"
#include "tests/desktop_support/WindowRig.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/GameTest.h"
#include "tests/support/UiDriver.h"
#include "tests/support/WindowAccess.h"

using game::UIWindowName;
using testing_support::FrameDriver;

namespace {

// The screens a window must read cleanly on: a 9:16 phone, a tall 9:19.5 phone and a 3:4 tablet.
struct Shape {
    const char* name;
    int width;
    int height;
};
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

const Shape kShapes[] = {{"540x960", 540, 960}, {"1242x2688", 1242, 2688}, {"1536x2048", 1536, 2048}};

// Headless: the geometric checks only, with no display, fast enough for every run of the suite. Window: the
// same windows drawn on a private Xvfb display, their frames written and their labels' contrast judged.
enum class Form { Headless, Window };
// The windows in two halves of the list, so each case stays well inside the suite's time limit.
enum class Half { First, Second };

using testing_support::Ui;

// The lobby's first box slot holding a box, or the first slot given a box of arena 1 as the server sends
// one (locked, three hours to unlock) when the player holds none; `as` makes it the box of the state shown.
void ShowSlotInfo(const std::function<void(game::PvpBoxData&)>& as = {}) {
    const auto slots =
        Ui().GetWindow(UIWindowName::Home)->GetGameObject()->GetComponentsInChildren<game::SingleSlot>();
    game::SingleSlot* held = nullptr;
    for (game::SingleSlot* slot : slots)
        if (!held && slot->data) held = slot;
    if (!held && !slots.empty()) {
        held = slots.front();
        game::PvpBoxData box;
        box.position = 1;
        box.coolDown = 3 * 3600;
        box.quality = 1;
        box.name = "box_name_1";  // a term, as the server names its boxes
        box.coin = "120";
        box.total = "6";
        box.level = "1";
        box.cash = "2";
        held->data = box;
    }
    if (!held) return;
    if (as) as(*held->data);
    Ui().Show(UIWindowName::SlotsInfo, true,
              [slot = engine::Handle<game::SingleSlot>(held)](game::BaseWindow* window) {
                  if (auto* info = dynamic_cast<game::SlotsInfoWindow*>(window)) info->slot = slot;
              });
}

// The shipped rules of the local server's economy (its store offers, lose gifts, ...).
const nlohmann::json& Economy() {
    static const nlohmann::json economy = [] {
        std::ifstream in(engine::Resources::Root() + "/server/economy.json");
        auto parsed = nlohmann::json::parse(in, nullptr, false);
        return parsed.is_discarded() ? nlohmann::json::object() : parsed;
    }();
    return economy;
}

// The store offer shown by `name` (by its picture frame, as the lobby picks the window): of the lobby's hot
// offer list, else of the offers the server lists.
void ShowOffer(UIWindowName name) {
    auto windowOf = [](int frame) {
        return frame == 4   ? UIWindowName::HalloweenGift
               : frame == 0 ? UIWindowName::GeneralGift
                            : UIWindowName::SpecialGift;
    };
    std::optional<game::SpecialData> offer;
    if (const auto& offers = game::DataCache::Instance().specialDataList)
        for (const game::SpecialData& listed : offers->list)
            if (!offer && windowOf(listed.frame) == name) offer = listed;
    for (const auto& row : Economy().value("storeOffers", nlohmann::json::array())) {
        if (offer || windowOf(row.value("frame", 0)) != name) continue;
        game::SpecialData listed;
        listed.item_id = row.value("item_id", 0);
        listed.coin = row.value("coin", 0);
        listed.cash = row.value("cash", 0);
        listed.price = row.value("price", "");
        listed.discount = row.value("discount", "");
        listed.frame = row.value("frame", 0);
        listed.reset_time = row.value("hours", 1) * 3600;
        listed.identifier = row.value("identifier", "");
        listed.limite = row.value("limite", 1);
        listed.purchase_id = row.value("purchase_id", "");
        offer = listed;
        // The offer's time counts from the moment its list arrived: now.
        game::TimeManager::ServerSetSpecialMoment = static_cast<float>(engine::Time::RealtimeSinceStartup());
    }
    if (!offer) {
        Ui().Show(name);
        return;
    }
    Ui().Show(name, true, [offer = *offer](game::BaseWindow* window) {
        if (auto* gift = dynamic_cast<game::SpecialGiftWindow*>(window)) gift->sData = offer;
    });
}

// The offer after a lost online match, the `index`th the server makes in turn (its economy's "loseGifts").
void ShowLoseGift(size_t index) {
    const auto gifts = Economy().value("loseGifts", nlohmann::json::array());
    if (gifts.empty()) {
        Ui().Show(UIWindowName::LoseGift);
        return;
    }
    const auto& row = gifts.at(index % gifts.size());
    game::LoseGiftData gift;
    gift.popup = true;
    gift.item_id = row.value("item_id", 0);
    gift.original_price = row.value("original_price", "");
    gift.price = row.value("price", "");
    gift.discount = row.value("discount", "");
    gift.frame = row.value("frame", 1);
    gift.identifier = row.value("identifier", "");
    Ui().Show(UIWindowName::LoseGift, true, [gift](game::BaseWindow* window) {
        if (auto* lose = dynamic_cast<game::LoseGiftWindow*>(window)) lose->sData = gift;
    });
}

// The item pop-up of a granted reward: the card of the item table's first category.
void ShowItem() {
    const auto& items = game::GameData::GetInstance().ItemData;
    const game::RewardData reward(items.empty() ? 0 : items.begin()->first, 1);
    Ui().Show(UIWindowName::GetItem, false, [reward](game::BaseWindow* window) {
        if (auto* item = dynamic_cast<game::GetItemWindow*>(window)) item->reward = reward;
    });
}

// The rewards of a claimed code or gift: coins, cash and an item card.
void ShowGetReward() {
    const auto& items = game::GameData::GetInstance().ItemData;
    std::vector<game::RewardData> list = {{game::RewardData::kCoin, 500}, {game::RewardData::kCash, 20}};
    if (!items.empty()) list.emplace_back(items.begin()->first, 1);
    Ui().Show(UIWindowName::GetReward, true, [list](game::BaseWindow* window) {
        if (auto* reward = dynamic_cast<game::GetRewardWindow*>(window)) reward->rewardList = list;
    });
}

// The server's notice at login; marked as shown, so the lobby does not pop it up again over later windows.
void ShowNotice() {
    game::DataCache& cache = game::DataCache::Instance();
    cache.announcementData = game::AnnouncementData{
        true, false,
        "The servers will be down for maintenance on Sunday from 02:00 to 04:00. Thank you for your patience."};
    cache.normalAnnoucementPoped = true;
    Ui().Show(UIWindowName::Announcement);
}

// The player's own card with the record the local server keeps after seventeen duels.
void ShowProfile() {
    game::CareerData career;
    career.record = "12-5";
    career.rate = "70%";
    career.ten_point = 31;
    career.best_shoot_off = "-";
    career.weekly_win = 1500;
    career.cost_cash = 50;
    career.bow = 101;
    career.arrow = 201;
    career.sight = 301;
    career.guest_id = game::UserData::GetInstance().user_id;
    game::DataCache::Instance().careerData = career;
    Ui().Show(UIWindowName::Profile);
}

// A card pack of the shop page, tapped: the first pack the local server sells.
void ShowPackInfo() {
    game::ShopCardsData pack;
    pack.id = 1;
    pack.quality = 3;
    pack.gold = "1000";
    pack.total = "10";
    pack.rare = "2";
    pack.legend = "0";
    pack.cost_cash = 100;
    Ui().Show(UIWindowName::PackInfo, true, [pack](game::BaseWindow* window) {
        if (auto* info = dynamic_cast<game::PackInfoWindow*>(window)) info->slot = pack;
    });
}

// A mail opened from the inbox: its sender, dates, text and a coin attachment.
void ShowMail() {
    game::EmailCellData mail;
    mail.id = "1";
    mail.title = "Welcome";
    mail.sender = "Archery team";
    mail.send_date = "2026-12-01";
    mail.content = "Thank you for playing. Here are some coins to start with.";
    mail.expiry_date = 7;
    mail.have_attachment = true;
    mail.rewards = {{game::RewardData::kCoin, 300}};
    Ui().Show(UIWindowName::SingleEmail, true, [mail](game::BaseWindow* window) {
        if (auto* single = dynamic_cast<game::SingleEmailWindow*>(window)) single->EData = mail;
    });
}

// The reward double of the daily gift, or the bonus's `times` times reward for a video.
void ShowDailyVideo(int times) {
    Ui().Show(UIWindowName::DailyVideo, true, [times](game::BaseWindow* window) {
        auto* dialog = dynamic_cast<game::DailyVideoWindow*>(window);
        if (!dialog) return;
        if (times == 2) {
            dialog->SetTipInfo(game::Tips::Term("Bonus Double Description"), game::Tips::Term("new_X2"));
        } else {
            dialog->SetTipInfo(game::GiftTips::Format("LookNtimesReward", times),
                               game::GiftTips::Format("NtimesReward", times));
        }
        dialog->OnClickLeftButton = [] {};
        dialog->OnClickRightButton = [] {};
    });
}

// The lucky cash for a video after a career win (the career's mode), or the ad-coin tier after an arena
// match.
void ShowRewardCash(bool coins) {
    Ui().Show(UIWindowName::RewardCash, true, [coins](game::BaseWindow* window) {
        if (auto* offer = dynamic_cast<game::RewardCashWindow*>(window)) {
            offer->Mode = coins ? 0 : 1;
            offer->Level = 1;
            offer->CashNum = coins ? 200 : 20;
            offer->isRewardCoin = coins;
        }
    });
}

// A match's scene has closed the lobby and its top bar before its result shows.
void LeaveLobby() {
    Ui().Close(UIWindowName::Home, false, true);
    Ui().Close(UIWindowName::Top, false, true);
}

// A mode's HUD or result, shown once the match's scene has closed the lobby and its top bar.
void ShowInMatch(UIWindowName name) {
    LeaveLobby();
    Ui().Show(name);
}

// A full-screen window the lobby gives way to (the career map, the Wi-Fi rooms, the mystery shop): the lobby
// closes itself, and its top bar unless the window sits under it, before the window shows.
void ShowForLobby(UIWindowName name, bool keepTop = false) {
    Ui().Close(UIWindowName::Home, false, true);
    if (!keepTop) Ui().Close(UIWindowName::Top, false, true);
    Ui().Show(name);
}

// An upgrade window for the player's first owned item of category ids [`from`, `from` + 100), as the
// equipment page opens it.
void ShowUpgrade(UIWindowName name, int from) {
    const game::GameData& data = game::GameData::GetInstance();
    game::Category row;
    for (const auto& [cate, owned] : data.OwnItemDic) {
        auto item = data.ItemData.find(cate);
        if (cate >= from && cate < from + 100 && item != data.ItemData.end()) {
            row = item->second;
            break;
        }
    }
    Ui().Show(name, true, [row](game::BaseWindow* window) {
        if (auto* upgrade = dynamic_cast<game::UpgradeEquipWindow*>(window)) upgrade->cateData = row;
    });
}

// A window opened with every other one closed first: the AR choice and game, the login page.
void ShowAlone(UIWindowName name) {
    Ui().CloseAllWindow(false, true);
    Ui().Show(name);
}

// The career's result of a level played to `stars` stars with `bulls` bull's-eyes, the lobby closed by the
// level's scene.
void ShowSingleWin(int stars, int bulls) {
    game::SingleGameConfig& career = game::SingleGameConfig::GetInstance();
    career.CurData.Star = stars;
    career.CurData.TwoComplete = stars >= 2;
    career.TotalBull = bulls;
    ShowInMatch(UIWindowName::SingleWin);
}

// The Wi-Fi duel's result as the match leaves it: both players, the sets' rings (`self` and `opp` per set)
// and the shoot-off's distances when one was shot.
void ShowWifiOver(const std::vector<std::pair<int, int>>& sets,
                  std::optional<std::pair<float, float>> shootOff = {}) {
    using Config = game::OneVsOneGameConfig;
    game::GameShare::CurMode = 4;
    game::RealPVPGameData::my_index = 1;
    game::RealPVPGameData::other_index = 2;
    game::RealPVPGameData::selfData.user_name = game::UserData::GetInstance().user_name;
    game::RealPVPGameData::selfData.head = 2;
    game::RealPVPGameData::selfData.bet = 1000;
    game::SinglePlayerData opponent;
    opponent.user_id = "u-opp";
    opponent.user_name = "Robin";
    opponent.head = 5;
    opponent.bet = 1000;
    game::RealPVPGameData::oppData = opponent;
    Config::GetInstance().Init();
    for (size_t set = 0; set < sets.size(); ++set) {
        Config::Player1Grades[set][0] = Config::Player1Grades[set][1] =
            game::OneShotData{true, sets[set].first, 0.3f, 10};
        Config::Player2Grades[set][0] = Config::Player2Grades[set][1] =
            game::OneShotData{true, sets[set].second, 0.3f, 10};
    }
    Config::totalRounds = static_cast<int>(sets.size()) + (shootOff ? 1 : 0);
    if (shootOff) {
        Config::Player1Grades[3][0] = game::OneShotData{true, 10, shootOff->first, 0};
        Config::Player2Grades[3][0] = game::OneShotData{true, 10, shootOff->second, 0};
    }
    Config::CalcBigScore();
    LeaveLobby();
    Ui().Show(UIWindowName::WifiOver, false);
}

// A purchase the server has not settled yet in the player's journal, as the lobby finds it after a login: a
// cash pack bought in the desktop store stand-in.
void ShowPurchaseRestore() {
    const auto& packs = game::GameData::GetInstance().CashData;
    game::PurchaseRecord entry;
    entry.user_id = game::UserData::GetInstance().user_id;
    entry.channel = static_cast<int>(game::GameData::GetInstance().GetChannel());
    entry.identifier = packs.empty() ? "cash.pack" : packs.begin()->second.android_id;
    entry.oder = "layout-restore-1";
    entry.json =
        nlohmann::json{{"orderId", entry.oder}, {"productId", entry.identifier}, {"simulated", true}}.dump();
    entry.signature = "layout";
    entry.cashNum = packs.empty() ? 0 : packs.begin()->second.real_num;
    game::PurchaseJournal::WriteRecord(entry);
    FrameDriver::Step(2);
    Ui().Show(UIWindowName::PurchaseRestore);
    // Its entry ends before the server's answer brings the reward's pop-up over it, as on a phone.
    FrameDriver::RunUntil(
        [] {
            const game::BaseWindow* window = Ui().GetWindow(UIWindowName::PurchaseRestore);
            return window && window->CurState() == game::UIWindowState::DidEnter;
        },
        60);
}

// A wheel as the lobby opens it on a link to it: the server's wheel state first, then the wheel over the
// top bar.
void ShowWheel(const char* link) {
    game::UnsafeMsgCenter::Instance().RunListener(game::MessageDefine::Msg_Jump2Wheel, std::string(link));
}

// How a window is opened with what its callers give it; a window not named here opens as the lobby opens
// it, with nothing passed.
const std::map<UIWindowName, std::function<void()>>& Openers() {
    static const std::map<UIWindowName, std::function<void()>> openers = {
        {UIWindowName::TipsSingleButton,
         [] { game::Tips::Single(game::Tips::Term("Lose connection,please login!"), "Continue", nullptr); }},
        {UIWindowName::TipsDoubleButton, [] { game::Tips::OfferRetry("", nullptr); }},
        // The mystery shop's bonus tab asking for its purchase.
        {UIWindowName::MysteryTipsDoubleButton,
         [] {
             Ui().Show(UIWindowName::MysteryTipsDoubleButton, false, [](game::BaseWindow* window) {
                 if (auto* tips = dynamic_cast<game::MysteryTipsDoubleButtonWindow*>(window)) {
                     tips->SetTipInfo(game::Tips::Term("Sorry not purchased bonus"), game::Tips::Term("No thanks"),
                                      game::Tips::Term("Buy now") + "\n$4.99");
                 }
             });
         }},
        // A box slot of the lobby, tapped: a box waiting for its unlock.
        {UIWindowName::SlotsInfo, [] { ShowSlotInfo(); }},
        {UIWindowName::SpecialGift, [] { ShowOffer(UIWindowName::SpecialGift); }},
        {UIWindowName::GeneralGift, [] { ShowOffer(UIWindowName::GeneralGift); }},
        {UIWindowName::HalloweenGift, [] { ShowOffer(UIWindowName::HalloweenGift); }},
        {UIWindowName::LoseGift, [] { ShowLoseGift(0); }},
        {UIWindowName::GetItem, [] { ShowItem(); }},
        {UIWindowName::GetReward, [] { ShowGetReward(); }},
        {UIWindowName::SingleEmail, [] { ShowMail(); }},
        {UIWindowName::PackInfo, [] { ShowPackInfo(); }},
        {UIWindowName::Announcement, [] { ShowNotice(); }},
        {UIWindowName::Profile, [] { ShowProfile(); }},
        // A level's tasks, as a tap on its map cell shows them.
        {UIWindowName::LevelInfo, [] { game::LevelInfoWindow::ShowLevel(12); }},
        {UIWindowName::DailyVideo, [] { ShowDailyVideo(2); }},
        {UIWindowName::RewardCash, [] { ShowRewardCash(false); }},
        // A won match of three sets.
        {UIWindowName::WifiOver,
         [] {
             ShowWifiOver({{28, 25}, {27, 29}, {30, 26}});
         }},
        {UIWindowName::PurchaseRestore, [] { ShowPurchaseRestore(); }},
        {UIWindowName::LuckyWheel, [] { ShowWheel("lucky_wheel"); }},
        {UIWindowName::SuperWheel, [] { ShowWheel("super_wheel"); }},
        // The career's result, shown once the level's scene has closed the lobby.
        {UIWindowName::SingleWin, [] { ShowSingleWin(1, 3); }},
        // The career map under the top bar, from the lobby's Career button.
        {UIWindowName::Map, [] { ShowForLobby(UIWindowName::Map, true); }},
        {UIWindowName::HomeSearch, [] { ShowForLobby(UIWindowName::HomeSearch); }},
        {UIWindowName::MysteryShop, [] { ShowForLobby(UIWindowName::MysteryShop); }},
        {UIWindowName::UpgradeBow, [] { ShowUpgrade(UIWindowName::UpgradeBow, 100); }},
        {UIWindowName::UpgradeArrow, [] { ShowUpgrade(UIWindowName::UpgradeArrow, 200); }},
        {UIWindowName::UpgradeSight, [] { ShowUpgrade(UIWindowName::UpgradeSight, 300); }},
        {UIWindowName::ArSelect, [] { ShowAlone(UIWindowName::ArSelect); }},
        {UIWindowName::AR, [] { ShowAlone(UIWindowName::AR); }},
        {UIWindowName::OneVsOneGame, [] { ShowInMatch(UIWindowName::OneVsOneGame); }},
        {UIWindowName::WifiGame, [] { ShowInMatch(UIWindowName::WifiGame); }},
        {UIWindowName::ChallengeGame, [] { ShowInMatch(UIWindowName::ChallengeGame); }},
        {UIWindowName::HuntingGame, [] { ShowInMatch(UIWindowName::HuntingGame); }},
        {UIWindowName::SingleGame, [] { ShowInMatch(UIWindowName::SingleGame); }},
        {UIWindowName::Guide, [] { ShowInMatch(UIWindowName::Guide); }},
        {UIWindowName::FinalRes, [] { ShowInMatch(UIWindowName::FinalRes); }},
        {UIWindowName::ChallengeOver, [] { ShowInMatch(UIWindowName::ChallengeOver); }},
        // The multi-player AR game's window, as its entry from the AR choice opens it.
        {UIWindowName::MultiAr, [] { ShowAlone(UIWindowName::MultiAr); }},
        // The login page after a social login from the top bar.
        {UIWindowName::Login, [] { ShowAlone(UIWindowName::Login); }},
    };
    return openers;
}

// A window's other main states, each opened as `open` does and, when given, brought on by `then` once it has
// entered; checked as "<Window>:<state>".
struct WindowState {
    UIWindowName window;
    const char* state;
    std::function<void()> open;
    std::function<void(game::BaseWindow&)> then = {};
    // The window the game may put in its place during `then`, which is then the one checked.
    UIWindowName movesOnTo = UIWindowName::None;
};

// A state of the lobby reached by a tap on its part `path`.
WindowState LobbyTap(const char* state, const char* path) {
    return {UIWindowName::Home, state, [] {}, [path](game::BaseWindow& window) {
                EXPECT_TRUE(testing_support::UiDriver::Click(window.GetGameObject(), path));
            }};
}

const std::vector<WindowState>& States() {
    static const std::vector<WindowState> states = {
        {UIWindowName::SlotsInfo, "unlocking",
         [] {
             ShowSlotInfo([](game::PvpBoxData& box) {
                 box.start_at = "now";
                 box.coolDown = 2 * 3600 + 5 * 60;
                 box.moment = static_cast<float>(engine::Time::RealtimeSinceStartup());
             });
         }},
        {UIWindowName::SlotsInfo, "almostReady",
         [] {
             ShowSlotInfo([](game::PvpBoxData& box) {
                 box.start_at = "now";
                 box.coolDown = 20;
                 box.moment = static_cast<float>(engine::Time::RealtimeSinceStartup());
             });
         }},
        {UIWindowName::SingleWin, "threeStars", [] { ShowSingleWin(3, 9); }},
        {UIWindowName::WifiOver, "lost",
         [] {
             ShowWifiOver({{24, 28}, {26, 29}});
         }},
        {UIWindowName::WifiOver, "shootOff",
         [] {
             ShowWifiOver({{28, 25}, {25, 28}, {27, 27}}, std::pair{0.012f, 0.034f});
         }},
        // The reveal of every set's row and the winner mark, a few seconds on.
        {UIWindowName::WifiOver, "revealed",
         [] {
             ShowWifiOver({{28, 25}, {27, 29}, {30, 26}});
         },
         [](game::BaseWindow&) { FrameDriver::RunFor(5); }},
        // The lobby's arena and hunt choices from its Arena and Hunting buttons, and its other pages from
        // their tabs.
        LobbyTap("arenas", "MatchPage/pvpBtn"),
        LobbyTap("hunts", "MatchPage/huntingBtn"),
        LobbyTap("rank", "Tabs/RankToggle"),
        LobbyTap("shop", "Tabs/ShopToggle"),
        LobbyTap("equip", "Tabs/EquipToggle"),
        {UIWindowName::LoseGift, "second", [] { ShowLoseGift(1); }},
        {UIWindowName::DailyVideo, "bonusTimes", [] { ShowDailyVideo(3); }},
        {UIWindowName::RewardCash, "coins", [] { ShowRewardCash(true); }},
        // Every card dealt and the OK button shown.
        {UIWindowName::GetReward, "dealt", [] { ShowGetReward(); },
         [](game::BaseWindow&) { FrameDriver::RunFor(3); }},
        // A spin of the wheel, on past its prize's pop-up to the wheel at rest on the prize.
        {UIWindowName::LuckyWheel, "spun", [] { ShowWheel("lucky_wheel"); },
         [](game::BaseWindow& window) {
             testing_support::UiDriver::Click(window.GetGameObject(), "btnSpin");
             auto prizeShown = [] {
                 return Ui().IsWindowInShowing(UIWindowName::AddCurrency) ||
                        Ui().IsWindowInShowing(UIWindowName::GetItem);
             };
             EXPECT_TRUE(FrameDriver::PumpUntil(prizeShown, 30000)) << "the spin showed no prize";
             EXPECT_TRUE(FrameDriver::PumpUntil([&] { return !prizeShown(); }, 30000)) << "the prize stayed";
         },
         // With no video spin left, the spent wheel gives way to the super wheel once the wheel's news is in.
         UIWindowName::SuperWheel},
    };
    return states;
}

// The windows of the game's list that have a "UIPath" row, so a template to open.
std::set<UIWindowName> Built() {
    std::set<UIWindowName> built;
    std::ifstream in(engine::Resources::Root() + "/UIPath.json");
    const auto table = nlohmann::json::parse(in, nullptr, false);
    if (table.is_discarded()) return built;
    for (const auto& row : table.value("infoList", nlohmann::json::array()))
        if (auto name = game::ParseUIWindowName(row.value("windowNameString", ""))) built.insert(*name);
    return built;
}

// The faults known today, one a line: "<Window> <shape> <kind> '<part>'...", as LayoutCheck::Fault::Key
// names them. The work left, in data: a fault not on the list fails the case; a listed fault that no longer
// occurs is reported for its line to go.
const char* const kKnownFaults = WINDOW_LAYOUT_KNOWN_FAULTS;

std::set<std::string> KnownFaults() {
    std::set<std::string> lines;
    std::ifstream in(kKnownFaults);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
        if (!line.empty() && line[0] != '#') lines.insert(line);
    }
    return lines;
}

// The window, shape and kind of a list line.
struct ListedFault {
    std::string window, shape, kind;
};
ListedFault Parse(const std::string& line) {
    ListedFault parsed;
    const size_t first = line.find(' ');
    const size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
    if (second == std::string::npos) return parsed;
    parsed.window = line.substr(0, first);
    parsed.shape = line.substr(first + 1, second - first - 1);
    const size_t part = line.find(" '", second);
    parsed.kind = line.substr(second + 1, part == std::string::npos ? std::string::npos : part - second - 1);
    return parsed;
}

using testing_support::Entered;

// Every window of the game opened over the lobby of a returning player, on the local game server in this
// process (coins, cash, equipment, mails, boxes and a ladder row as the server starts a player), at one
// screen shape through the UI root's canvas scaler. The window form writes each frame to
// build/screenshots/windows/<Window>-<shape>.png for a person to look over.
class WindowLayoutTest : public testing_support::GameTest,
                         public testing::WithParamInterface<std::tuple<Shape, Form, Half>> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The login's address lookup goes to a service on the internet in play; here the local server answers it.
        // It credits the desktop store's purchases, so a restored one brings its reward over the restore.
        const std::string serving = server.Start(true);
        ASSERT_EQ(serving, "");
        engine::Settings::Instance().SetInt(game::PlayerPreferDefine::CompleteGuide, 1);
        ASSERT_TRUE(fonts.Open(desktop::TextPainter::DefaultFolder()));
        if (windowed()) {
            bool skip = false;
            const std::string why = rig.Open(skip, {}, {1600, 2700});
            if (skip) GTEST_SKIP() << why;
            ASSERT_EQ(why, "");
            rig.Window().Detach();  // frames are drawn when captured, not every step
        }
        game::StartScene::Register();
    }
    void TearDown() override {
        rig.Close();
        engine::World::Instance().Reset();
        server.Stop();
        GameTest::TearDown();
    }

    // The lobby with nothing over it: past the agreement on a first start, every offer it opens closed.
    bool ToLobby() {
        engine::World::Instance().LoadScene(game::StartScene::kName);
        const bool home = FrameDriver::PumpUntil(
            [] {
                if (Entered(UIWindowName::License)) {
                    testing_support::UiDriver::Click(Ui().GetWindow(UIWindowName::License)->GetGameObject(),
                                                     "Panel/BtnAccept");
                }
                return Entered(UIWindowName::Home) && Entered(UIWindowName::Top);
            },
            30000);
        if (!home) return false;
        FrameDriver::SettleNetwork(10000);
        FrameDriver::Step(30);
        Ui().CloseAllPopWindow(false, true);
        FrameDriver::Step(5);
        lobbyMode_ = game::GameShare::CurMode;
        return true;
    }

    bool windowed() const { return std::get<1>(GetParam()) == Form::Window; }
    const Shape& shape() const { return std::get<0>(GetParam()); }

    bool UseShape(const Shape& shape) {
        if (!windowed()) {
            engine::Screen::SetSize(shape.width, shape.height);
            FrameDriver::Step(2);
            return true;
        }
        rig.Window().Resize(shape.width, shape.height);
        for (int i = 0; i < 200; ++i) {
            rig.Window().PumpEvents();
            if (engine::Screen::Width() == shape.width && engine::Screen::Height() == shape.height) {
                FrameDriver::Step(2);  // the canvas scaler takes the new size
                return true;
            }
            SDL_Delay(5);
        }
        return false;
    }

    // Opens `name` as `open` does (as the lobby does when none is given), waits for its entry and settles
    // it; nothing when it never entered.
    game::BaseWindow* Open(UIWindowName name, const std::function<void()>& open = {}) {
        // Flights and bursts draw from the game's random generator: the same draws every run, so the same
        // frame is checked.
        engine::Random::Seed(static_cast<uint32_t>(name));
        if (open) {
            open();
        } else if (auto opener = Openers().find(name); opener != Openers().end()) {
            opener->second();
        } else {
            Ui().Show(name);
        }
        if (!FrameDriver::PumpUntil([name] { return Entered(name); }, 4000)) return nullptr;
        // What the window asks the server for on entering is answered first, however loaded the machine, so
        // the frame checked is the same many frames after the answers.
        FrameDriver::SettleNetwork(10000);
        FrameDriver::Step(45);  // counters roll, tweens end
        return Ui().GetWindow(name);
    }

    // What a window that never entered was doing: its state, the windows showing, the log's last lines.
    std::string WhyNotEntered(UIWindowName name) const {
        std::ostringstream out;
        const game::BaseWindow* window = Ui().GetWindow(name);
        out << "state: " << (window ? static_cast<int>(window->CurState()) : -1) << "; showing:";
        for (int value = 1; value < game::kUIWindowNameCount; ++value)
            if (Ui().IsWindowInShowing(static_cast<UIWindowName>(value)))
                out << " " << game::ToString(static_cast<UIWindowName>(value));
        out << "\n";
        const std::vector<engine::LogLine> lines = log.Lines();
        for (size_t i = lines.size() > 40 ? lines.size() - 40 : 0; i < lines.size(); ++i)
            out << "  log: " << lines[i].text << "\n";
        return out.str();
    }

    // Closes `name` and whatever it opened, so the next window opens over the lobby alone.
    void Leave(UIWindowName name) {
        Ui().Close(name, false, true);
        for (int value = 1; value < game::kUIWindowNameCount; ++value) {
            const auto other = static_cast<UIWindowName>(value);
            if (other != UIWindowName::Home && other != UIWindowName::Top && Ui().IsWindowInShowing(other))
                Ui().Close(other, false, true);
        }
        FrameDriver::Step(3);
        game::GameShare::CurMode = lobbyMode_;
        if (!Ui().IsWindowInShowing(UIWindowName::Home) || !Ui().IsWindowInShowing(UIWindowName::Top)) {
            // The lobby back as a match's end brings it: its top bar, then the lobby under it.
            Ui().CloseAllWindow(false, true);
            Ui().Show(UIWindowName::Top);
            Ui().Show(UIWindowName::Home);
            FrameDriver::PumpUntil([] { return Entered(UIWindowName::Home) && Entered(UIWindowName::Top); },
                                   10000);
            FrameDriver::Step(10);
            Ui().CloseAllPopWindow(false, true);
            FrameDriver::Step(3);
        }
    }

    desktop_testing::LocalServer server;
    int lobbyMode_ = 0;  // the game mode of the lobby, back after a window that plays one
    desktop::TextPainter fonts;
    desktop_test::WindowRig rig;
};

TEST_P(WindowLayoutTest, EveryWindowReadsCleanly) {
    ASSERT_TRUE(UseShape(shape())) << "the window never took the size";
    ASSERT_TRUE(ToLobby()) << "the lobby never showed";
    // Names the game keeps without a window behind them: nothing opens them, and a template made for one
    // brings it under this check.
    const std::set<UIWindowName> unbuilt = {UIWindowName::DeeplinkReward, UIWindowName::FlyBox,
                                            UIWindowName::TipsEquipDsc};
    const std::set<UIWindowName> built = Built();
    std::map<std::string, int> faultsByWindow;
    std::set<std::string> checked;  // the windows this case looked at
    std::set<std::string> found;    // their faults as list lines
    const std::set<std::string> known = KnownFaults();
    EXPECT_TRUE(std::ifstream(kKnownFaults).good()) << "no list of known faults at " << kKnownFaults;
    const int middle = game::kUIWindowNameCount / 2;
    const bool first = std::get<2>(GetParam()) == Half::First;
    auto inHalf = [&](UIWindowName name) {
        const int value = static_cast<int>(name);
        return first ? value >= 1 && value < middle : value >= middle && value < game::kUIWindowNameCount;
    };
    // Checks `window`, shown as `label` ("<Window>" or "<Window>:<state>"), or notes that it never entered.
    auto check = [&](UIWindowName name, const std::string& label, game::BaseWindow* window) {
        checked.insert(label);
        if (!window) {
            const std::string line = label + " " + shape().name + " never entered";
            if (!known.count(line)) ADD_FAILURE() << label << " never entered\n" << WhyNotEntered(name) << "new fault: " << line;
            found.insert(line);
            return;
        }
        // The lobby and its top bar are one screen; so are the career map and the top bar over it.
        std::vector<const engine::GameObject*> companions;
        const UIWindowName partner = name == UIWindowName::Home || name == UIWindowName::Map ? UIWindowName::Top
                                     : name == UIWindowName::Top                             ? UIWindowName::Home
                                                                                             : UIWindowName::None;
        if (partner != UIWindowName::None && Ui().IsWindowInShowing(partner))
            companions.push_back(Ui().GetWindow(partner)->GetGameObject());
        // The top bar is drawn over every window of the normal layer: what it covers of them counts.
        if (partner == UIWindowName::None && window->WindowLayer() == game::UIWindowLayer::Normal &&
            Ui().IsWindowInShowing(UIWindowName::Top))
            companions.push_back(Ui().GetWindow(UIWindowName::Top)->GetGameObject());
        desktop_test::LayoutCheck layout(*window->GetGameObject(), fonts, companions);
        std::vector<desktop_test::LayoutCheck::Fault> faults;
        if (windowed()) {
            faults = layout.Contrast(rig.Capture("windows/" + label + "-" + shape().name));
        } else {
            faults = layout.Geometry();
        }
        std::set<std::string> lines;
        for (const auto& fault : faults) {
            const std::string line = label + " " + shape().name + " " + fault.Key();
            if (known.count(line)) {
                std::cout << "known fault: " << label << " " << shape().name << ": " << fault.Text() << std::endl;
            } else if (!found.count(line) && !lines.count(line)) {
                ADD_FAILURE() << label << " " << shape().name << ": " << fault.Text() << "\nnew fault: " << line;
            }
            lines.insert(line);
        }
        found.insert(lines.begin(), lines.end());
        if (!lines.empty()) faultsByWindow[label] = static_cast<int>(lines.size());
    };
    // Each window of this half, then the other states of its windows; the login page logs the player out,
    // so it comes last and every other window sees a logged-in player.
    auto checkWindow = [&](UIWindowName name) {
        const std::string label = game::ToString(name);
        SCOPED_TRACE(label);
        if (!built.count(name)) {
            EXPECT_TRUE(unbuilt.count(name)) << label << " has no \"UIPath\" row";
            return;
        }
        EXPECT_FALSE(unbuilt.count(name)) << label << " has a template now: take it off the unbuilt list";
        // A window another one left showing (the career result after its extra-arrows offer) is opened
        // anew, so it is checked entered and settled.
        check(name, label, Ui().IsWindowInShowing(name) && Entered(name) ? Ui().GetWindow(name) : Open(name));
        if (name != UIWindowName::Home && name != UIWindowName::Top) Leave(name);
    };
    for (int value = first ? 1 : middle; value < (first ? middle : game::kUIWindowNameCount); ++value)
        if (static_cast<UIWindowName>(value) != UIWindowName::Login)
            checkWindow(static_cast<UIWindowName>(value));
    for (const WindowState& state : States()) {
        if (!inHalf(state.window)) continue;
        const std::string label = game::ToString(state.window) + ":" + state.state;
        SCOPED_TRACE(label);
        game::BaseWindow* window = Open(state.window, state.open);
        if (window && state.then) {
            // Held, as what the state does may close the window for another: then that one is checked.
            const engine::Handle<game::BaseWindow> opened(window);
            state.then(*window);
            FrameDriver::SettleNetwork(10000);
            const UIWindowName shown = state.window;
            const UIWindowName next = state.movesOnTo;
            auto settled = [&opened, shown, next] {
                return opened ? Entered(shown) : next != UIWindowName::None && Entered(next);
            };
            const bool entered = FrameDriver::PumpUntil(settled, 10000);
            FrameDriver::Step(45);
            window = !entered ? nullptr : opened ? opened.Get() : Ui().GetWindow(next);
        }
        check(state.window, label, window);
        Leave(state.window);
    }
    if (inHalf(UIWindowName::Login)) checkWindow(UIWindowName::Login);
    std::string summary;
    int total = 0;
    for (const auto& [window, count] : faultsByWindow) {
        summary += " " + window + "=" + std::to_string(count);
        total += count;
    }
    std::cout << "layout faults at " << shape().name << ": " << total << (total ? " in" : "") << summary
              << std::endl;
    // A listed fault of what this case checks that did not occur: mended, or gone with the frame's timing;
    // either way not a failure, so an animation cannot make the case flaky.
    for (const std::string& line : known) {
        const ListedFault listed = Parse(line);
        if (listed.shape == shape().name && checked.count(listed.window) &&
            (listed.kind == "contrast") == windowed() && !found.count(line))
            std::cout << "fixed: remove this line: " << line << std::endl;
    }
}

std::string CaseName(const testing::TestParamInfo<std::tuple<Shape, Form, Half>>& info) {
    const Shape& shape = std::get<0>(info.param);
    return (std::get<1>(info.param) == Form::Window ? "Window_" : "Headless_") + std::to_string(shape.width) +
           "x" + std::to_string(shape.height) + (std::get<2>(info.param) == Half::First ? "_1" : "_2");
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowLayoutTest,
                         testing::Combine(testing::ValuesIn(kShapes), testing::Values(Form::Headless, Form::Window),
                                          testing::Values(Half::First, Half::Second)),
                         CaseName);

}  // namespace
