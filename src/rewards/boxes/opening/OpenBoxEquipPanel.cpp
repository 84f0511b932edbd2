/*
 * Shows one equipment card and animates its experience from before the grant to after it. Start
 * reads the table row and the owned item, picks effects by quality, fills the labels and works out
 * expStart, expTail and progressChangeTo. After kRollDelay, Roll uses these to move the bar and
 * the number over the same time while the bar shakes. When the number ends, the shake is frozen
 * and the upgrade mark is settled. Unless `from` is set, the owned item must already include the
 * grant, because the start is found by subtraction.
 */
#include "src/rewards/boxes/opening/OpenBoxEquipPanel.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/tables/GameData.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/sound/SoundManager.h"
#include "src/shell/widgets/text/NumberChange.h"
#include "src/shell/widgets/text/ProgressChange.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

namespace {

constexpr float kSecondsPerCard = 0.2f;
constexpr float kMinRoll = 0.2f;
constexpr float kMaxRoll = 2.0f;

void ShowChild(engine::GameObject& root, const char* path, bool on) {
    if (engine::GameObject* part = root.FindChild(path)) part->SetActive(on);
}

// Shows and plays the particles, or hides their whole object; a missing part is skipped.
void Particles(engine::GameObject& root, const char* path, bool on) {
    auto* particles = TemplatePart<engine::ParticleSystem>(root, path);
    if (!particles) return;
    particles->GetGameObject()->SetActive(on);
    if (on) particles->Play();
}

void SetText(engine::GameObject& root, const char* path, const std::string& text) {
    if (auto* label = TemplatePart<engine::Text>(root, path)) label->SetText(text);
}

std::string Translate(const char* term) { return engine::LocalizationTable::Instance().Translate(term); }

}  // namespace

// Three cards roll for 0.6 s. One card or none takes the minimum of 0.2 s, and from ten cards up
// the time stays at 2 s.
float OpenBoxEquipPanel::RollSeconds(int count) {
    return std::clamp(static_cast<float>(count) * kSecondsPerCard, kMinRoll, kMaxRoll);
}

void OpenBoxEquipPanel::Awake() {
    engine::GameObject& root = *GetGameObject();
    shake_ = TemplatePart<engine::Animator>(root, "expBg");
    progress_ = TemplatePart<ProgressChange>(root, "expBg/progress");
    expRoll_ = TemplatePart<NumberChange>(root, "expBg/expTxt");
    OpenBoxPanel::Awake();
}

void OpenBoxEquipPanel::Start() {
    engine::GameObject& root = *GetGameObject();
    // Holds the bar still until Roll, so the shake does not run during the delay.
    FreezeShake();
    ShowChild(root, "upAble", false);

    const int category = ItemCategoryId(data.id);
    GameData& game = GameData::GetInstance();
    // The row and the owned item are copied, so Roll and its end callback work from what Start
    // saw.
    if (const Category* row = FindItemCategory(data.id, "OpenBoxEquipPanel")) cate = *row;
    if (auto owned = game.OwnItemDic.find(category); owned != game.OwnItemDic.end()) ownItem = owned->second;

    // An item without a table row counts as quality 1, which has no particles, sound or light.
    const int quality = cate ? static_cast<int>(cate->quality) : 1;
    // Indexed by quality. Entries 0 and 1 are null, and the range check below keeps them and
    // anything above 4 from being used.
    static constexpr const char* kSounds[] = {nullptr, nullptr, "card_out_blue", "card_out_gold",
                                              "card_out_red"};
    if (quality == 4) Particles(root, "redPar", true);
    if (quality == 3) Particles(root, "yellowPar", true);
    if (quality >= 2 && quality <= 4)
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::PLAY_EFFECT, MicData{kSounds[quality], false});

    if (auto* frame = TemplatePart<engine::Image>(root, "equipBg"))
        frame->SetSprite(frames.For(cate ? &*cate : nullptr));
    if (auto* icon = TemplatePart<engine::Image>(root, "equipBg/equip"))
        icon->SetSprite("icon/" + std::to_string(category));
    SetText(root, "numTxt", std::to_string(data.count));
    SetText(root, "nameTxt", cate ? Translate(cate->name.c_str()) : "");

    // The level is what follows the first three digits of the owned id: 10112 gives "12", so level
    // 12. An id of three digits or fewer gives 0.
    const std::string levelDigits = std::to_string(ownItem.id);
    const int level = levelDigits.size() > 3 ? std::stoi(levelDigits.substr(3)) : 0;
    SetText(root, "levelTxt", std::to_string(level));

    if (data.first_get) {
        ShowChild(root, "equipBg/firstUnlock", true);
        expStart = from == -1 ? 0 : from;
    } else {
        ShowChild(root, "equipBg/firstUnlock", false);
        // The owned experience already holds this grant: 30 owned with a count of 10 starts the
        // roll at 20.
        expStart = from == -1 ? ownItem.exp - data.count : from;
    }

    // No level row (logged) reads as the last level.
    toNext_ = std::max(0, game.ExpToNext(category));
    // Without a table row the maximum level is unknown, so the item is shown as being at its
    // maximum.
    belowMax_ = cate && level < cate->max_level;
    if (belowMax_) {
        SetText(root, "expBg/expTxt", std::to_string(expStart) + "/" + std::to_string(toNext_));
        // NumberChange gets this tail along with the rolling number, so it must match the text set
        // here: 20 of 50 reads "20/50" before the roll.
        expTail = "/" + std::to_string(toNext_);
    } else {
        const std::string max = Translate("MAX");
        SetText(root, "expBg/expTxt", expStart > 0 ? std::to_string(expStart) + "/" + max : max);
        expTail = "/" + max;
    }

    // Experience over exp_to_next; a row of 0 (the last level) shows a full bar and divides nothing.
    const float fill = toNext_ > 0 ? static_cast<float>(expStart) / static_cast<float>(toNext_) : 1.0f;
    // May pass 1: a start of 8 plus 5 cards over 10 gives 1.3. The stored value stays unclamped,
    // and Roll clamps it for the bar.
    progressChangeTo =
        toNext_ > 0 ? static_cast<float>(expStart + data.count) / static_cast<float>(toNext_) : 1.0f;
    if (auto* bar = TemplatePart<engine::Image>(root, "expBg/progress"))
        bar->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
    if (fill >= 1) ShowChild(root, "upAbleLight", true);

    Invoke("roll", kRollDelay, [this] { Roll(); });
}

// The light, the shake, the bar and the number start together, and the bar and number share one
// duration so that they finish together.
void OpenBoxEquipPanel::Roll() {
    ShowLight(true);
    const float seconds = RollSeconds(data.count);
    if (engine::Animator* shake = shake_.Get()) {
        shake->SetSpeed(1);
        shake->Play(kShakeState, 0, 0);
    }
    if (ProgressChange* bar = progress_.Get())
        bar->Change(std::clamp(progressChangeTo, 0.0f, 1.0f), seconds, nullptr);
    NumberChange* roll = expRoll_.Get();
    // Runs once the number has arrived. The mark needs a level below the maximum and enough
    // experience: 8 plus 5 reaches a need of 10, while 4 plus 5 does not.
    auto done = [this] {
        engine::GameObject& root = *GetGameObject();
        const bool up = belowMax_ && toNext_ > 0 && expStart + data.count >= toNext_;
        ShowChild(root, "upAble", up);
        if (up) ShowChild(root, "upAbleLight", true);
        FreezeShake();
    };
    if (roll) {
        roll->Change(expStart, expStart + data.count, seconds, expTail, done);
    } else {
        // Without a number to wait for, the final state is set at once; otherwise the shake would
        // never be frozen.
        done();
    }
}

void OpenBoxEquipPanel::FreezeShake() {
    engine::Animator* shake = shake_.Get();
    if (!shake) return;
    // Playing from time 0 rewinds the shake, and speed 0 then holds it on that first pose. Roll
    // has to set the speed back to 1.
    shake->Play(kShakeState, 0, 0);
    shake->SetSpeed(0);
}

// Sets all three lights on every call, so at most the one for this quality is lit and `false`
// clears them all.
void OpenBoxEquipPanel::ShowLight(bool on) {
    engine::GameObject& root = *GetGameObject();
    const int quality = cate ? static_cast<int>(cate->quality) : 1;
    ShowChild(root, "redLight", on && quality == 4);
    ShowChild(root, "yellowLight", on && quality == 3);
    ShowChild(root, "blueLight", on && quality == 2);
}

void OpenBoxEquipPanel::OnFlyAway() {
    engine::GameObject& root = *GetGameObject();
    Particles(root, "redPar", false);
    Particles(root, "yellowPar", false);
    ShowLight(false);
}

OpenBoxEquipExp::OpenBoxEquipExp() {
    // Makes the method reachable by name, as animation events call it.
    BindOperation("eventSound", [this](const std::string&) { eventSound(); });
}

void OpenBoxEquipExp::eventSound() {
    auto* source = GetGameObject()->GetComponent<engine::AudioSource>();
    if (source && SoundManager::EffectsOn()) source->Play();
}

}  // namespace game
