#pragma once

#include <deque>
#include <vector>

#include "engine/anim/TweenHandle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/rewards/boxes/BoxLevel.h"
#include "src/rewards/boxes/OpenBoxReward.h"
#include "src/shell/BaseWindow.h"
#include "src/shell/UnsafeMsgCenter.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// The box opening (window OpenBox): the closed box drops in and jumps until tapped, then reveals the reward
// one card at a time (coins, cash, then each card of positive count in array order) on a large panel, each
// until a tap or for 4 s, and finally lays the small cards out with an OK button. It only shows what the
// opener already applied (OpenBoxGrant); the opener sets `box` and `rewardData` in the show callback. Every
// close destroys it, so each opening starts from a fresh window. Template parts: "openTxt", "Bg", "bgTrigger"
// and "shadow" (Buttons; the shadow's AudioSource), "shadow/boxImg" (Image, Animator, AudioSource),
// "cardNumObj" with "cardNum", "parOpen", "parSmoke", "lowLight", "highLight", "Gettxt", "Ok", "showRoot",
// "cardRoot"; an Animator on the root whose "enter" clip calls EnterEvent at the landing. Main thread only.
class OpenBoxWindow : public BaseWindow {
public:
    static constexpr float kCardSeconds = 4;  // an untouched card stays this long
    static constexpr float kShadowPos3 = 239;
    static constexpr float kGetPos3 = 61;
    static constexpr float kAddPos = 140;  // both rise by this with more than three cards
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kCardStep = 0.4f;
    static constexpr float kOkDelay = 0.2f;
    static constexpr const char* kCoinPanel = "prefab/ui/openbox/OpenBoxCoinPanel";
    static constexpr const char* kCashPanel = "prefab/ui/openbox/OpenBoxCashPanel";
    static constexpr const char* kEquipPanel = "prefab/ui/openbox/OpenBoxEquipPanel";
    static constexpr const char* kCoinCard = "prefab/ui/openbox/OpenBoxCoinCard";
    static constexpr const char* kCashCard = "prefab/ui/openbox/OpenBoxCashCard";
    static constexpr const char* kEquipCard = "prefab/ui/openbox/OpenBoxEquipCard";
    static constexpr const char* kCardPos = "prefab/ui/openbox/OpenBoxCardPos";

    BoxLevel box = BoxLevel::Green;
    OpenBoxReward rewardData;

    OpenBoxWindow();
    void Awake() override;
    void Start() override;

    void OnClickBox();
    void OnClickOK();
    void EnterEvent();
    void OnHomeShowPage(const funmsg::Payload& payload);

    // Read by the reveal's observers (and tests).
    int totalReward() const { return totalReward_; }
    bool allOver() const { return allOver_; }
    bool isShowing() const { return isShowing_; }
    size_t Queued() const { return datas_.size(); }
    const std::vector<engine::Handle<engine::GameObject>>& cards() const { return cards_; }
    engine::GameObject* currentShowObj() const { return currentShowObj_.Get(); }

    // The closed and opened pictures of a box level.
    static std::string ClosedSprite(BoxLevel level);
    static std::string OpenSprite(BoxLevel level);

protected:
    void RegisterWindowEvent() override;
    void RemoveWindowEvent() override;
    void OnEnter() override;
    engine::Routine EnterAnimatoion() override;
    void OnDidEnter() override;
    void OnPause() override;
    void OnResume() override;
    void OnExit() override;
    engine::Routine ExitAnimatoion() override;
    void OnDidExit() override;
    void OnBack() override;

private:
    void BuildQueue();
    void ShowNext();
    void CancelPending();
    engine::Routine AutoAdvance();
    engine::Routine FinalLayout();
    void StartFinalLayout();
    void PlayBoxSound(const char* clip);
    void SetTouches(bool on);

    std::deque<OpenBoxOneCard> datas_;
    std::vector<engine::Handle<engine::GameObject>> cards_;
    std::vector<engine::Handle<engine::GameObject>> posTemp_;
    OpenBoxOneCard currentData_;
    engine::Handle<engine::GameObject> currentShowObj_;
    int totalReward_ = 0;
    bool firstTouch_ = true;
    bool allOver_ = false;
    bool isShowing_ = false;
    bool okShown_ = false;
    engine::RoutineHandle pending_;

    engine::Handle<engine::GameObject> openTxt_;
    engine::Handle<engine::Image> boxImg_;
    engine::Handle<engine::Animator> boxAnim_;
    engine::Handle<engine::AudioSource> boxSound_;
    engine::Handle<engine::GameObject> bg_;
    engine::Handle<engine::GameObject> cardNumObj_;
    engine::Handle<engine::Text> cardNum_;
    engine::Handle<engine::ParticleSystem> parOpen_;
    engine::Handle<engine::ParticleSystem> parSmoke_;
    engine::Handle<engine::GameObject> lowLight_;
    engine::Handle<engine::GameObject> highLight_;
    engine::Handle<engine::RectTransform> shadow_;
    engine::Handle<engine::RectTransform> getTxt_;
    engine::Handle<engine::GameObject> ok_;
    engine::Handle<engine::GameObject> showRoot_;
    engine::Handle<engine::GameObject> cardRoot_;
    engine::TweenHandle pulse_;
};

}  // namespace game
