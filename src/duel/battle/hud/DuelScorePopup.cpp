/*
 * Shows the grade of a shot as a picture that pops up or, for a miss, fades in place. Show lets
 * the base class's Start go first, dresses the image and the ribbon, and builds one of two tween
 * sequences on the root's rect and opacity group. Both end in the same callback, which hides the
 * pop-up and then tells the caller.
 */
#include "src/duel/battle/hud/DuelScorePopup.h"

#include <algorithm>

#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteTable.h"
#include "engine/ui/UiTweens.h"
#include "src/data/tables/GameData.h"
#include "src/shell/windows/BaseWindow.h"

namespace game {

void DuelScorePopup::Bind(engine::GameObject& window) {
    BindPopup(window);
    bottom_ = TemplateChild(window, "scoreAnimObj/scoreBot");
    image_ = BaseWindow::Part<engine::Image>(window, "scoreAnimObj/scoreImg");
}

std::string DuelScorePopup::Picture(int grade, const std::string& language) {
    // Negative grades count as a miss: -1 gives picture 0 from the language's folder, while 7
    // gives "score/game_battle_num7" for every language.
    const int g = std::max(grade, 0);
    if (g == 0 || g == kCentre)
        return "score/" + GameData::GetLanguageImageString(language) + "/game_battle_num" + std::to_string(g);
    return "score/game_battle_num" + std::to_string(g);
}

// The centre, grade 11, goes without the ribbon just as a miss does.
bool DuelScorePopup::HasRibbon(int grade) { return grade >= 1 && grade <= 10; }

void DuelScorePopup::Show(engine::Component& owner, int grade, std::function<void()> over) {
    const int g = std::max(grade, 0);
    // Past this line rect_ and group_ are used without a test, so a true result has to mean that
    // both exist.
    if (!Start(std::to_string(g), over)) return;
    if (engine::Image* image = image_.Get()) {
        const std::string sprite = Picture(g, engine::LocalizationTable::Instance().CurrentLanguage());
        image->SetSprite(sprite);
        image->SetColor(engine::Color::White());
        // Only a sprite the table knows has a size to take over; otherwise the image keeps its
        // present one.
        if (engine::SpriteTable::Has(sprite)) image->SetNativeSize();
    }
    if (engine::GameObject* bottom = bottom_.Get()) bottom->SetActive(HasRibbon(g));
    Place();
    engine::RectTransform* rect = rect_.Get();
    engine::CanvasGroup* group = group_.Get();
    engine::Transform& t = rect->GetTransform();
    // The closing callback runs much later, so it holds a handle, which it can test, instead of a
    // bare pointer.
    engine::Handle<engine::GameObject> object(rect->GetGameObject());
    sequence_ = engine::Tweens::Sequence();
    if (g == 0) {
        // A miss keeps its full size and only changes opacity: 0.5 s in, 1 s held, 0.5 s out, 2 s
        // in all.
        t.SetLocalScale({1, 1, 1});
        group->SetAlpha(0);
        sequence_.Append(engine::UiTweens::Fade(*group, 1, kMissInSeconds).SetEase(engine::Ease::OutSine))
            .AppendInterval(kMissHoldSeconds)
            .Append(engine::UiTweens::Fade(*group, 0, kMissOutSeconds).SetEase(engine::Ease::Linear));
    } else {
        t.SetLocalScale({0, 0, 0});
        // After pop and hold, the swell of 0.06 s and the shrink of 0.1 s together last as long as
        // the 0.16 s fade beside them. Changing one of the three times makes size and opacity end
        // apart.
        sequence_.Append(engine::Tweens::LocalScale(t, 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack))
            .Join(engine::UiTweens::AnchorPos(*rect, {kStartPos.x, kEndY}, kPopSeconds)
                      .SetEase(engine::Ease::OutBack))
            .AppendInterval(kHoldSeconds)
            .Append(engine::Tweens::LocalScale(t, 1.05f, kSwellSeconds).SetEase(engine::Ease::Linear))
            .Join(engine::UiTweens::Fade(*group, 0, kFadeSeconds).SetEase(engine::Ease::Linear))
            .Insert(kPopSeconds + kHoldSeconds + kSwellSeconds,
                    engine::Tweens::LocalScale(t, 0.2f, kShrinkSeconds).SetEase(engine::Ease::Linear));
    }
    sequence_.AppendCallback([object, over = std::move(over)] {
        // Hidden before over runs: a callback that shows the next pop-up would otherwise see it
        // switched off again.
        if (engine::GameObject* o = object.Get()) o->SetActive(false);
        if (over) over();
    });
    sequence_.SetTarget(&owner);
}

}  // namespace game
