/*
 * Turns a box's quality and card counts into a picture, count texts and visible groups. Bind looks
 * the parts up once and keeps handles to them; Show then fills whichever parts are still there.
 * Until Bind has run the handles are empty and Show draws nothing.
 */
#include "src/challenge/asymmetry/AsymmetricBoxView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/rewards/LadderRules.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

namespace {

constexpr int kPictures = 9;

}  // namespace

// The result window draws the same boxes as "chest/box_5" on.
std::vector<std::string> AsymmetricBoxView::DefaultSprites() {
    std::vector<std::string> sprites;
    for (int i = 0; i < kPictures; ++i) sprites.push_back("chest/box_" + std::to_string(i + 5));
    return sprites;
}

std::string AsymmetricBoxView::Sprite(const std::vector<std::string>& sprites, int quality) {
    // Quality 11 gives index 0, "chest/box_5" in the default list; quality 19 gives index 8,
    // "chest/box_13".
    const int index = quality - kFirstQuality;
    // The negative check must come before the cast, which would turn -1 into a huge index. An
    // empty result tells Show to hide the picture.
    if (index < 0 || index >= kPictures || static_cast<size_t>(index) >= sprites.size()) return {};
    return sprites[static_cast<size_t>(index)];
}

std::array<int, AsymmetricBoxView::kKinds> AsymmetricBoxView::Counts(const AsymmetricBoxInfo& box,
                                                                     bool bonus) {
    std::array<int, kKinds> counts{box.common, box.rare, box.legend};
    const std::optional<LadderRule>& rule = DataCache::Instance().currentRule;
    // Without a current rule the plain counts are returned, even when the bonus is asked for.
    if (bonus && rule)
        for (int& n : counts) n = LadderBonus::ArenaCards(rule->income_add, n);
    return counts;
}

void AsymmetricBoxView::Bind(engine::GameObject& root, const char* image,
                             const std::array<const char*, kKinds>& groups,
                             const std::array<const char*, kKinds>& counts) {
    image_ = TemplatePart<engine::Image>(root, image);
    for (size_t k = 0; k < kKinds; ++k) {
        groups_[k] = TemplateChild(root, groups[k]);
        counts_[k] = TemplatePart<engine::Text>(root, counts[k]);
    }
}

void AsymmetricBoxView::Show(const AsymmetricBoxInfo* box, bool bonus,
                             const std::vector<std::string>& sprites) {
    const std::string sprite = box ? Sprite(sprites, box->quality) : std::string();
    if (engine::Image* image = image_.Get()) {
        image->GetGameObject()->SetActive(!sprite.empty());
        if (!sprite.empty()) image->SetSprite(sprite);
    }
    // A null box yields three zeros, so the same loop that fills the groups also hides them; its
    // texts then read "x0".
    const std::array<int, kKinds> counts = box ? Counts(*box, bonus) : std::array<int, kKinds>{};
    for (size_t k = 0; k < kKinds; ++k) {
        if (engine::GameObject* group = groups_[k].Get()) group->SetActive(counts[k] > 0);
        if (engine::Text* text = counts_[k].Get()) text->SetText("x" + std::to_string(counts[k]));
    }
}

}  // namespace game
