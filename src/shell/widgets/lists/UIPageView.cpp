/*
 * Snaps a horizontal scroll view to whole pages. GeneratePages sizes the content, places the
 * active children and gives page i of n the normalised position i / (n - 1). SetCurrentPage picks
 * the target among those positions and Update glides towards it unless a drag is on; releasing a
 * drag estimates where the throw would stop and picks the nearest page. Before the first layout
 * SetCurrentPage just stores the index, which the layout then shows. The positions depend on the
 * number of pages, so a new count takes effect when they are rebuilt.
 */
#include "src/shell/widgets/lists/UIPageView.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/screen/RectLocalPosition.h"

namespace game {

namespace {

constexpr float kMaxThrowSpeed = 1000;  // content units per second
constexpr float kThrowFriction = 0.7f;

}  // namespace

UIPageView::UIPageView() {
    SetHorizontal(true);
    SetVertical(false);
}

void UIPageView::Awake() {
    ScrollRect::Awake();
    GeneratePages();
}

void UIPageView::SetPageTemplate(std::shared_ptr<engine::Template> templ) {
    pageTemplate_ = std::move(templ);
    pageWidth_ = -1;
}

float UIPageView::ViewWidth() const {
    const engine::RectTransform* own = myTransform();
    return own ? own->Size().x : 0.0f;
}

float UIPageView::PageWidth() {
    if (!pageTemplate_) return 0;
    // A negative width means not measured yet; a measured 0 counts and is kept until the template
    // changes. The sample's holder hangs under the view's own object, not under the content where
    // pages are counted.
    if (pageWidth_ >= 0) return pageWidth_;
    // Measured on a sample made under an inactive holder the view's size: no component of it wakes, and a
    // page that stretches measures as it would in the view.
    engine::RectTransform* holder = engine::RectTransform::CreateUiObject("pageMeasure", GetGameObject());
    holder->GetGameObject()->SetActive(false);
    holder->Stretch();
    engine::GameObject* sample = pageTemplate_->Instantiate(holder->GetGameObject());
    const engine::RectTransform* rect = engine::RectTransform::Of(sample);
    pageWidth_ = rect ? rect->Size().x : 0.0f;
    engine::World::Instance().DestroyImmediate(holder->GetGameObject());
    return pageWidth_;
}

void UIPageView::Refresh() { GeneratePages(); }

void UIPageView::GeneratePages() {
    engine::RectTransform* content = root();
    if (!content) return;
    if (!pageTemplate_) {
        engine::Log::Error("UIPageView \"" + Name() +
                           "\": no page template, so no page width; give the view a "
                           "pageTemplate before it lays out its pages");
        return;
    }
    const float pageWidth = PageWidth();
    const engine::GameObject* holder = content->GetGameObject();
    int active = 0;
    for (size_t i = 0; i < holder->ChildCount(); ++i) active += holder->Child(i)->ActiveSelf() ? 1 : 0;
    if (active > realInstancePageNum_) realInstancePageNum_ = active;

    ResizeContent();
    pages_.clear();
    int placed = 0;
    for (size_t i = 0; i < holder->ChildCount(); ++i) {
        engine::GameObject* child = holder->Child(i);
        engine::RectTransform* page = engine::RectTransform::Ensure(*child);
        // Hidden children stay in pages_ but use no slot: with the middle one of three hidden, the
        // others take slots 0 and 1.
        if (child->ActiveSelf()) PlacePage(*page, pageWidth, placed++);
        pages_.emplace_back(page);
    }
    RebuildPagePositions();
    inited_ = true;
}

void UIPageView::RebuildPagePositions() {
    const int n = realInstancePageNum_;
    pagesPos_.clear();
    for (int i = 0; i < n; ++i)
        pagesPos_.push_back(n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0);
    if (pagesPos_.empty()) return;
    currentPageIndex_ = engine::Mathf::Clamp(currentPageIndex_, 0, n - 1);
    targethorizontal_ = pagesPos_[currentPageIndex_];
    // The view jumps to the page without a glide, and the page is reported on each rebuild even
    // when it stays the same.
    SetHorizontalNormalizedPosition(targethorizontal_);
    onCurrentChange_.Invoke(currentPageIndex_);
}

void UIPageView::ResizeContent() {
    engine::RectTransform* content = root();
    if (!content) return;
    const int gaps = realInstancePageNum_ > 1 ? realInstancePageNum_ - 1 : 0;
    // With a view of 1000, pages of 800 and spacing of 20, four pages give 1000 + 820 * 3 = 3460.
    // The scrollable part is 2460, so a third of it is exactly one page plus its spacing.
    content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                       ViewWidth() + (PageWidth() + spacing_) * gaps);
}

void UIPageView::PlacePage(engine::RectTransform& page, float pageWidth, int slot) {
    const engine::Vector2 min = page.AnchorMin(), max = page.AnchorMax();
    // A page anchored at one point horizontally is tied to the left edge, so widening the content
    // does not shift it. A stretching page keeps its anchors.
    if (min.x == max.x) page.SetAnchors({0, min.y}, {0, max.y});
    RectLocalPosition::Set(page, {ViewWidth() * 0.5f + (pageWidth + spacing_) * slot, 0});
}

void UIPageView::SetCurrentPage(int index) {
    index = engine::Mathf::Clamp(index, 0, realInstancePageNum_ > 0 ? realInstancePageNum_ - 1 : 0);
    if (!inited_) {
        currentPageIndex_ = index;
        prePageIndex_ = index;
        return;
    }
    if (pagesPos_.empty() || index >= static_cast<int>(pagesPos_.size())) return;
    targethorizontal_ = pagesPos_[index];
    prePageIndex_ = currentPageIndex_;
    currentPageIndex_ = index;
    // The target was set above, so choosing the current page again still glides back to it but
    // reports nothing.
    if (index == prePageIndex_) return;
    onCurrentChange_.Invoke(index);
    // The message carries only the index; listeners in other views ask IsAnnouncingSwitch of their own.
    announcingSwitch_ = true;
    // The destructor clears the flag on every way out of the function, including an exception from
    // a listener.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{announcingSwitch_};
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_EquipSwitch, index);
}

void UIPageView::Update() {
    if (isDrag_ || pagesPos_.empty()) return;
    // With smooth_ at 5 and a frame of 0.02 s, a tenth of the remaining way is covered. The cap at
    // 1 keeps a long frame from overshooting.
    const float t = engine::Mathf::Min(engine::Time::DeltaTime() * smooth_, 1.0f);
    const float now = HorizontalNormalizedPosition();
    if (now != targethorizontal_)
        SetHorizontalNormalizedPosition(engine::Mathf::Lerp(now, targethorizontal_, t));
}

void UIPageView::OnBeginDrag(const engine::PointerEventData& e) {
    ScrollRect::OnBeginDrag(e);
    isDrag_ = true;
}

void UIPageView::OnEndDrag(const engine::PointerEventData& e) {
    ScrollRect::OnEndDrag(e);
    if (fingerId_ != 0) return;
    isDrag_ = false;
    speed_ = Velocity().x;
    if (speed_ == 0) return;  // the glide brings the current page back
    speed_ = engine::Mathf::Clamp(speed_, -kMaxThrowSpeed, kMaxThrowSpeed);
    // A speed of 500 glides at 5; slower throws use 4 and the fastest 6.
    smooth_ = engine::Mathf::Clamp(std::fabs(speed_ / 100), 4.0f, 6.0f);
    // Where a throw decelerating at a constant rate would stop; a throw to the right moves towards page 0.
    float distance = speed_ * speed_ / (2 * std::fabs(kThrowFriction * speed_));
    // A speed of -700 gives 490000 / 980 = 500 units. In a content 2500 wide that adds 0.2, so a
    // view at 0.4 would rest at 0.6, and of four pages page 2 at 0.667 is nearest. Speed 0 has
    // returned above, which keeps the division valid.
    if (speed_ > 0) distance = -distance;
    const float contentWidth = ContentSize().x;
    float rest = HorizontalNormalizedPosition();
    if (contentWidth > 0) rest += distance / contentWidth;
    rest = engine::Mathf::Clamp01(rest);
    if (pagesPos_.empty()) return;
    int nearest = 0;
    for (int i = 1; i < static_cast<int>(pagesPos_.size()); ++i) {
        if (std::fabs(pagesPos_[i] - rest) < std::fabs(pagesPos_[nearest] - rest)) nearest = i;
    }
    SetCurrentPage(nearest);
}

engine::RectTransform* UIPageView::MakePage() {
    engine::RectTransform* content = root();
    if (!content || !pageTemplate_) {
        engine::Log::Error("UIPageView \"" + Name() +
                           "\": a page needs a content and a page template; none made");
        return nullptr;
    }
    // The page becomes a child of the content here; recording it in pages_ and in the count is
    // left to the callers.
    return engine::RectTransform::Ensure(*pageTemplate_->Instantiate(content->GetGameObject()));
}

void UIPageView::AddPage(engine::RectTransform* trans) {
    engine::RectTransform* content = root();
    if (!trans || !content) {
        engine::Log::Error("UIPageView \"" + Name() +
                           "\": AddPage needs a page and a content; nothing added");
        return;
    }
    trans->GetGameObject()->SetParent(content->GetGameObject(), false);
    // Active pages are counted before the new one joins pages_, so it lands after them: three
    // pages with one hidden give slot 2.
    int slot = 0;
    for (const engine::Handle<engine::RectTransform>& page : pages_)
        slot += page.Get() && page.Get()->GetGameObject()->ActiveSelf() ? 1 : 0;
    pages_.emplace_back(trans);
    ++realInstancePageNum_;
    if (static_cast<int>(pages_.size()) > realInstancePageNum_)
        realInstancePageNum_ = static_cast<int>(pages_.size());
    ResizeContent();
    PlacePage(*trans, trans->Size().x, slot);
    trans->GetGameObject()->SetActive(true);
    // One more page moves the fractions: page 1 goes from 0.5 among three pages to 0.333 among
    // four.
    RebuildPagePositions();
}

engine::RectTransform* UIPageView::AddPage() {
    engine::RectTransform* page = MakePage();
    if (!page) return nullptr;
    pages_.emplace_back(page);
    ++realInstancePageNum_;
    RebuildPagePositions();
    return page;
}

engine::RectTransform* UIPageView::InsertPage(int index) {
    engine::RectTransform* page = MakePage();
    if (page) InsertIntoPages(index, page);
    return page;
}

void UIPageView::InsertPage(int index, engine::RectTransform* trans) {
    engine::RectTransform* content = root();
    if (!trans || !content) {
        engine::Log::Error("UIPageView \"" + Name() +
                           "\": InsertPage needs a page and a content; nothing added");
        return;
    }
    trans->GetGameObject()->SetParent(content->GetGameObject(), false);
    InsertIntoPages(index, trans);
}

void UIPageView::InsertIntoPages(int index, engine::RectTransform* page) {
    // An index out of range goes to the nearer end: 9 with three pages appends, -2 puts the page
    // first. The same number then serves as sibling index and as place in pages_, which keeps both
    // orders alike.
    index = engine::Mathf::Clamp(index, 0, static_cast<int>(pages_.size()));
    page->GetGameObject()->SetSiblingIndex(index);
    pages_.insert(pages_.begin() + index, engine::Handle<engine::RectTransform>(page));
    ++realInstancePageNum_;
}

}  // namespace game
