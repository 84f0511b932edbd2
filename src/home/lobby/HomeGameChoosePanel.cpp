/*
 * Fills the paged entry cells from the cached lists and turns a tapped cell or a finished video
 * into a match. Refills come from SetModel, OnEnable and the refresh message; they store the
 * cached list in `entryData`, where taps and videos later look up their entry. `model` decides
 * which list, cells and game configuration are used. Entry ids count from 1 while cell and list
 * indices count from 0, so id 3 is index 2. Until SetModel has run once, refills and page changes
 * do nothing.
 */
#include "src/home/lobby/HomeGameChoosePanel.h"

#include <charconv>
#include <string_view>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/TimeManager.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/duel/arena/SingleEntry.h"
#include "src/duel/match/MatchWindow.h"
#include "src/duel/state/HuntingGameConfig.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/home/lobby/HomeGamePanel.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/scenes/GameSingletons.h"
#include "src/shell/widgets/lists/UIPageView.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/HomePageEnum.h"
#include "src/shell/windows/TemplatePart.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/store/CoinShopWindow.h"

namespace game {

// The initializer also registers the reset, so a reset of the game's shared state takes the
// chooser back to the first cell.
int HomeGameChoosePanel::lastIndex = [] {
    GameSingletons::OnReset([] { HomeGameChoosePanel::lastIndex = 0; });
    return 0;
}();

namespace {

// The cells under a page view's content, in child order.
std::vector<engine::Handle<SingleEntry>> CellsOf(UIPageView* view) {
    std::vector<engine::Handle<SingleEntry>> cells;
    engine::RectTransform* content = view ? view->root() : nullptr;
    if (!content) return cells;
    engine::GameObject* holder = content->GetGameObject();
    // Children without a SingleEntry are skipped and take no index, so the order of the remaining
    // cells alone decides which arena each one shows.
    for (size_t i = 0; i < holder->ChildCount(); ++i)
        if (auto* cell = holder->Child(i)->GetComponent<SingleEntry>()) cells.emplace_back(cell);
    return cells;
}

// The id after `prefix` in a video tag; nullopt for another tag or one without a number.
std::optional<int> TagId(std::string_view tag, std::string_view prefix) {
    // The tag must be longer than the prefix, so a bare prefix is refused before any number is
    // read.
    if (tag.size() <= prefix.size() || tag.substr(0, prefix.size()) != prefix) return std::nullopt;
    const std::string_view rest = tag.substr(prefix.size());
    int id = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), id);
    // from_chars stops at the first character that is not part of the number, so the end check is
    // what refuses a tail: after the prefix, "12" gives 12 and "12a" gives nullopt. A number too
    // large for int comes back as an error and is refused too.
    if (error != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
    return id;
}

}  // namespace

void HomeGameChoosePanel::Awake() {
    engine::GameObject& root = *GetGameObject();
    pvpPanel = engine::Handle<engine::GameObject>(TemplateChild(root, "pvpPanel"));
    huntingPanel = engine::Handle<engine::GameObject>(TemplateChild(root, "huntingPanel"));
    page = engine::Handle<UIPageView>(TemplatePart<UIPageView>(root, "pvpPanel/page"));
    huntingPage = engine::Handle<UIPageView>(TemplatePart<UIPageView>(root, "huntingPanel/huntingPage"));
    // The cells are collected once here, before the listeners are added, so a message or page
    // change that arrives later finds both lists ready.
    pvpEntrys = CellsOf(page.Get());
    huntingEntrys = CellsOf(huntingPage.Get());
    BindPartButton(root, "btnBack", [this] { OnClickBack(); });
    for (UIPageView* view : {page.Get(), huntingPage.Get()})
        if (view) view->OnCurrentChange().AddListener([this](int index) { OnCurrentChange(index); });
    Listen(true);
}

void HomeGameChoosePanel::OnDestroy() { Listen(false); }

void HomeGameChoosePanel::Listen(bool on) {
    // One table serves both adding and removing, so a message added here is also taken off in
    // OnDestroy.
    static constexpr std::pair<const char*, void (HomeGameChoosePanel::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_ClickEntryCell, &HomeGameChoosePanel::OnClickEntryCell},
        {MessageDefine::Msg_RefreshChooseUI, &HomeGameChoosePanel::RefreshUI},
        {MessageDefine::Msg_VideoOver, &HomeGameChoosePanel::OnVideoOver},
        {MessageDefine::Msg_HomeShowPage, &HomeGameChoosePanel::ShowPage},
    };
    Bus().Listen(on, this, table);
}

void HomeGameChoosePanel::Start() {
    // Only a logged-out player gets cells from the local arena table; with a login they are filled
    // from the cached list in OnEntryInfoSuccess.
    if (HttpNetWork::isLogin) return;
    const auto& arenas = GameData::GetInstance().MatchDic;
    for (size_t i = 0; i < pvpEntrys.size(); ++i) {
        // The table is keyed from 1, so cell 0 takes arena 1. A missing row leaves that one cell
        // unfilled and the loop goes on with the next.
        auto row = arenas.find(static_cast<int>(i) + 1);
        SingleEntry* cell = pvpEntrys[i].Get();
        if (!cell) continue;
        if (row == arenas.end() || !row->second.entry) {
            engine::Log::Error("Home: the offline arena table has no arena " + std::to_string(i + 1) +
                               "; its cell stays empty");
            continue;
        }
        cell->Init(row->second.entry);
    }
    if (GameData::isOpenNewArena)
        if (UIPageView* view = page.Get()) view->Refresh();
}

void HomeGameChoosePanel::OnEnable() { RefreshUI(); }

void HomeGameChoosePanel::SetModel(ChooseModel md) {
    model = md;
    if (engine::GameObject* hunting = huntingPanel.Get()) hunting->SetActive(md == ChooseModel::HUNTING);
    if (engine::GameObject* pvp = pvpPanel.Get()) pvp->SetActive(md == ChooseModel::PVP);
    // Must be set before RefreshUI, which returns at once while it is false. On the first showing
    // OnEnable has run too early to fill anything, so this call does the first fill.
    isInited = true;
    RefreshUI();
}

void HomeGameChoosePanel::RefreshUI(const funmsg::Payload&) {
    if (!isInited) return;
    if (model == ChooseModel::PVP) {
        OnEntryInfoSuccess();
    } else {
        OnEntryHunting();
    }
}

void HomeGameChoosePanel::OnClickBack() { GetGameObject()->SetActive(false); }

void HomeGameChoosePanel::ShowPage(const funmsg::Payload& data) {
    const HomePageEnum* target = PayloadAs<HomePageEnum>(data);
    // GotoCoinShop sends this same message with Shop, so leading the player to the shop also hides
    // the chooser. Other pages leave it as it is.
    if (target && *target == HomePageEnum::Shop) OnClickBack();
}

// ---- Filling.

std::optional<int> HomeGameChoosePanel::PlayFirstUnlock(
    std::vector<int>& unlocked, const std::vector<engine::Handle<SingleEntry>>& cells) {
    if (unlocked.empty()) return std::nullopt;
    const int k = unlocked.front();
    // Taken off the caller's list before the range check, so an index without a cell is logged
    // once and does not block those behind it. One call plays one unlock: from 2, 4 it plays cell
    // 2 and leaves 4 for the next refill.
    unlocked.erase(unlocked.begin());
    if (k < 0 || k >= static_cast<int>(cells.size())) {
        engine::Log::Error("Home: an unlocked arena index " + std::to_string(k) + " has no cell");
        return std::nullopt;
    }
    if (SingleEntry* cell = cells[k].Get()) cell->PlayLockSpineAni();
    return k;
}

void HomeGameChoosePanel::OnEntryInfoSuccess() {
    if (!isInited || model != ChooseModel::PVP) return;
    DataCache& cache = DataCache::Instance();
    // Without a cached list the cells and `entryData` keep what they had; the refresh message can
    // fill them later.
    if (!cache.entryData) return;
    entryData = cache.entryData;
    SingleEntry::FillCells(pvpEntrys, *entryData, "Home");
    UIPageView* view = page.Get();
    if (GameData::isOpenNewArena && view) view->Refresh();
    const int64_t coins = UserData::GetInstance().GetCoin();
    // Opens on the last unlocked arena whose fee the player can pay. With 500 coins and unlocked
    // arenas at fees of 100, 400 and 1000 the loop ends on index 1; if none qualifies it stays at
    // 0.
    lastIndex = 0;
    for (size_t i = 0; i < pvpEntrys.size() && i < entryData->data.size(); ++i) {
        const EntryData& entry = *entryData->data[i];
        if (entry.is_unlock && entry.fee <= coins) lastIndex = static_cast<int>(i);
    }
    // A fresh unlock overrides the choice by coins, so the page shows the cell whose animation
    // plays. The event uses the arena's number: index 2 is reported as unlock_arena3.
    if (const std::optional<int> k = PlayFirstUnlock(cache.openAniList, pvpEntrys)) {
        lastIndex = *k;
        Statistics::GA_DesignEvent("unlock_arena" + std::to_string(*k + 1));
    }
    if (view) view->SetCurrentPage(lastIndex);
}

void HomeGameChoosePanel::OnEntryHunting() {
    DataCache& cache = DataCache::Instance();
    if (!cache.huntingEntryData) return;
    entryData = cache.huntingEntryData;
    SingleEntry::FillCells(huntingEntrys, *entryData, "Home");
    // Coins play no part here: the hunting list opens on its first cell unless an unlock is
    // waiting to be played.
    lastIndex = 0;
    if (const std::optional<int> k = PlayFirstUnlock(cache.huntingOpenAniList, huntingEntrys)) lastIndex = *k;
    if (UIPageView* view = huntingPage.Get()) view->SetCurrentPage(lastIndex);
}

void HomeGameChoosePanel::OnCurrentChange(int index) {
    if (!isInited) return;
    std::string placement;
    if (model == ChooseModel::PVP) {
        // The range and null checks come first, because the later parts index the vector and read
        // through the cell and its data.
        const bool open = index >= 0 && index < static_cast<int>(pvpEntrys.size()) &&
                          pvpEntrys[index].Get() && pvpEntrys[index]->Data() &&
                          pvpEntrys[index]->Data()->is_unlock;
        if (open) placement = SingleEntry::kArenaVideoTag + std::to_string(index + 1);
    } else if (index == 0) {
        placement = std::string(SingleEntry::kHuntingVideoTag) + "1";
    }
    // The upload reports a video button that came into view, so it is sent only when a rewarded
    // video could be played.
    if (placement.empty() || !SDKManager::IsRewardADAvailable(kVideo)) return;
    if (HttpNetWork* net = HttpNetWork::GetInstance()) net->SendAdsUpload("VideoButtonShow", placement);
}

// ---- Choosing.

std::shared_ptr<EntryData> HomeGameChoosePanel::EntryOf(int id) const {
    // `entryData` is empty until a refill has stored a list. The valid ids are 1 up to the list's
    // size: with 5 entries, 5 is the last and both 0 and 6 give null.
    if (entryData && id >= 1 && id <= static_cast<int>(entryData->data.size()))
        return entryData->data[id - 1];
    engine::Log::Error("Home: no entry " + std::to_string(id) + " in the chooser's list; nothing chosen");
    return nullptr;
}

void HomeGameChoosePanel::OpenMatch(bool freeMatch, bool huntingModel) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // This closes the home screen that holds the chooser. The function is static and its callback
    // holds just the two flags by value, so nothing after this point depends on the panel.
    ui->Close(UIWindowName::Top);
    ui->Close(UIWindowName::Home);
    ui->Show(UIWindowName::Match, true, [freeMatch, huntingModel](BaseWindow* window) {
        auto* match = dynamic_cast<MatchWindow*>(window);
        if (!match) return;
        match->FreeMatch = freeMatch;
        match->isHuntingModel = huntingModel;
    });
}

void HomeGameChoosePanel::GotoCoinShop() {
    if (UserData::GetInstance().NoTipJump2Shop) {
        // Set before the message goes out, because listeners run inside RunListener and the shop
        // section must already be chosen by then.
        CoinShopWindow::gotoPage = ShopPageEnum::Coin;
        Bus().RunListener(MessageDefine::Msg_HomeShowPage, HomePageEnum::Shop);
    } else if (UIManager* ui = UIManager::Instance()) {
        ui->Show(UIWindowName::GotoCoinShop);
    }
}

void HomeGameChoosePanel::OnClickEntryCell(const funmsg::Payload& data) {
    const int* id = PayloadAs<int>(data);
    if (!id) return;
    std::shared_ptr<EntryData> entry = EntryOf(*id);
    if (!entry) return;
    lastIndex = *id - 1;
    // Exactly the fee is enough. Nothing is deducted here; the check only decides between the
    // match and the shop.
    const bool canPay = UserData::GetInstance().GetCoin() >= entry->fee;
    if (model == ChooseModel::HUNTING) {
        HuntingGameConfig::curEntry = entry;
        if (canPay) {
            OpenMatch(false, true);
        } else {
            GotoCoinShop();
        }
        return;
    }
    HomeGamePanel::isRequstRankInfo = true;
    OneVsOneGameConfig::pvpEntry = *id;
    // The choice is stored before the coin check, so the configuration names the tapped arena even
    // when the tap ends at the shop.
    OneVsOneGameConfig::curEntry = entry;
    const std::string event = "arena_begin_" + std::to_string(*id);
    if (!canPay) {
        Statistics::GA_DesignEvent(event + "_coinNotEnough");
        GotoCoinShop();
        return;
    }
    Statistics::GA_DesignEvent(event);
    OpenMatch(false, false);
}

// ---- Videos.

void HomeGameChoosePanel::OnVideoOver(const funmsg::Payload& data) {
    const bool* rewarded = PayloadAs<bool>(data);
    if (!rewarded) return;
    const std::string tag = SDKManager::videoPos;
    const bool hunting = model == ChooseModel::HUNTING;
    // The prefix follows the current model, so a video of the other list's kind gives no id and is
    // ignored like one from another placement.
    const std::optional<int> id =
        TagId(tag, hunting ? SingleEntry::kHuntingVideoTag : SingleEntry::kArenaVideoTag);
    if (!id) return;  // another placement's video
    const std::string n = std::to_string(*id);
    // Cleared once the tag is known to be this list's, and before the reward check, so a video
    // that was broken off clears it as well.
    SingleEntry::clickedVideo = false;
    const std::string event = hunting ? SingleEntry::kHuntingVideoTag + n : tag;
    // A video that was not watched to the end only leaves an analytics event: no match opens and
    // no cool-down starts.
    if (!*rewarded) {
        Statistics::GA_DesignEvent(event + "_not_complete");
        return;
    }
    std::shared_ptr<EntryData> entry = EntryOf(*id);
    if (!entry) return;
    HttpNetWork* net = HttpNetWork::GetInstance();
    lastIndex = *id - 1;
    if (hunting) {
        Statistics::GA_DesignEvent(event);
        HuntingGameConfig::curEntry = entry;
        OpenMatch(true, true);
        if (net) net->SendAdsUpload("VideoReward", tag);
        return;
    }
    Statistics::GA_DesignEvent(event + "_complete");
    OneVsOneGameConfig::pvpEntry = *id;
    OneVsOneGameConfig::curEntry = entry;
    OpenMatch(true, false);
    if (*id != 1) {
        // Arena 1's free match has no cool-down.
        UserData::GetInstance().freeMatchCoolDown = kFreeMatchCoolDown;
        entry->ad_cd = kFreeMatchCoolDown;
        // The wait is written to the cached entry as well as to the panel's own, so a refill from
        // the cache still shows it. The size is checked again because the id was checked against
        // the panel's list, not this one.
        const std::optional<EntryCondom>& cached = DataCache::Instance().entryData;
        if (cached && *id <= static_cast<int>(cached->data.size()))
            cached->data[*id - 1]->ad_cd = kFreeMatchCoolDown;
        // Stores when the wait began, in seconds since the app started, to go with the length set
        // above.
        TimeManager::GetFreeMatchMoment = static_cast<float>(engine::Time::RealtimeSinceStartup());
    }
    if (net) {
        net->SendAdsUpload("pvp", "video", n);
        net->SendAdsUpload("VideoReward", tag);
    }
}

}  // namespace game
