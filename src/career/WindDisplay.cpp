/*
 * Shows the wind box and moves it from the middle of the screen to its corner. Bind looks up the
 * parts and keeps the geometry; Place then sets the texts and the start position, and Run plays
 * the motion and calls `over` at its end. Show does both in one go. The single sequence handle is
 * shared by all of them, and each of Place, Run and Hide kills it first so that two motions never
 * drive the box at once.
 */
#include "src/career/WindDisplay.h"

#include <utility>

#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/text/LocalizationTable.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "src/data/tables/ProjectConst.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/windows/BaseWindow.h"

namespace game {

void WindDisplay::Bind(engine::GameObject& window) { Bind(window, Geometry{kCornerPos, kArrowY}); }

void WindDisplay::Bind(engine::GameObject& window, Geometry geometry) {
    geometry_ = geometry;
    box_ = BaseWindow::Part<engine::RectTransform>(window, "windAnimObj");
    arrow_ = BaseWindow::Part<engine::RectTransform>(window, "windAnimObj/windAnimArrowTrans");
    windText_ = BaseWindow::Part<engine::Text>(window, "windAnimObj/windText");
    // This part is optional, so it is looked up directly instead of through BaseWindow::Part. The
    // reset keeps a second Bind from holding on to the text of an earlier window.
    windLose_.Reset();
    if (engine::GameObject* lose = window.FindChild("windAnimObj/windLose"))
        windLose_ = lose->GetComponent<engine::Text>();
}

bool WindDisplay::Running() const { return sequence_.IsActive(); }

void WindDisplay::Show(engine::Component& owner, float wind, int windDir, double defend,
                       std::function<void()> over) {
    // The result of Place can be ignored here: Run checks the same two parts and calls `over` at
    // once when either is gone.
    Place(wind, defend);
    Run(owner, windDir, std::move(over));
}

void WindDisplay::Hide() {
    sequence_.Kill();
    if (engine::RectTransform* box = box_.Get()) box->GetGameObject()->SetActive(false);
}

bool WindDisplay::Place(float wind, double defend) {
    sequence_.Kill();
    engine::RectTransform* box = box_.Get();
    if (!box || !arrow_.Get()) return false;
    box->GetGameObject()->SetActive(true);
    const engine::Culture& culture = ProjectConst::GetCurrentCulture();
    // `defend` is a percentage: wind 5 with defend 20 gives 5 * 0.8, shown as "4.0", with "-20.0%"
    // as the protection.
    const double reaching = wind * (1 - defend / 100);
    if (engine::Text* text = windText_.Get()) {
        text->SetText(engine::LocalizationTable::Instance().Translate("WIND") +
                      engine::NumberFormat::Format(" <color=#09FF6E>{0:F1}</color>", reaching, culture));
    }
    if (engine::Text* text = windLose_.Get()) text->SetText(engine::NumberFormat::Format("-{0:F1}%", defend, culture));
    // Anchored to the top centre, so x 0 in kStartPos is the middle of the screen and y counts
    // down from the top edge. This also undoes the top-left anchors left by an earlier run.
    box->SetAnchors({0.5f, 1}, {0.5f, 1});
    box->SetAnchoredPosition(kStartPos);
    // The arrow comes with the run, sliding in from the side the wind blows from.
    arrow_->GetGameObject()->SetActive(false);
    return true;
}

// Activates the arrow but not the box, and sets neither texts nor start position, so Place has to
// come first.
void WindDisplay::Run(engine::Component& owner, int windDir, std::function<void()> over) {
    sequence_.Kill();
    engine::RectTransform* box = box_.Get();
    engine::RectTransform* arrow = arrow_.Get();
    if (!box || !arrow) {
        // A box without its parts would hold the shot up for good: the wind is only not shown.
        if (over) over();
        return;
    }
    // A direction other than 1 counts as wind from the right: the arrow is mirrored by the -1
    // scale and starts at +240 instead of -240. Both cases slide to x 0.
    const bool fromLeft = windDir == 1;
    arrow->GetGameObject()->SetActive(true);
    arrow->GetTransform().SetLocalScale({fromLeft ? 1.0f : -1.0f, 1, 1});
    arrow->SetAnchoredPosition({fromLeft ? -kArrowStartX : kArrowStartX, geometry_.arrowY});

    std::function<float()> arrowX = [arrow] { return arrow->AnchoredPosition().x; };
    // Only x is tweened; y is read back each time, so the height set above stays.
    std::function<void(const float&)> setArrowX = [arrow](const float& x) {
        arrow->SetAnchoredPosition({x, arrow->AnchoredPosition().y});
    };
    engine::GameObject* boxObject = box->GetGameObject();
    // Half the screen's width, so the box does not move when its anchors go to the top-left corner.
    const float middle =
        GameUtil::ScreenToCanvasUnits(*boxObject, {static_cast<float>(engine::Screen::Width()) / 2, 0}).x;
    // The steps run one after another: slide 0.5 s, anchor change, hold 1 s, glide 0.8 s, so
    // `over` comes after about 2.3 s. The scale tween serves as the pause.
    sequence_ = engine::Tweens::Sequence();
    sequence_.Append(engine::Tweens::To<float>(arrowX, setArrowX, 0.0f, kSlideSeconds).SetEase(engine::Ease::OutSine))
        .AppendCallback([box, middle] {
            // The corner is given relative to the top-left, so the anchors must change before the
            // glide. Changing them alone would shift the box, hence the new position in the same
            // callback.
            box->SetAnchors({0, 1}, {0, 1});
            box->SetAnchoredPosition({middle, kStartPos.y});
        })
        .Append(engine::Tweens::LocalScale(box->GetTransform(), 1.0f, kHoldSeconds))
        .Append(engine::UiTweens::AnchorPos(*box, geometry_.corner, kMoveSeconds).SetEase(engine::Ease::OutSine))
        .AppendCallback([over = std::move(over)] {
            if (over) over();
        });
    sequence_.SetTarget(&owner);
}

}  // namespace game
