/*
 * Builds the scrolling list of level cells, draws the star bar and handles the claims and unlocks
 * that start from them. OnEnter sends its requests over the message bus and the answers return to
 * the handlers registered in Listen, while a star claim goes straight to HttpNetWork and comes
 * back in OnGetStarReward. Level progress leads to StartBuild and the CreateLevels routine, star
 * progress to InitStarProgress, and neither waits for the other. The statics verPos and GotoLevel
 * outlive an instance; the cells and the build flags belong to it. Awake has to fill the handles
 * before the drawing methods can show anything.
 */
#include "src/career/MapWindow.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "engine/anim/Ease.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "src/career/LevelInfoWindow.h"
#include "src/career/SingleGame.h"
#include "src/career/SingleLevel.h"
#include "src/career/StarProgress.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/data/replies/NetReplyReader.h"
#include "src/data/replies/NetResponse.h"
#include "src/data/tables/GameData.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/ads/InterstitialController.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/rewards/StarRewardCondom.h"
#include "src/rewards/boxes/BoxLevel.h"
#include "src/rewards/boxes/opening/OpenBoxGrant.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/scenes/GameSingletons.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/shell/windows/BusyOverlay.h"
#include "src/shell/windows/Lobby.h"
#include "src/shell/windows/UIManager.h"
#include "src/shop/store/CoinShopWindow.h"
#include "src/verararo/GameShare.h"

namespace game {

// The initialiser is a lambda so that the reset hook is registered along with the first value. A
// reset puts both statics back to their starting values; 0 means that no level is waiting to be
// opened.
int MapWindow::GotoLevel = [] {
    GameSingletons::OnReset([] {
        MapWindow::GotoLevel = 0;
        MapWindow::verPos = -999;
    });
    return 0;
}();
// -999 lies below the -900 that CreateLevels tests, while a position from GenerateNewPos is
// between 0 and 1, so the two cannot be confused.
float MapWindow::verPos = -999;

namespace {

// A full build of 240 cells waits after index 0, 8, 16 and so on up to 232, which makes 30 waits.
// A larger number ends the build sooner but makes each frame's share heavier.
constexpr int kCellsPerFrame = 8;

// True for a true answer of a sync request; a false one sends `request` again after the retry delay, by a
// call without owner, so that a closed map's request still goes out.
bool Answered(const funmsg::Payload& data, const char* request) {
    // A payload that does not read as a bool counts as no answer: the result is false and no retry
    // is scheduled.
    const bool* ok = PayloadAs<bool>(data);
    if (!ok) return false;
    if (!*ok) {
        // The lambda keeps the pointer, not a copy of the text, so `request` must outlive the
        // delay. Both callers pass MessageDefine constants.
        engine::World::Instance().Timers().Add(MapWindow::kRetrySeconds,
                                               [request] { UnsafeMsgCenter::Instance().RunListener(request); });
    }
    return *ok;
}

}  // namespace

void MapWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& rootObject = *GetGameObject();
    scroll = Part<engine::ScrollRect>(rootObject, "scroll");
    root = Part<engine::RectTransform>(rootObject, "scroll/viewport/root");
    starNum = Part<engine::Text>(rootObject, "starBar/starNum");
    progressBar = Part<engine::Image>(rootObject, "starBar/progressBar");
    // The row number is the place number used everywhere else: boxes_[i], boxLevel[i] and
    // OnClickBox(i) all speak of the same box.
    static constexpr const char* places[3][3] = {{"starBar/box1", "starBar/box1/img", "starBar/box1/num"},
                                                 {"starBar/box2", "starBar/box2/img", "starBar/box2/num"},
                                                 {"starBar/box3", "starBar/box3/img", "starBar/box3/num"}};
    for (size_t i = 0; i < boxes_.size(); ++i) {
        boxes_[i].button = Part<engine::Button>(rootObject, places[i][0]);
        boxes_[i].rect = Part<engine::RectTransform>(rootObject, places[i][0]);
        boxes_[i].image = Part<engine::Image>(rootObject, places[i][1]);
        boxes_[i].num = Part<engine::Text>(rootObject, places[i][2]);
    }
    BindButton("starBar/box1", [this] { OnClickBox(0); });
    BindButton("starBar/box2", [this] { OnClickBox(1); });
    BindButton("starBar/box3", [this] { OnClickBox(2); });
    BindButton("btnBack", [this] { OnClickBack(); });
}

void MapWindow::Listen(bool on) {
    static constexpr std::pair<const char*, void (MapWindow::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_HomeShowPage, &MapWindow::OnShowShop},
        {MessageDefine::Msg_RequestLevelInfoComplete, &MapWindow::OnGetLevelInfo},
        {MessageDefine::Msg_RequestStarInfoComplete, &MapWindow::OnGetStarInfo},
        {MessageDefine::Msg_VideoOver, &MapWindow::OnVideoOver},
        {MessageDefine::Msg_UploadLevelComplete, &MapWindow::OnUploadComplete},
    };
    // Asking for the state already in force does nothing, so a repeated Listen(true) does not
    // reach the bus a second time.
    if (listening_ == on) return;
    listening_ = on;
    Bus().Listen(on, this, table);
}

void MapWindow::RegisterWindowEvent() {
    Listen(true);
    // RequestStarReward sends CurMode - 1, so the value set here makes its mode argument 0.
    GameShare::CurMode = 1;
}

// ---- Entering and building the list.

void MapWindow::OnEnter() {
    // Cleared on each entering, because a cached instance still has it set from an earlier
    // departure to the shop and OnShowShop would ignore the next request.
    gotoShop = false;
    FadeInOutWindow::OnEnter();
    // Without a login there is no answer to wait for: the list is built from the progress GameData
    // already has, and no star request goes out.
    if (!HttpNetWork::isLogin) {
        StartBuild();
        return;
    }
    // Progress already fetched is used at once. Otherwise the build starts in OnGetLevelInfo, when
    // the answer is true.
    if (GameData::GetInstance().GetServerNormalLevel) {
        StartBuild();
    } else {
        Bus().RunListener(MessageDefine::Msg_RequestLevelInfo);
    }
    Bus().RunListener(MessageDefine::Msg_RequestStarInfo);
}

void MapWindow::OnDidEnter() {
    FadeInOutWindow::OnDidEnter();
    // The gift window comes first and the interstitial is considered only without it, so this
    // method opens at most one of the two.
    if (DataCache::Instance().day_active) {
        if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::RandomGift);
    } else if (InterstitialController::ShouldShowInterstitial(InterstitialController::CurrentBeginPath)) {
        InterstitialController::Show();
    }
}

void MapWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    // The exit already stopped the window's routines, an unfinished build among them.
    building_ = false;
    // Both flags have to fall together with the routine. If building_ stayed true, each later
    // StartBuild would return early and no routine would be left to clear it.
    redrawAfterBuild_ = false;
    fill_.Kill();
    // Remembering the place here lets the next build return to it; GenerateNewPos is used only
    // when nothing is remembered.
    if (engine::ScrollRect* view = scroll.Get()) verPos = view->VerticalNormalizedPosition();
}

// A build already running takes the newer progress when it ends instead of starting over, so no step ever
// reaches a cell not made yet.
void MapWindow::StartBuild() {
    if (building_) {
        redrawAfterBuild_ = true;
        return;
    }
    // Raised before the routine starts, so a level answer arriving at one of its waits finds the
    // flag set. CreateLevels lowers it at its end.
    building_ = true;
    StartRoutine(CreateLevels());
}

engine::Routine MapWindow::CreateLevels() {
    // GenerateNewPos, Update and OnUploadComplete work from this copy, so it has to be read before
    // they run.
    newestLevel = GameData::GetNewstLevel();
    if (GotoLevel != 0) LevelInfoWindow::ShowLevel(GotoLevel);
    // Cells of an earlier build (all 240, or as many as a closing left) are redrawn at once.
    for (const engine::Handle<SingleLevel>& cell : levels)
        if (SingleLevel* c = cell.Get()) c->Init();
    // Starting at the present size lets an interrupted build go on: with 57 cells made, the next
    // index is 57, which is level 58. With a full list the loop does not run. A failed cell ends
    // the loop, but the steps below still run for the shorter list.
    for (int i = static_cast<int>(levels.size()); i < MaxLevel; ++i) {
        if (!MakeCell(i)) break;
        if (i % kCellsPerFrame == 0) co_await engine::NextFrame{};
    }
    // Progress may have changed during the frame waits, so the newest level is read again and
    // cells drawn from the older data are refreshed.
    if (redrawAfterBuild_) {
        redrawAfterBuild_ = false;
        newestLevel = GameData::GetNewstLevel();
        for (const engine::Handle<SingleLevel>& cell : levels)
            if (SingleLevel* c = cell.Get()) c->Init();
    }
    // From here on Update may look for the cell that gets the video badge.
    createComplete = true;
    building_ = false;
    // The position comes last because the content's height, and with it the meaning of a
    // normalized position, depends on how many cells there are.
    if (verPos < -900) GenerateNewPos();
    if (engine::ScrollRect* view = scroll.Get()) view->SetVerticalNormalizedPosition(verPos);
}

// Adds one cell at the end of the list. On false, `levels` is unchanged, so the next StartBuild
// tries the same index again.
bool MapWindow::MakeCell(int index) {
    engine::RectTransform* parent = root.Get();
    const std::shared_ptr<engine::Template> templ = ResourcesManager::LoadTemplateSync(kCellTemplate);
    if (!parent || !templ) {
        engine::Log::Error(std::string("MapWindow: no list parent or no cell template \"") + kCellTemplate +
                           "\"; the list stops at " + std::to_string(index) + " cells");
        return false;
    }
    engine::GameObject* object = templ->Instantiate(parent->GetGameObject());
    object->GetTransform().SetLocalScale({1, 1, 1});
    SingleLevel* cell = object->GetComponent<SingleLevel>();
    if (!cell) {
        engine::Log::Error("MapWindow: the cell template has no SingleLevel");
        // An object without the component would stay visible in the list with no entry in
        // `levels`, so it is removed.
        engine::Destroy(object);
        return false;
    }
    levels.emplace_back(cell);
    object->SetActive(true);
    // Levels count from 1 and indexes from 0, so index 0 is level 1. The number is set before Init
    // so that Init already finds it.
    cell->Level = index + 1;
    cell->Init();
    return true;
}

// The newest level comes to rest 100 units below the top of the view: the cells hang by their top edge from the
// content's top, so y is that edge and the row shows whole, its badges above it.
void MapWindow::GenerateNewPos() {
    engine::ScrollRect* view = scroll.Get();
    // A newestLevel of 0 would become a huge unsigned index and fail the bound check, which ends
    // in the fallback position 1, the top of the list.
    const size_t index = static_cast<size_t>(newestLevel - 1);
    SingleLevel* cell = index < levels.size() ? levels[index].Get() : nullptr;
    if (!view || !cell) {
        verPos = 1;
        return;
    }
    // Cells made in this same frame may not be laid out yet. The rebuild comes before the height
    // and the cell's position are read, since both would otherwise be out of date.
    if (engine::LayoutGroup* layout = root ? root->GetGameObject()->GetComponent<engine::LayoutGroup>() : nullptr)
        layout->Rebuild();
    const float H = view->ContentSize().y;
    const float V = view->ViewportSize().y;
    const engine::RectTransform* rect = cell->GetGameObject()->GetComponent<engine::RectTransform>();
    // Content no taller than the view cannot scroll, and H - V would be zero or negative as a
    // divisor below.
    if (H <= V || !rect) {
        verPos = 1;
        return;
    }
    const float y = rect->AnchoredPosition().y;
    // With H = 24000, V = 1000 and y = -11600 this is (23000 - 11500) / 23000 = 0.5: the view's
    // top is 11500 down and the row 100 below it. A first row at y = 0 gives slightly more than 1
    // and is clamped.
    verPos = std::clamp(((H - V) + (y + kNewestBelowTop)) / (H - V), 0.0f, 1.0f);
}

void MapWindow::Redraw(int level) {
    // Levels outside the built list are ignored, so callers may pass a neighbour that has no cell.
    const size_t index = static_cast<size_t>(level - 1);
    if (level >= 1 && index < levels.size())
        if (SingleLevel* cell = levels[index].Get()) cell->Init();
}

void MapWindow::OnGetLevelInfo(const funmsg::Payload& data) {
    // The payload says only whether the sync worked; the progress itself is read from GameData
    // during the build.
    if (Answered(data, MessageDefine::Msg_RequestLevelInfo)) StartBuild();
}

// ---- Video badge and video unlock.

void MapWindow::Update() {
    // Nothing is checked before the list is complete, nor once the last level is reached, as there
    // is then no next level to unlock.
    if (!createComplete || newestLevel >= MaxLevel) return;
    counter += engine::Time::DeltaTime();
    if (counter < kVideoCheckSeconds) return;
    counter = 0;
    // The one-based newest level, used as a zero-based index, names the level after it: newest 12
    // gives levels[12], which is level 13.
    const size_t index = static_cast<size_t>(newestLevel);
    SingleLevel* cell = index < levels.size() ? levels[index].Get() : nullptr;
    const bool ready = SDKManager::IsRewardADAvailable(SingleGame::kRewardedPlacement);
    if (!cell) return;
    engine::Log::Debug("MapWindow: video check, cell " + std::to_string(cell->Level) + ", newest " +
                       std::to_string(newestLevel) + ", video ready " + (ready ? "yes" : "no"));
    // A badge already shown is left alone, even if the video is no longer ready.
    if (!cell->VideoShown() && ready) cell->InitVideo();
}

void MapWindow::OnVideoOver(const funmsg::Payload& data) {
    const bool* earned = PayloadAs<bool>(data);
    // Other windows' videos send the same message, so the tag in videoPos must be that of the
    // level cells. A skipped or failed video unlocks nothing.
    if (!earned || !*earned || SDKManager::videoPos != SingleLevel::kVideoPos) return;
    GameData& game = GameData::GetInstance();
    const int next = GameData::GetNewstLevel() + 1;
    if (next > MaxLevel) return;
    Statistics::GA_DesignEvent("single_video_complete");
    // Must be set before the upload message goes out, because OnUploadComplete does nothing
    // without it, and it is also what closes the waiting overlay.
    justVideo = true;
    ShowWaiting();
    game.UnlockLevel(next);
    Bus().RunListener(MessageDefine::Msg_UploadLevel);
    HttpNetWork::GetInstance()->SendAdsUpload("VideoReward", SingleLevel::kVideoTag);
}

void MapWindow::OnUploadComplete(const funmsg::Payload&) {
    // Uploads not started by a video unlock end here.
    if (!justVideo) return;
    // With newestLevel 12, cells 12, 13 and 14 are redrawn and 13 becomes the newest. The old
    // number is kept in n because the field changes only after the redraws.
    const int n = newestLevel;
    Redraw(n);
    Redraw(n + 1);
    if (n + 2 <= MaxLevel) Redraw(n + 2);
    newestLevel = n + 1;
    justVideo = false;
    CloseWaiting();
}

// ---- Star bar and star boxes.

void MapWindow::OnGetStarInfo(const funmsg::Payload& data) {
    if (Answered(data, MessageDefine::Msg_RequestStarInfo)) InitStarProgress();
}

void MapWindow::InitStarProgress() {
    const std::optional<StarInfoData>& info = DataCache::Instance().starData;
    // Without star data the bar keeps its look and boxLevel its ids; ids still at 0 make
    // OnClickBox ignore the tap.
    if (!info) return;
    std::string error;
    const std::optional<StarProgress> bar = StarProgress::Make(*info, GameData::GetInstance().StarDataDic, error);
    if (!bar) {
        engine::Log::Error("MapWindow: the star bar is not drawn: " + error);
        return;
    }
    // Stored together with the drawing, so a tap claims the box that the place shows now.
    for (size_t i = 0; i < boxLevel.size(); ++i) boxLevel[i] = bar->boxes[i].id;
    engine::Image* fill = progressBar.Get();
    // Box positions are fractions of the bar: position 0.4 on a bar 500 wide gives x = 200.
    const float width = fill ? fill->GetGameObject()->GetComponent<engine::RectTransform>()->Size().x : 0;
    if (fill) {
        // A tween still running from an earlier draw would write to the same image as the new one.
        fill_.Kill();
        fill->SetFillAmount(0);
        fill_ = engine::UiTweens::FillAmount(*fill, bar->fill, kFillSeconds).SetEase(engine::Ease::Linear).SetTarget(this);
    }
    for (size_t i = 0; i < boxes_.size(); ++i) {
        const StarProgress::Box& box = bar->boxes[i];
        const StarBox& place = boxes_[i];
        if (engine::RectTransform* rect = place.rect.Get()) {
            rect->GetGameObject()->SetActive(box.shown);
            // Only the first two places move along the bar; the third keeps its layout position.
            if (box.shown && i < 2) rect->SetAnchoredPosition({box.position * width, rect->AnchoredPosition().y});
        }
        if (!box.shown) continue;
        if (engine::Text* num = place.num.Get()) num->SetText(std::to_string(box.threshold));
        // Keeps the index within the four pictures: quality 1 gives 0, quality 4 gives 3, and
        // values outside are drawn as the nearest of these.
        const size_t picture = static_cast<size_t>(std::clamp(box.quality, 1, 4) - 1);
        const bool claimed = box.state == StarProgress::BoxState::Claimed;
        if (engine::Image* image = place.image.Get()) {
            image->SetSprite(claimed ? spsOpen[picture] : sps[picture]);
            // Colour and interactivity follow the same test, so a box that is not claimable,
            // whether claimed or not yet reached, is both grey and inert.
            image->SetGrey(box.state != StarProgress::BoxState::Claimable);
        }
        if (engine::Button* button = place.button.Get())
            button->SetInteractable(box.state == StarProgress::BoxState::Claimable);
    }
    if (engine::Text* text = starNum.Get()) text->SetText(bar->Counter(info->star));
}

void MapWindow::OnClickBox(int place) {
    if (!HttpNetWork::isLogin) {
        Tips::NeedLogin();
        return;
    }
    const int id = boxLevel[static_cast<size_t>(place)];
    if (id == 0) return;  // the bar has not been drawn yet
    // Kept in a field because a retry and GrantStarReward need the id after the click has
    // returned.
    getBoxIndex = id;
    RequestStarReward();
}

void MapWindow::OnClickRetry() { RequestStarReward(); }

void MapWindow::RequestStarReward() {
    ShowWaiting();
    HttpNetWork::GetInstance()->GetStarReward(GameShare::CurMode - 1, getBoxIndex,
                                              NetCallback::Bind(this, &MapWindow::OnGetStarReward));
}

void MapWindow::OnGetStarReward(const NetResponse& data) {
    CloseWaiting();
    // The retry dialog may outlive the map, so it holds a handle, and a retry after the map is
    // gone does nothing.
    const auto retry = [self = engine::Handle<MapWindow>(this)] {
        if (self) self.Get()->OnClickRetry();
    };
    // A network error and an unreadable reply both end as an empty value and share the retry
    // below.
    const std::optional<StarRewardCondom> reply =
        data.NetWorkError ? std::nullopt : StarRewardCondom::Read(data.Data, JsonMapper::Mode::Plain);
    if (!reply) {
        Tips::OfferRetry(data.Error, retry);
        return;
    }
    // Only a granted claim counts: a refusal leaves the box as it was, claimable.
    if (reply->code != "200") {
        Tips::Notice(data.Error.empty() ? Tips::Term(NetReplyReader::kConnectionError) : data.Error,
                     Tips::Term("Continue"));
        return;
    }
    // A grant may carry no reward: "no data" passes on with an empty reward, and the box still
    // counts as claimed. Any other reading failure offers the retry.
    if (!reply->data && reply->error != "no data") {
        engine::Log::Error("MapWindow: a granted star box reply does not read: " + reply->error);
        Tips::OfferRetry(data.Error, retry);
        return;
    }
    GrantStarReward(reply->data ? reply->data->reward : OpenBoxReward{});
}

void MapWindow::GrantStarReward(const OpenBoxReward& reward) {
    std::optional<StarInfoData>& info = DataCache::Instance().starData;
    // Ids count from 1, so id 1 is entry 0. An id beyond the list changes nothing.
    const size_t entry = static_cast<size_t>(getBoxIndex - 1);
    // Marked before the redraw, so that InitStarProgress shows the box opened without asking the
    // server again.
    if (info && entry < info->levels.size()) info->levels[entry].claimed = true;
    InitStarProgress();
    const GameData& game = GameData::GetInstance();
    auto row = game.StarDataDic.find(getBoxIndex);
    OpenBoxGrant::ApplyAndReveal(GetLevelByQuality(row == game.StarDataDic.end() ? 0 : row->second.quality), reward);
}

// ---- Leaving.

void MapWindow::OnBack() {
    if (Interactable()) OnClickBack();
}

void MapWindow::OnClickBack() {
    // Ends the interstitial path only if it is the one begun for a single game; other paths are
    // left as they are.
    if (InterstitialController::CurrentBeginPath == InterstitialController::SingleGame) InterstitialController::End();
    LeaveFor(HomePageEnum::Match);
}

// The map stays cached for the next visit.
void MapWindow::LeaveFor(HomePageEnum page) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->Close(UIWindowName::Map, true, false);
    // The page is chosen in the callback, which is handed the Home window. It is captured by value
    // because the callback may run after this method returns.
    ui->Show(UIWindowName::Home, true, [page](BaseWindow* window) {
        Lobby::SetPage(window, page);
    });
}

void MapWindow::OnShowShop(const funmsg::Payload& data) {
    const HomePageEnum* page = PayloadAs<HomePageEnum>(data);
    // One request per showing is followed, and only while the map is visible and not leaving. A
    // cached map would otherwise answer the message by showing Home.
    if (!page || *page != HomePageEnum::Shop || gotoShop || IsHidden() || CurState() == UIWindowState::Exit ||
        CurState() == UIWindowState::None)
        return;
    gotoShop = true;
    Lobby::shopSection = CoinShopWindow::gotoPage == ShopPageEnum::Cash ? ShopPageEnum::Cash : ShopPageEnum::Coin;
    LeaveFor(HomePageEnum::Shop);
}

}  // namespace game
