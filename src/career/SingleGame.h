#pragma once

#include <vector>

#include "src/career/CareerGame.h"
#include "src/shell/windows/UIWindowName.h"

namespace game {

class Target;

// The scene controller of one career level, made from "prefab/gamelogic/SingleGame" by the level info window.
// Creation turns deep-link challenges off, drops downloaded head pictures, empties the resource cache, puts
// the shot camera on the main camera and listens on the bus; the first frame places the camera and starts the
// attempt. Behind the loading screen it builds the level (scenery, targets, distance bar, archer, hand,
// arrow), then flies the camera in and opens the HUD; the first touch after the HUD has entered puts the
// player at the line. Each "Msg_Ready" re-arms the arrow and either draws the next wind or ends the level
// with its result window and its one upload. Everything it makes is its child and goes with it on
// "CLOSE_SINGLE". Main thread only.
class SingleGame : public CareerGame {
public:
    static constexpr const char* kRewardedPlacement = "Rewarded-01";

    bool ruchang = false;
    bool canRuchang = false;
    bool canshowMoreArrow = true;  // the extra-arrow offer, once per controller, replays included
    std::vector<engine::Handle<engine::GameObject>> arrows;  // in creation order
    std::vector<engine::Handle<Target>> targetList;          // in the order of the level record

    SingleGame();

    void Awake() override;
    void Start() override;
    void Update() override;

    void StartGame(const funmsg::Payload& data) override;
    void OnGameUIEnter(const funmsg::Payload& data) override;
    void OnReady(const funmsg::Payload& data) override;
    void ContinueGame(const funmsg::Payload& data);
    void ReTry(const funmsg::Payload& data);
    void Sight();
    void Ruchang() override;
    void CalWind();
    void SetArrow();
    void ReFreshTarget();
    void UnloadJianBa();

    // The level's one "checkpoint/finished" report, with the stars and tasks as they stand: called once the
    // result is final (also by a declined offer of more arrows).
    static void Upload();

private:
    engine::Routine LoadAssets() override;
    void ListenOwn(bool on) override;
    void KeepArrow(engine::GameObject& arrow) override;
    engine::Routine LoadTargets();
    engine::Routine ResumeTargetsAfter(float seconds);
    engine::Routine LoadHero();
    bool NewTouch() const;
    void EndLevel();
    void FinalWin();
    void FinalLoss();
    void CloseHudAndShow(UIWindowName window);
};

}  // namespace game
