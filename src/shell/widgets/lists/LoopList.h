#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Signal.h"

namespace game {

// A recycling list: a fixed number of item objects however long the data is. While the list scrolls, the
// item that leaves one end moves to the other end and the owner refills it through OnItemUpdate with the
// data index it now shows.
//
// Positions are the content's anchored position along the axis, canvas units: a vertical list's content is
// anchored to the top and grows upwards as the list scrolls down; a horizontal one's is anchored to the left
// and goes negative as it scrolls right. It does nothing until InitScrollview. Main thread only.
class LoopList : public engine::Component {
public:
    enum class Axis { Vertical, Horizontal };
    // UpdateItemData(item, index).
    using ItemSignal = engine::Signal<engine::GameObject&, int>;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    engine::ScrollRect* scrollRect() const { return scrollRect_.Get(); }
    void SetScrollRect(engine::ScrollRect* scroll);
    engine::RectTransform* gridRect() const { return gridRect_.Get(); }
    void SetGridRect(engine::RectTransform* content);
    void SetItemTemplate(std::shared_ptr<engine::Template> templ) { itemTemplate_ = std::move(templ); }
    Axis axis() const { return axis_; }
    void SetAxis(Axis axis) { axis_ = axis; }
    float itemSize() const { return _itemSize; }
    void SetItemSize(float size) { _itemSize = size; }
    float space() const { return _space; }
    void SetSpace(float space) { _space = space; }
    int instantiatCount() const { return _instantiatCount; }
    void SetInstantiatCount(int count) { _instantiatCount = count < 0 ? 0 : count; }

    int ItemCount() const { return _itemCount; }
    int upIndex() const { return _upIndex; }
    int bottomIndex() const { return _bottomIndex; }
    int cursor() const { return _cursor; }
    bool inited() const { return _inited; }
    size_t ItemObjectCount() const { return itemObjects_.size(); }

    ItemSignal& OnItemUpdate() { return onItemUpdate_; }
    // Declared for owners; the list never raises it.
    ItemSignal& OnItemShow() { return onItemShow_; }

    // First call: makes the item objects for `length` entries; later calls only resize the content.
    void InitScrollview(int length);
    // ItemCount becomes `length`; the content's extent along the axis fits that many items and gaps.
    void SetContentDataSize(int length);
    // Refills every item object with its current data index.
    void UpdateItems();
    // The item object at `index` of the display order (first at the top or left), or null.
    engine::GameObject* Get(int index) const;
    // Scrolls a vertical list so the entry sits about six rows below the top, over 0.3 s.
    void CenterToIndex(int index);
    // Scrolls by `move` items along the axis over 0.8 s, then calls `done`.
    void Move(int move, std::function<void()> done = nullptr);
    // Whether a vertical list's item lies wholly above or below the viewport.
    bool IsItemOutOfUpper(const engine::RectTransform& item) const;
    bool IsItemOutOfBottom(const engine::RectTransform& item) const;

private:
    void OnScrollValueChanged();
    int CursorAt(float position) const;
    float ContentPosition() const;
    void RecycleForward();
    void RecycleBackward();
    void PlaceItem(engine::RectTransform& item, float along);
    float ItemPosition(const engine::Handle<engine::RectTransform>& item) const;

    engine::Handle<engine::ScrollRect> scrollRect_;
    engine::Handle<engine::RectTransform> gridRect_;
    std::shared_ptr<engine::Template> itemTemplate_;
    int _itemCount = 10;
    int _instantiatCount = 10;
    std::vector<engine::Handle<engine::RectTransform>> itemObjects_;
    float _itemSize = 100;
    float _space = 0;
    int _upIndex = 0;
    int _bottomIndex = 0;
    int _cursor = 0;
    float _contentPosition = 0;
    Axis axis_ = Axis::Vertical;
    bool _inited = false;
    int valueListener_ = 0;
    ItemSignal onItemUpdate_;
    ItemSignal onItemShow_;
};

}  // namespace game
