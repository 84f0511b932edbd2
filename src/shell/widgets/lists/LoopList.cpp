/*
 * Shows a long list with a small set of item objects that are moved and refilled as the content
 * scrolls. InitScrollview sizes the content, makes the objects and fills them; after that a scroll
 * event turns the content's position into a first visible entry, and the objects step one at a
 * time until they cover it. itemObjects_ stays in display order, so element i shows data index
 * _upIndex + i, and the two recycle steps must move the vector and both end indices together.
 * Scroll events are ignored until InitScrollview has finished.
 */
#include "src/shell/widgets/lists/LoopList.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTweens.h"

namespace game {

namespace {

constexpr float kCenterSeconds = 0.3f;
constexpr float kMoveSeconds = 0.8f;
constexpr int kCenterRowsAbove = 6;

}  // namespace

void LoopList::Awake() {
    if (!scrollRect_)
        scrollRect_ = engine::Handle<engine::ScrollRect>(GetGameObject()->GetComponent<engine::ScrollRect>());
    if (!gridRect_ && scrollRect_) gridRect_ = engine::Handle<engine::RectTransform>(scrollRect_->Content());
}

void LoopList::Start() {
    engine::ScrollRect* scroll = scrollRect_.Get();
    if (!scroll) {
        engine::Log::Error("LoopList \"" + Name() +
                           "\": no scroll view; the list will not recycle its items");
        return;
    }
    valueListener_ =
        scroll->OnValueChanged().AddListener([this](engine::Vector2) { OnScrollValueChanged(); });
}

void LoopList::OnDestroy() {
    if (engine::ScrollRect* scroll = scrollRect_.Get(); scroll && valueListener_ != 0) {
        scroll->OnValueChanged().RemoveListener(valueListener_);
    }
    valueListener_ = 0;
}

void LoopList::SetScrollRect(engine::ScrollRect* scroll) {
    // Start is the one place that subscribes, so the view has to be set before it runs. A content
    // given earlier through SetGridRect is kept.
    scrollRect_ = engine::Handle<engine::ScrollRect>(scroll);
    if (!gridRect_ && scroll) gridRect_ = engine::Handle<engine::RectTransform>(scroll->Content());
}

void LoopList::SetGridRect(engine::RectTransform* content) {
    gridRect_ = engine::Handle<engine::RectTransform>(content);
}

void LoopList::InitScrollview(int length) {
    if (length < 0) {
        engine::Log::Warning("LoopList \"" + Name() + "\": " + std::to_string(length) +
                             " entries asked; an empty list is made instead");
        length = 0;
    }
    if (_inited) {
        SetContentDataSize(length);
        return;
    }
    engine::RectTransform* content = gridRect_.Get();
    if (!content || !itemTemplate_) {
        engine::Log::Error("LoopList \"" + Name() + "\": needs a content and an item template; nothing made");
        return;
    }
    // No more objects than entries: 4 entries with a count of 10 make 4 objects, so none is filled
    // past the data.
    if (length < _instantiatCount) _instantiatCount = length;
    const bool vertical = axis_ == Axis::Vertical;
    engine::Vector2 aMin = content->AnchorMin(), aMax = content->AnchorMax();
    // Both anchors meet at the start edge along the axis, which makes the anchored position a
    // plain distance from that edge. The cross-axis anchors keep their values.
    if (vertical) {
        aMin.y = aMax.y = 1;
    } else {
        aMin.x = aMax.x = 0;
    }
    content->SetAnchors(aMin, aMax);
    SetContentDataSize(length);
    engine::Log::Info("init " + std::to_string(length));

    for (int k = 0; k < _instantiatCount; ++k) {
        engine::GameObject* object = itemTemplate_->Instantiate(content->GetGameObject());
        engine::RectTransform* item = engine::RectTransform::Ensure(*object);
        engine::Vector2 iMin = item->AnchorMin(), iMax = item->AnchorMax();
        if (vertical) {
            item->SetPivot({0.5f, 1});
            iMin.y = iMax.y = 1;
        } else {
            item->SetPivot({0, 0.5f});
            iMin.x = iMax.x = 0;
        }
        item->SetAnchors(iMin, iMax);
        // Items of 100 with a gap of 10 put k = 3 at 330, negated to -330 in a vertical list
        // because y grows upwards.
        const float along = static_cast<float>(k) * (_itemSize + _space);
        PlaceItem(*item, vertical ? -along : along);
        object->SetName("item" + std::to_string(k));
        itemObjects_.emplace_back(item);
        // Raised while the list is still being built, so an owner has to subscribe before
        // InitScrollview to receive the first fill.
        onItemUpdate_.Invoke(*object, k);
    }
    _upIndex = 0;
    _bottomIndex = static_cast<int>(itemObjects_.size()) - 1;
    _contentPosition = ContentPosition();
    _cursor = CursorAt(_contentPosition);
    _inited = true;
}

void LoopList::SetContentDataSize(int length) {
    _itemCount = length;
    engine::RectTransform* content = gridRect_.Get();
    if (!content) return;
    // Gaps lie between items, hence one fewer than the items: 10 items of 100 with gaps of 10 need
    // 1090. An empty list with a positive gap comes out negative and is raised to 0.
    float extent = _itemSize * static_cast<float>(length) + _space * static_cast<float>(length - 1);
    if (extent < 0) extent = 0;
    content->SetSizeWithCurrentAnchors(axis_ == Axis::Vertical ? engine::RectTransform::Axis::Vertical
                                                               : engine::RectTransform::Axis::Horizontal,
                                       extent);
}

void LoopList::UpdateItems() {
    // A destroyed object is skipped but keeps its place, so the others still get their own index:
    // with _upIndex at 7, element 2 is filled with entry 9.
    for (size_t i = 0; i < itemObjects_.size(); ++i) {
        if (engine::RectTransform* item = itemObjects_[i].Get()) {
            onItemUpdate_.Invoke(*item->GetGameObject(), _upIndex + static_cast<int>(i));
        }
    }
}

engine::GameObject* LoopList::Get(int index) const {
    if (index < 0 || index >= static_cast<int>(itemObjects_.size())) return nullptr;
    engine::RectTransform* item = itemObjects_[index].Get();
    return item ? item->GetGameObject() : nullptr;
}

void LoopList::CenterToIndex(int index) {
    engine::RectTransform* content = gridRect_.Get();
    if (!content) return;
    // With items of 100, entry 10 scrolls to (10 - 6) * 100 = 400; entries 0 to 6 give 0, the top.
    const float y = _itemSize * static_cast<float>(index > kCenterRowsAbove ? index - kCenterRowsAbove : 0);
    engine::Tweens::To<float>(
        *this, [content] { return content->AnchoredPosition().y; },
        [content](const float& v) {
            content->SetAnchoredPosition({content->AnchoredPosition().x, v});
        },
        y, kCenterSeconds);
}

void LoopList::Move(int move, std::function<void()> done) {
    engine::RectTransform* content = gridRect_.Get();
    if (!content) return;
    engine::Vector2 end = content->AnchoredPosition();
    const float by = _itemSize * static_cast<float>(move);
    if (axis_ == Axis::Vertical) {
        end.y += by;
    } else {
        end.x += by;
    }
    engine::TweenHandle tween = engine::UiTweens::AnchorPos(*content, end, kMoveSeconds).SetTarget(this);
    if (done) tween.OnComplete(std::move(done));
}

bool LoopList::IsItemOutOfUpper(const engine::RectTransform& item) const {
    // With the content at 250 and items of 100 without gaps, item 1 gives 250 - 100 - 100 = 50 and
    // is above the view; item 2 gives -50 and still shows.
    return _contentPosition + (item.GetRect().YMin() + item.AnchoredPosition().y) >= 0;
}

bool LoopList::IsItemOutOfBottom(const engine::RectTransform& item) const {
    const engine::ScrollRect* scroll = scrollRect_.Get();
    const float viewHeight = scroll ? scroll->ViewportSize().y : 0.0f;
    return _contentPosition + (item.GetRect().YMax() + item.AnchoredPosition().y) <= -viewHeight;
}

float LoopList::ContentPosition() const {
    const engine::RectTransform* content = gridRect_.Get();
    if (!content) return 0;
    const engine::Vector2 p = content->AnchoredPosition();
    return axis_ == Axis::Vertical ? p.y : p.x;
}

int LoopList::CursorAt(float position) const {
    const engine::RectTransform* content = gridRect_.Get();
    if (!content) return 0;
    const engine::Vector2 size = content->Size();
    if (axis_ == Axis::Vertical) {
        if (position < 0) return 0;
        if (position > size.y) return _itemCount - 1;
    } else {
        if (position > 0) return 0;
        if (position < -size.x) return _itemCount - 1;
    }
    const float q = std::fabs(position);
    const float stride = _itemSize + _space;
    if (q <= _itemSize || stride <= 0) return 0;
    // A gap counts towards the entry after it: with items of 100 and gaps of 10, position 250
    // gives floor(150 / 110) + 1 = 2, and entry 2 starts at 220.
    return static_cast<int>(std::floor((q - _itemSize) / stride)) + 1;
}

void LoopList::OnScrollValueChanged() {
    if (!_inited || itemObjects_.empty()) return;
    const float position = ContentPosition();
    const int cursor = CursorAt(position);
    const bool forward = axis_ == Axis::Vertical ? position > _contentPosition : position < _contentPosition;
    const bool backward = position != _contentPosition && !forward;
    // The first object follows the cursor, but no further than where the objects cover the last entries, so
    // no object is ever filled past the data. Stepping towards that place (rather than by the cursor's
    // change) keeps the objects on the visible entries after the view was pulled past an end and sprang back.
    const int objects = static_cast<int>(itemObjects_.size());
    // With 100 entries and 10 objects the first object stops at entry 90, even with the cursor at
    // 95.
    const int lastUp = _itemCount > objects ? _itemCount - objects : 0;
    const int wantUp = cursor < 0 ? 0 : (cursor > lastUp ? lastUp : cursor);
    // One event can jump several entries while a pass moves one object, so going from _upIndex 3
    // to 8 takes five passes.
    if (forward) {
        while (_upIndex < wantUp) RecycleForward();
    } else if (backward) {
        while (_upIndex > wantUp) RecycleBackward();
    }
    // The position is the baseline for the next event's direction. Handlers run by the loops above
    // still read the previous cursor.
    _cursor = cursor;
    _contentPosition = position;
}

float LoopList::ItemPosition(const engine::Handle<engine::RectTransform>& item) const {
    if (!item) return 0;
    const engine::Vector2 p = item->AnchoredPosition();
    return axis_ == Axis::Vertical ? p.y : p.x;
}

void LoopList::PlaceItem(engine::RectTransform& item, float along) {
    item.SetAnchoredPosition(axis_ == Axis::Vertical ? engine::Vector2{0, along} : engine::Vector2{along, 0});
}

void LoopList::RecycleForward() {
    // Measured before the move, so a single object steps from itself.
    const float from = ItemPosition(itemObjects_.back());
    // With entries 0 to 9 shown at 100 each, the front object goes to the back, is placed at -900
    // - 100 = -1000 and gets entry 10.
    std::rotate(itemObjects_.begin(), itemObjects_.begin() + 1, itemObjects_.end());
    ++_upIndex;
    ++_bottomIndex;
    engine::RectTransform* item = itemObjects_.back().Get();
    // The indices have moved already, so a destroyed object still lets the loop in
    // OnScrollValueChanged reach its end.
    if (!item) return;
    const float step = _itemSize + _space;
    PlaceItem(*item, axis_ == Axis::Vertical ? from - step : from + step);
    onItemUpdate_.Invoke(*item->GetGameObject(), _bottomIndex);
}

void LoopList::RecycleBackward() {
    const float from = ItemPosition(itemObjects_.front());
    // Reverse iterators turn the vector the other way, so the last object becomes the first. From
    // entries 1 to 10 it lands at -100 + 100 = 0 and gets entry 0.
    std::rotate(itemObjects_.rbegin(), itemObjects_.rbegin() + 1, itemObjects_.rend());
    --_upIndex;
    --_bottomIndex;
    engine::RectTransform* item = itemObjects_.front().Get();
    if (!item) return;
    const float step = _itemSize + _space;
    PlaceItem(*item, axis_ == Axis::Vertical ? from + step : from - step);
    onItemUpdate_.Invoke(*item->GetGameObject(), _upIndex);
}

}  // namespace game
