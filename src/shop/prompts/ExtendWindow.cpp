/*
 * Pages through cross-promotion cards and reports which of them were seen or opened. Each entering
 * runs Init, which fits the downloaded list to the template's card slots and sets count, and then
 * refreshes the page view. From there the view's page reports and the arrow buttons both move
 * index, Update derives the arrows from it, and the go button opens the entry it points at. The
 * list is read afresh from the cache at each use, so an index is checked against its present size
 * as well as against count.
 */
#include "src/shop/prompts/ExtendWindow.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "engine/net/Url.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "src/data/cache/DataCache.h"
#include "src/net/BackgroundDownload.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/bridge/LinkCheck.h"
#include "src/platform/bridge/LinkOpener.h"
#include "src/shell/util/StringExtension.h"
#include "src/shell/widgets/lists/UIPageView.h"

namespace game {

namespace {

// The object the start-up object gives the sync service.
constexpr const char* kSyncServiceObject = "BackgroundDownload";

const std::vector<PlayAdsInfo>& Entries() { return DataCache::Instance().playAdsInfoData.adList; }

// Looks the service up by object name on each call; null when the object or its component is
// absent, in which case Init still lays out the cards but leaves their pictures alone.
BackgroundDownload* SyncService() {
    engine::GameObject* object = engine::GameObject::Find(kSyncServiceObject);
    return object ? object->GetComponent<BackgroundDownload>() : nullptr;
}

// One impression GET; the routine that owns it aborts it when its frame goes before the reply came.
struct ImpressionCall {
    // Stays 0 until the client has returned an id, and the guard below aborts nothing while it is
    // 0.
    engine::HttpClient::Id id = 0;
    bool done = false;
    engine::HttpResult result;
};

// Ties the request to the coroutine frame: destroying the frame runs this destructor, which aborts
// a request still waiting and does nothing once the reply has set done. Copying is deleted so that
// one guard alone answers for the call.
class AbortUnlessDone {
public:
    explicit AbortUnlessDone(std::shared_ptr<ImpressionCall> call) : call_(std::move(call)) {}
    AbortUnlessDone(const AbortUnlessDone&) = delete;
    AbortUnlessDone& operator=(const AbortUnlessDone&) = delete;
    ~AbortUnlessDone() {
        if (!call_->done && call_->id != 0) engine::HttpClient::Instance().Abort(call_->id);
    }

private:
    // Shared with the reply callback, so the record outlives whichever of the two goes first.
    std::shared_ptr<ImpressionCall> call_;
};

}  // namespace

// The game:: prefix is needed: inside the class the plain name finds this one-argument member and
// hides the namespace function that takes the list of schemes.
bool ExtendWindow::IsOpenableLink(std::string_view url) {
    return game::IsOpenableLink(url, {"https", "market", "itms-apps"});
}

void ExtendWindow::Awake() {
    ActionDialog::Awake();
    engine::GameObject& root = *GetGameObject();
    page = Part<UIPageView>(root, "Bg/page");
    if (UIPageView* view = page.Get(); view && view->root()) {
        engine::GameObject* content = view->root()->GetGameObject();
        // Stops at the shorter of slots and children. With 3 children, slots 3 and 4 keep empty
        // handles, which Init takes as the end of the usable cards.
        for (size_t j = 0; j < gos.size() && j < content->ChildCount(); ++j) {
            gos[j] = content->Child(j);
            images[j] = content->Child(j)->GetComponent<engine::Image>();
        }
        if (content->ChildCount() < gos.size()) {
            engine::Log::Error("UI: " + root.Name() + " has " + std::to_string(content->ChildCount()) +
                               " cards, not " + std::to_string(kCards) + "; check its template");
        }
    }
    leftBtn = root.FindChild("Bg/leftBtn");
    rightBtn = root.FindChild("Bg/rightBtn");
    const std::pair<const char*, void (ExtendWindow::*)()> buttons[] = {
        {"Bg/closeBtn", &ExtendWindow::OnClick},
        {"Bg/leftBtn", &ExtendWindow::OnClickLeft},
        {"Bg/rightBtn", &ExtendWindow::OnClickRight},
        {"Bg/gotoBtn", &ExtendWindow::OnClickGoto}};
    for (const auto& [path, handler] : buttons) {
        if (auto* button = Part<engine::Button>(root, path)) {
            // The member pointer is copied into the listener, which runs long after the loop and
            // its local table are gone.
            button->OnClick().AddListener([this, handler = handler] { (this->*handler)(); });
        }
    }
}

void ExtendWindow::RegisterWindowEvent() {
    if (UIPageView* view = page.Get()) {
        // The id is kept because RemoveWindowEvent needs it to take off exactly this listener.
        pageListener_ = view->OnCurrentChange().AddListener([this](int i) { OnCurrentChange(i); });
    }
}

void ExtendWindow::RemoveWindowEvent() {
    if (UIPageView* view = page.Get()) view->OnCurrentChange().RemoveListener(pageListener_);
    pageListener_ = 0;
}

// Counts the filled slots from the front up to the first empty one, then caps the list to that
// number. With 5 cards, 7 entries give count 5 and 2 are left out; 3 entries give count 3 and the
// cards at 3 and 4 are switched off.
void ExtendWindow::Init() {
    const std::vector<PlayAdsInfo>& list = Entries();
    int cards = 0;
    while (cards < kCards && gos[static_cast<size_t>(cards)]) ++cards;
    if (static_cast<int>(list.size()) > cards) {
        engine::Log::Info("Cross-promotion: " + std::to_string(list.size()) + " entries; the first " +
                          std::to_string(cards) + " are shown");
    }
    count = std::min(static_cast<int>(list.size()), cards);
    const BackgroundDownload* service = SyncService();
    for (int j = 0; j < kCards; ++j) {
        engine::GameObject* card = gos[static_cast<size_t>(j)].Get();
        if (!card) continue;
        card->SetActive(j < count);
        // Without a downloaded texture the card stays active and keeps the picture it already has.
        if (j >= count || !service || !service->PlayAdsTexture(static_cast<size_t>(j))) continue;
        // The picture is known to the drawing side by its address, under which the sync service keeps it.
        if (engine::Image* image = images[static_cast<size_t>(j)].Get()) {
            image->SetSprite(list[static_cast<size_t>(j)].image);
            image->SetColor(engine::Color::White());
        }
    }
    // The arrows start from the count alone; Update then hides the one that has no page on its
    // side.
    SetArrow(leftBtn, count > 1);
    SetArrow(rightBtn, count > 1);
    // Lets Update touch the arrows; before the first Init, count and index say nothing about the
    // cards.
    started = true;
}

// With count 3, index 0 shows only the right arrow, 1 shows both and 2 only the left. With count 0
// or 1 and index 0, neither shows.
void ExtendWindow::Update() {
    if (!started) return;
    SetArrow(leftBtn, index > 0);
    SetArrow(rightBtn, index + 1 < count);
}

// Update calls this continually, so the object is switched only when its state differs from the
// wanted one.
void ExtendWindow::SetArrow(engine::Handle<engine::GameObject>& arrow, bool shown) {
    if (engine::GameObject* object = arrow.Get(); object && object->ActiveSelf() != shown)
        object->SetActive(shown);
}

void ExtendWindow::OnCurrentChange(int i) {
    engine::Log::Info("OnCurrentChange-------" + std::to_string(i));
    const std::vector<PlayAdsInfo>& list = Entries();
    // Count dates from the last Init while the list is live and may have shrunk since. With count
    // 5 and a list now of 3, page 4 is refused and last becomes min(5, 3) - 1 = 2. An empty list
    // gives -1, and the view is then left where it is.
    if (i < 0 || i >= count || static_cast<size_t>(i) >= list.size()) {
        // The page view keeps pages of earlier, longer lists, and a swipe may settle on one of them.
        const int last = std::min(count, static_cast<int>(list.size())) - 1;
        engine::Log::Info("Cross-promotion: no card at page " + std::to_string(i) +
                          (last >= 0 ? "; back to the last card" : "; no cards"));
        if (UIPageView* view = page.Get(); view && last >= 0) view->SetCurrentPage(last);
        return;
    }
    // Set only past the range check, so a refused page changes neither the current card nor the
    // log.
    index = i;
    const PlayAdsInfo& entry = list[static_cast<size_t>(i)];
    HttpNetWork::GetInstance()->CommonLog(kLogKey, entry.type + "_Show");
    if (!StringExtension::IsNullOrEmpty(entry.impressionLink))
        StartRoutine(GetImpressionLink(entry.impressionLink));
}

// Takes the address by value: the copy lives in the coroutine frame across the wait, while a
// reference into the cached list could dangle if the list were replaced.
engine::Routine ExtendWindow::GetImpressionLink(std::string url) {
    auto call = std::make_shared<ImpressionCall>();
    const AbortUnlessDone guard(call);
    // The callback captures the shared record and not the window, so a late reply has somewhere
    // valid to write.
    call->id = engine::HttpClient::Instance().Get(url, kImpressionTimeoutSeconds,
                                                  [call](const engine::HttpResult& result) {
                                                      call->result = result;
                                                      call->done = true;
                                                  });
    auto ended = [call] { return call->done; };
    co_await engine::WaitUntil(ended);
    // Checked ahead of the result, so a lost connection is logged without a status number.
    if (!engine::Reachability::IsReachable()) {
        engine::Log::Warning("GetImpressionLink: NetError!!!!!!!!!!");
        co_return;
    }
    // Only status 200 counts as success; a 204, for example, is logged as a warning. Neither
    // outcome is retried or shown to the player.
    if (!call->result.transportError && call->result.status == 200) {
        engine::Log::Info("GetImpressionLink: " + call->result.body);
    } else {
        engine::Log::Warning("GetImpressionLink: NetError!!!!!!!!!!: " + std::to_string(call->result.status));
    }
}

void ExtendWindow::OnClickLeft() {
    if (count <= 0) return;
    // Moves index at once without waiting for the view's report, so a quick second tap steps on
    // from the new page. At index 0 the result is max(0, -1) = 0.
    index = std::max(0, index - 1);
    if (UIPageView* view = page.Get()) view->SetCurrentPage(index);
}

void ExtendWindow::OnClickRight() {
    if (count <= 0) return;
    // At the last card the index holds: with count 3 and index 2, min(2, 3) is 2. The early return
    // above matters because count 0 would give -1 here.
    index = std::min(count - 1, index + 1);
    if (UIPageView* view = page.Get()) view->SetCurrentPage(index);
}

void ExtendWindow::OnClickGoto() {
    const std::vector<PlayAdsInfo>& list = Entries();
    if (index < 0 || index >= count || static_cast<size_t>(index) >= list.size()) {
        engine::Log::Warning("Cross-promotion: no card " + std::to_string(index) + " to open");
        return;
    }
    const PlayAdsInfo& entry = list[static_cast<size_t>(index)];
    // A refused link returns before the click report, so "_Click" entries stand only for links
    // handed to the opener.
    if (!IsOpenableLink(entry.deepLink)) {
        engine::Log::Warning("Cross-promotion: the link of \"" + entry.type +
                             "\" is neither https nor a store link; it is not opened");
        return;
    }
    LinkOpener::Instance().Open(entry.deepLink);
    HttpNetWork::GetInstance()->CommonLog(kLogKey, entry.type + "_Click");
}

void ExtendWindow::OnEnter() {
    ActionDialog::OnEnter();
    Init();
    // Refresh comes after Init so that the view sees the cards already switched on or off for the
    // present list.
    if (UIPageView* view = page.Get()) view->Refresh();
}

}  // namespace game
