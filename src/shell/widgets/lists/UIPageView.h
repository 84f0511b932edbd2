#pragma once

#include <memory>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Signal.h"

namespace game {

// A horizontal scroll view that shows one page at a time and, when the finger lets go, glides to the page
// nearest to where the throw would come to rest. The scroll content is `root`; its children are the pages.
//
// Positions are normalised horizontal scroll positions: page i of n sits at i / (n - 1), a single page at 0.
// The pages are generated when the widget is created and on every Refresh; the first generation reports the
// current page through OnCurrentChange only, a later change of page also sends "Msg_EquipSwitch" with the
// page index (int). The glide runs on game time. Main thread only.
class UIPageView : public engine::ScrollRect {
public:
    UIPageView();

    void Awake() override;
    void Update() override;
    void OnBeginDrag(const engine::PointerEventData& e) override;
    void OnEndDrag(const engine::PointerEventData& e) override;

    engine::RectTransform* myTransform() const { return engine::RectTransform::Of(GetGameObject()); }
    engine::RectTransform* root() const { return Content(); }
    const std::shared_ptr<engine::Template>& pageTemplate() const { return pageTemplate_; }
    void SetPageTemplate(std::shared_ptr<engine::Template> templ);
    int spacing() const { return spacing_; }
    void SetSpacing(int spacing) { spacing_ = spacing; }
    // A configured value is a minimum: generating raises it to the number of active pages, never lowers it.
    int realInstancePageNum() const { return realInstancePageNum_; }
    void SetRealInstancePageNum(int count) { realInstancePageNum_ = count < 0 ? 0 : count; }
    float smooth() const { return smooth_; }
    void SetSmooth(float smooth) { smooth_ = smooth; }

    const std::vector<engine::Handle<engine::RectTransform>>& pages() const { return pages_; }
    const std::vector<float>& pagesPos() const { return pagesPos_; }
    int currentPageIndex() const { return currentPageIndex_; }
    int prePageIndex() const { return prePageIndex_; }
    float targethorizontal() const { return targethorizontal_; }
    bool isDrag() const { return isDrag_; }
    int fingerId() const { return fingerId_; }
    float speed() const { return speed_; }
    bool inited() const { return inited_; }
    // True only while this view's "Msg_EquipSwitch" is being delivered, so a page tells its own view's
    // switch from another view's switch to the same index.
    bool IsAnnouncingSwitch() const { return announcingSwitch_; }
    // Width of a page made from the template, in canvas units; 0 without a template.
    float PageWidth();

    // CurChangeDelegate(index): the page changed.
    engine::Signal<int>& OnCurrentChange() { return onCurrentChange_; }

    // Rebuilds the pages from the content's children; windows call it after filling the content.
    void Refresh();
    // Clamped to the pages; before the first generation it only records the page to start on.
    void SetCurrentPage(int index);
    // Places `trans` under the content after the last counted page, active, and re-lays the positions and the
    // content width.
    void AddPage(engine::RectTransform* trans);
    // A page from the template, appended and counted; neither placed nor widening the content.
    engine::RectTransform* AddPage();
    // A page from the template, or `trans`, at child position `index`; positions are not recomputed.
    engine::RectTransform* InsertPage(int index);
    void InsertPage(int index, engine::RectTransform* trans);

private:
    void GeneratePages();
    // Also scrolls to the current page and reports it through OnCurrentChange.
    void RebuildPagePositions();
    void ResizeContent();
    // Puts `page` at `slot` from the content's left edge, anchored there (a point anchor elsewhere would
    // move it each time the content widens).
    void PlacePage(engine::RectTransform& page, float pageWidth, int slot);
    float ViewWidth() const;
    engine::RectTransform* MakePage();
    void InsertIntoPages(int index, engine::RectTransform* page);

    std::shared_ptr<engine::Template> pageTemplate_;
    float pageWidth_ = -1;  // measured once per template
    int spacing_ = 100;
    int realInstancePageNum_ = 0;
    std::vector<engine::Handle<engine::RectTransform>> pages_;
    std::vector<float> pagesPos_;
    int currentPageIndex_ = 0;
    int prePageIndex_ = 0;
    float targethorizontal_ = 0;
    bool isDrag_ = false;
    int fingerId_ = 0;
    float speed_ = 0;
    float smooth_ = 4;
    bool inited_ = false;
    bool announcingSwitch_ = false;
    engine::Signal<int> onCurrentChange_;
};

}  // namespace game
