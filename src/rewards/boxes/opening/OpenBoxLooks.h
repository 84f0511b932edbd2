#pragma once

#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/rewards/boxes/BoxLevel.h"

namespace game {

// The pieces the single and the batch box opening share: the reveal panels and summary cards, the box
// pictures by level, the landing sound and light. Main thread.
namespace OpenBoxLooks {
inline constexpr const char* kCoinPanel = "prefab/ui/openbox/OpenBoxCoinPanel";
inline constexpr const char* kCashPanel = "prefab/ui/openbox/OpenBoxCashPanel";
inline constexpr const char* kEquipPanel = "prefab/ui/openbox/OpenBoxEquipPanel";
inline constexpr const char* kCoinCard = "prefab/ui/openbox/OpenBoxCoinCard";
inline constexpr const char* kCashCard = "prefab/ui/openbox/OpenBoxCashCard";
inline constexpr const char* kEquipCard = "prefab/ui/openbox/OpenBoxEquipCard";
inline constexpr const char* kCardPos = "prefab/ui/openbox/OpenBoxCardPos";
inline constexpr int kHighFrameFrom = 7;  // Diamond and up land with the high light

// The large panel and the summary card of a reward card: coins, cash or equipment by its id.
const char* PanelFor(int id);
const char* CardFor(int id);

std::string ClosedSprite(BoxLevel level);
std::string OpenSprite(BoxLevel level);
const char* LandingSound(BoxLevel level);
bool HighLight(BoxLevel level);
// Shows and replays a particle system (and nothing without one).
void Restart(engine::ParticleSystem* particles);
}  // namespace OpenBoxLooks

// The template parts both opening windows share: "openTxt", "Bg", "bgTrigger" and "shadow" (Buttons; the
// shadow's AudioSource), "shadow/boxImg" (Image, Animator, AudioSource), "cardNumObj" with "cardNum",
// "parOpen", "parSmoke", "lowLight", "highLight", "Gettxt", "Ok", "showRoot", "cardRoot".
struct OpenBoxParts {
    engine::Handle<engine::GameObject> openTxt;
    engine::Handle<engine::Image> boxImg;
    engine::Handle<engine::Animator> boxAnim;
    engine::Handle<engine::AudioSource> boxSound;
    engine::Handle<engine::AudioSource> tapSound;
    engine::Handle<engine::GameObject> bg;
    engine::Handle<engine::GameObject> cardNumObj;
    engine::Handle<engine::Text> cardNum;
    engine::Handle<engine::ParticleSystem> parOpen;
    engine::Handle<engine::ParticleSystem> parSmoke;
    engine::Handle<engine::GameObject> lowLight;
    engine::Handle<engine::GameObject> highLight;
    engine::Handle<engine::RectTransform> shadow;
    engine::Handle<engine::RectTransform> getTxt;
    engine::Handle<engine::GameObject> ok;
    engine::Handle<engine::GameObject> showRoot;
    engine::Handle<engine::GameObject> cardRoot;

    void Bind(engine::GameObject& root);
    // The tap areas "bgTrigger" and "shadow".
    static void SetTouches(engine::GameObject& root, bool on);
    // The closed box of `level` with its light.
    void ShowClosed(BoxLevel level);
    // The summary: the backdrop hidden, the box area and caption raised to their summary heights plus
    // `raise` over 0.5 s (tweens owned by `owner`), the caption shown, then the cards into their slots one
    // every 0.4 s. Run by the window that owns both lists.
    engine::Routine LayOut(engine::Component& owner, float raise, const std::vector<engine::Handle<engine::GameObject>>& cards,
                           const std::vector<engine::Handle<engine::GameObject>>& slots);

    static constexpr float kShadowPos3 = 239;
    static constexpr float kGetPos3 = 61;
    static constexpr float kAddPos = 140;  // both rise by this with more cards
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kCardStep = 0.4f;
};

}  // namespace game
