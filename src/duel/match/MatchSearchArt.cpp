/*
 * Small helpers for the search caption, looping sounds and rolling numbers; those that are handed
 * a part do nothing when it is missing.
 */
#include "src/duel/match/MatchSearchArt.h"

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Text.h"
#include "src/data/tables/ProjectConst.h"
#include "src/shell/sound/SoundManager.h"
#include "src/shell/widgets/text/NumberChange.h"

namespace game::MatchSearchArt {

engine::Routine Dots(engine::Handle<engine::Text> text) {
    static const char* kDots[] = {"", ".", ". .", ". . ."};
    // The index wraps after the fourth text: (3 + 1) % 4 is 0, the empty one.
    for (size_t i = 0;; i = (i + 1) % 4) {
        if (engine::Text* t = text.Get()) t->SetText(kDots[i]);
        co_await engine::WaitSeconds{kDotSeconds};
    }
}

void Loop(engine::AudioSource* source, const char* clip) {
    // A playing source is left alone even when its clip is a different one, so a caller changing
    // clips must stop the source first.
    if (!source || !SoundManager::EffectsOn() || source->IsPlaying()) return;
    source->SetClip(engine::AudioClips::Find(std::string("music/") + clip));
    source->SetLoop(true);
    source->Play();
}

void Roll(const engine::Handle<engine::Text>& text, int64_t from, int64_t to, float seconds) {
    engine::Text* t = text.Get();
    if (!t) return;
    // A text without a NumberChange keeps what it shows.
    if (auto* roll = t->GetGameObject()->GetComponent<NumberChange>())
        roll->Change(from, to, seconds, "", nullptr);
}

std::string Grouped(int64_t value) {
    return engine::NumberFormat::Format("{0:N0}", value, ProjectConst::GetCurrentCulture());
}

}  // namespace game::MatchSearchArt
