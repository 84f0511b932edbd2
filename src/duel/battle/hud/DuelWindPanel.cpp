/*
 * Presents the wind of a shot: a text with the wind left after the shooter's defence, a text with
 * the percentage taken off, and an arrow sliding in from one side. Show plays the full entrance,
 * with the box large in the top middle before it shrinks into the corner; ShowInCorner places the
 * box at once and slides only the arrow. Both use SetTexts and ReadyArrow and share one sequence,
 * so each call ends the one before.
 */
#include "src/duel/battle/hud/DuelWindPanel.h"

#include <cstdio>

#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/windows/BaseWindow.h"

namespace game {

namespace {

// The pattern must hold exactly one conversion for a double. snprintf cuts off at 63 characters,
// so a longer pattern would lose its closing colour tag.
std::string OneDecimal(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

}  // namespace

void DuelWindPanel::Bind(engine::GameObject& window) {
    box_ = BaseWindow::Part<engine::RectTransform>(window, "windAnimObj");
    arrow_ = BaseWindow::Part<engine::RectTransform>(window, "windAnimObj/windAnimArrowTrans");
    windText_ = BaseWindow::Part<engine::Text>(window, "windAnimObj/windText");
    windLose_ = BaseWindow::Part<engine::Text>(window, "windAnimObj/windLose");
    // The badges are the online duel's; other windows' layouts may leave them out.
    myBadge_ = window.FindChild("windAnimObj/myEquipFrame");
    hisBadge_ = window.FindChild("windAnimObj/hisEquipFrame");
}

std::string DuelWindPanel::WindText(float wind, double defend, bool indented) {
    // defend is a percentage: a wind of 8 with defend 25 shows as 6.0, and 100 leaves 0.0.
    const double w = wind * (1 - defend / 100);
    return engine::LocalizationTable::Instance().Translate("WIND") +
           OneDecimal(indented ? "  <color=#09FF6E>%.1f</color>" : " <color=#09FF6E>%.1f</color>", w);
}

// The doubled sign prints a single percent sign: 12.5 becomes "-12.5%".
std::string DuelWindPanel::LoseText(double defend) { return OneDecimal("-%.1f%%", defend); }

void DuelWindPanel::Show(engine::Component& owner, bool mine, float wind, int windDir, double defend,
                         std::function<void()> over) {
    // An entrance still running would go on moving the same box and arrow.
    sequence_.Kill();
    if (engine::GameObject* badge = myBadge_.Get()) badge->SetActive(mine);
    if (engine::GameObject* badge = hisBadge_.Get()) badge->SetActive(!mine);
    SetTexts(wind, defend, !mine && indentOpponentLine);
    engine::RectTransform* box = box_.Get();
    engine::RectTransform* arrow = ReadyArrow(windDir, kArrowY);
    // The texts are already set by now, and over still runs, so a caller waiting for the entrance
    // goes on without it.
    if (!box || !arrow) {
        if (over) over();
        return;
    }
    box->GetGameObject()->SetActive(true);
    // Anchored to the top centre for the entrance; a corner position left from an earlier showing
    // would otherwise be measured from the wrong point.
    box->SetAnchors({0.5f, 1}, {0.5f, 1});
    box->SetAnchoredPosition(kStartPos);
    engine::Transform& boxT = box->GetTransform();
    boxT.SetLocalScale({kStartScale, kStartScale, kStartScale});

    // Re-anchored to the top left at the same place, so that the corner position is measured from there.
    const float halfWidth = GameUtil::ScreenToCanvasUnits(
                                *box->GetGameObject(), {static_cast<float>(engine::Screen::Width()) / 2, 0})
                                .x;
    // The re-anchoring happens after the slide, when the box may be gone, so the callback tests a
    // handle.
    engine::Handle<engine::RectTransform> boxHandle(box);
    sequence_ = engine::Tweens::Sequence();
    // The steps run in order: the arrow slides to the middle, the box is re-anchored, it holds,
    // then shrinks and moves at the same time. The re-anchoring must come before the move, because
    // kCornerPos counts from the left edge; halfWidth from there is the same spot as 0 from the
    // centre.
    sequence_
        .Append(
            engine::UiTweens::AnchorPos(*arrow, {0, kArrowY}, kSlideSeconds).SetEase(engine::Ease::OutSine))
        .AppendCallback([boxHandle, halfWidth] {
            if (engine::RectTransform* b = boxHandle.Get()) {
                b->SetAnchors({0, 1}, {0, 1});
                b->SetAnchoredPosition({halfWidth, kStartPos.y});
            }
        })
        .AppendInterval(kHoldSeconds)
        .Append(engine::Tweens::LocalScale(boxT, 1.0f, kShrinkSeconds).SetEase(engine::Ease::Linear))
        .Join(engine::UiTweens::AnchorPos(*box, kCornerPos, kMoveSeconds).SetEase(engine::Ease::OutSine));
    // Appended last, so it follows the longer of the shrink and the move.
    if (over) sequence_.AppendCallback(std::move(over));
    sequence_.SetTarget(&owner);
}

void DuelWindPanel::ShowInCorner(engine::Component& owner, engine::Vector2 corner, float wind, int windDir,
                                 double defend, std::function<void()> over) {
    sequence_.Kill();
    SetTexts(wind, defend, false);
    engine::RectTransform* box = box_.Get();
    engine::RectTransform* arrow = arrow_.Get();
    // The arrow keeps the height it has in this layout, where Show forces kArrowY; the null test
    // has to come first because that height is read from the arrow.
    if (box && arrow) arrow = ReadyArrow(windDir, arrow->AnchoredPosition().y);
    if (!box || !arrow) {
        if (over) over();
        return;
    }
    box->GetGameObject()->SetActive(true);
    // Measured from the top left from the start, so no re-anchoring is needed on the way.
    box->SetAnchors({0, 1}, {0, 1});
    box->SetAnchoredPosition(corner);
    sequence_ = engine::Tweens::Sequence();
    // Only x changes, to 0; ReadyArrow has just put the arrow at its starting side.
    sequence_.Append(engine::UiTweens::AnchorPos(*arrow, {0, arrow->AnchoredPosition().y}, kSlideSeconds)
                         .SetEase(engine::Ease::OutSine));
    if (over) sequence_.AppendCallback(std::move(over));
    sequence_.SetTarget(&owner);
}

void DuelWindPanel::SetTexts(float wind, double defend, bool indented) {
    if (engine::Text* text = windText_.Get()) text->SetText(WindText(wind, defend, indented));
    if (engine::Text* text = windLose_.Get()) text->SetText(LoseText(defend));
}

// Sets the arrow at the start of its slide and returns null when there is none. A windDir of 1
// starts at -kArrowStartX with the picture as drawn; any other value starts at kArrowStartX with
// the picture mirrored by a negative x scale.
engine::RectTransform* DuelWindPanel::ReadyArrow(int windDir, float y) {
    engine::RectTransform* arrow = arrow_.Get();
    if (!arrow) return nullptr;
    const bool fromLeft = windDir == 1;
    arrow->GetTransform().SetLocalScale({fromLeft ? 1.0f : -1.0f, 1, 1});
    arrow->SetAnchoredPosition({fromLeft ? -kArrowStartX : kArrowStartX, y});
    return arrow;
}

void DuelWindPanel::Hide() {
    // Killed first, so that no tween goes on working on the hidden box.
    sequence_.Kill();
    if (engine::RectTransform* box = box_.Get()) box->GetGameObject()->SetActive(false);
}

}  // namespace game
