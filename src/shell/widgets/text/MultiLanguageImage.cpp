/*
 * Picks a texture by the current language and puts it on the RawImage of the same object. Awake
 * finds the image and subscribes to language changes; Start, later enables and the listener all go
 * through Apply, which asks LanguageIndex for the position in `textures`.
 */
#include "src/shell/widgets/text/MultiLanguageImage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/RawImage.h"

namespace game {

void MultiLanguageImage::Awake() {
    img_ = GetGameObject()->GetComponent<engine::RawImage>();
    if (!img_) {
        engine::Log::Error("MultiLanguageImage on " + GetGameObject()->Name() +
                           " needs a RawImage on the same object");
    }
    // The numbers are positions in `textures`, so a change here needs the same change in each
    // filled list, and kFallbackIndex must keep matching the English entry.
    languages_ = {{"Chinese", 0},    {"Chinese (Traditional)", 1},
                  {"English", 2},    {"German", 3},
                  {"Japanese", 4},   {"Korean", 5},
                  {"Portuguese", 6}, {"Spanish", 7},
                  {"Turkish", 8}};
    languageListener_ = engine::LocalizationTable::Instance().AddLanguageChangedListener([this] { Apply(); });
}

void MultiLanguageImage::Start() {
    Apply();
    started_ = true;
}

void MultiLanguageImage::OnEnable() {
    // An enable before Start is skipped, leaving the first showing to Start.
    if (started_) Apply();
}

void MultiLanguageImage::OnDestroy() {
    if (languageListener_ != 0)
        engine::LocalizationTable::Instance().RemoveLanguageChangedListener(languageListener_);
    languageListener_ = 0;
}

int MultiLanguageImage::LanguageIndex() const {
    auto it = languages_.find(engine::LocalizationTable::Instance().CurrentLanguage());
    return it != languages_.end() ? it->second : kFallbackIndex;
}

void MultiLanguageImage::Apply() {
    engine::RawImage* image = img_.Get();
    if (!image) return;
    const int index = LanguageIndex();
    // With 5 textures, Korean (5) is out of range: the error is logged and the picture keeps its
    // present texture.
    if (index < 0 || static_cast<size_t>(index) >= textures.size()) {
        engine::Log::Error("MultiLanguageImage on " + GetGameObject()->Name() + " has no texture for index " +
                           std::to_string(index) + "; give it one texture per language");
        return;
    }
    image->SetTexture(textures[static_cast<size_t>(index)]);
}

}  // namespace game
