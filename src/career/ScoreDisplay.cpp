/*
 * Shows a shot's score or a grade as a popup of number sprites, animates it and calls back at the
 * end. Bind must run first, as it finds the images that are switched on and filled. Show and
 * ShowGrade follow the same path: Start receives the sound name and may refuse, then the sprites
 * are chosen and placed, and a tween sequence ends by calling `over` and hiding the object. Scores
 * above ten use a pair of digit images, other values a single one.
 */
#include "src/career/ScoreDisplay.h"

#include <algorithm>
#include <utility>

#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Color.h"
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

namespace {

// The number completes the name, as in "score/game_battle_num7". The zero and bull's-eye pictures
// do not use it, since they lie in a folder per language.
constexpr const char* kDigitPrefix = "score/game_battle_num";

}  // namespace

void ScoreDisplay::Bind(engine::GameObject& window) {
    BindPopup(window);
    // Found through the RectTransform but kept as a game object, because it is only switched on
    // and off.
    if (auto* bottom = BaseWindow::Part<engine::RectTransform>(window, "scoreAnimObj/scoreBot"))
        bottom_ = bottom->GetGameObject();
    single_ = BaseWindow::Part<engine::Image>(window, "scoreAnimObj/scoreImg");
    if (auto* two = BaseWindow::Part<engine::RectTransform>(window, "scoreAnimObj/scoreImgTwo"))
        two_ = two->GetGameObject();
    tens_ = BaseWindow::Part<engine::Image>(window, "scoreAnimObj/scoreImgTwo/res0");
    ones_ = BaseWindow::Part<engine::Image>(window, "scoreAnimObj/scoreImgTwo/res1");
}

// Ten still counts as one picture, so the pair starts at 11. A bull's-eye grade stays single
// whatever the score.
bool ScoreDisplay::TwoDigits(int shotScore, int grade) { return std::max(shotScore, 0) > 10 && grade != kBullsEye; }

std::string ScoreDisplay::SingleSprite(int shotScore, int grade, const std::string& language) {
    // A score of zero or less wins over the grade: it gives the "0" picture even with a
    // bull's-eye. Otherwise a bull's-eye gives "11", and a score of 10 with a lower grade gives
    // "score/game_battle_num10".
    if (grade == kBullsEye || shotScore <= 0) {
        return "score/" + GameData::GetLanguageImageString(language) + "/game_battle_num" +
               (shotScore <= 0 ? "0" : "11");
    }
    return kDigitPrefix + std::to_string(shotScore);
}

std::string ScoreDisplay::Sound(int shotScore) {
    // The names run from "0" to "10", with "11" for anything higher: 25 gives "11" and -3 gives
    // "0".
    const int s = std::max(shotScore, 0);
    return s <= 10 ? std::to_string(s) : "11";
}

// A sprite the catalogue does not know leaves the image empty rather than a blank rectangle.
void ScoreDisplay::SetPicture(engine::Image* image, const std::string& sprite) {
    if (!image) return;
    const bool known = engine::SpriteTable::Has(sprite);
    image->SetSprite(known ? sprite : std::string());
    image->SetEnabled(known);
    // White removes a tint left on the image by earlier use.
    image->SetColor(engine::Color::White());
    if (known) image->SetNativeSize();
}

void ScoreDisplay::Show(engine::Component& owner, int shotScore, int grade, std::function<void()> over) {
    if (!Start(Sound(shotScore), over)) return;
    const int s = std::max(shotScore, 0);
    const bool two = TwoDigits(shotScore, grade);
    // The pair and the single image exclude each other, so a picture from the previous score does
    // not show beside the new one.
    if (engine::GameObject* pair = two_.Get()) pair->SetActive(two);
    if (engine::Image* image = single_.Get()) image->GetGameObject()->SetActive(!two);
    if (two) {
        // A score of 37 puts 3 in the first image and 7 in the second.
        SetPicture(tens_.Get(), kDigitPrefix + std::to_string(s / 10));
        SetPicture(ones_.Get(), kDigitPrefix + std::to_string(s % 10));
    } else {
        SetPicture(single_.Get(),
                   SingleSprite(shotScore, grade, engine::LocalizationTable::Instance().CurrentLanguage()));
    }
    Place();
    if (engine::GameObject* bottom = bottom_.Get()) bottom->SetActive(std::max(grade, 0) != kBullsEye);

    PopUp(owner, std::move(over));
}

void ScoreDisplay::PopUp(engine::Component& owner, std::function<void()> over) {
    engine::RectTransform* rect = rect_.Get();
    engine::CanvasGroup* group = group_.Get();
    engine::Transform& t = rect->GetTransform();
    // Growth starts from nothing. The scale and the move to kEndY are joined, so they run side by
    // side for kPopSeconds before the fades begin.
    t.SetLocalScale({0, 0, 0});
    std::function<float()> y = [rect] { return rect->AnchoredPosition().y; };
    // Only y is animated; x is read again at each step and so keeps its current value.
    std::function<void(const float&)> setY = [rect](const float& v) {
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, v});
    };
    engine::GameObject* object = rect->GetGameObject();
    sequence_ = engine::Tweens::Sequence();
    sequence_.Append(engine::Tweens::LocalScale(t, 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack))
        .Join(engine::Tweens::To<float>(y, setY, kEndY, kPopSeconds).SetEase(engine::Ease::OutBack))
        .Append(engine::UiTweens::Fade(*group, 1, kHoldSeconds).SetEase(engine::Ease::Linear))
        .Append(engine::UiTweens::Fade(*group, 0, kFadeSeconds).SetEase(engine::Ease::Linear))
        .AppendCallback([object, over = std::move(over)] {
            // The callback runs while the object is still active; it is hidden only afterwards.
            if (over) over();
            object->SetActive(false);
        });
    sequence_.SetTarget(&owner);
}

void ScoreDisplay::ShowGrade(engine::Component& owner, int grade, std::function<void()> over) {
    const int g = std::max(grade, 0);
    if (!Start(std::to_string(g), over)) return;
    if (engine::GameObject* pair = two_.Get()) pair->SetActive(false);
    if (engine::Image* image = single_.Get()) image->GetGameObject()->SetActive(true);
    // The grade serves as both score and grade here, so 0 and a bull's-eye get their language
    // pictures and other grades the plain number.
    SetPicture(single_.Get(), SingleSprite(g, g, engine::LocalizationTable::Instance().CurrentLanguage()));
    Place();
    // The backing appears for 1 to 10 only, so a zero has none. Show differs: it hides the backing
    // for a bull's-eye alone.
    if (engine::GameObject* bottom = bottom_.Get()) bottom->SetActive(g >= 1 && g <= 10);
    // Grades above zero share the pop of Show; zero gets the quieter fade below.
    if (g > 0) {
        PopUp(owner, std::move(over));
        return;
    }
    engine::RectTransform* rect = rect_.Get();
    engine::CanvasGroup* group = group_.Get();
    // PopUp starts from scale 0, and an earlier one may have left another size, so full size is
    // set here because this sequence does not animate it.
    rect->GetTransform().SetLocalScale({1, 1, 1});
    group->SetAlpha(0);
    engine::GameObject* object = rect->GetGameObject();
    sequence_ = engine::Tweens::Sequence();
    // The second fade goes from 1 to 1 and changes nothing visible; it only holds the picture for
    // kMissHoldSeconds before the fade out.
    sequence_.Append(engine::UiTweens::Fade(*group, 1, kMissFadeInSeconds).SetEase(engine::Ease::OutSine))
        .Append(engine::UiTweens::Fade(*group, 1, kMissHoldSeconds).SetEase(engine::Ease::Linear))
        .Append(engine::UiTweens::Fade(*group, 0, kMissFadeOutSeconds).SetEase(engine::Ease::Linear))
        .AppendCallback([object, over = std::move(over)] {
            if (over) over();
            object->SetActive(false);
        });
    sequence_.SetTarget(&owner);
}

}  // namespace game
