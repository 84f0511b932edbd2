#pragma once

#include "src/career/CareerGame.h"

namespace game {

// The scene controller of the tutorial, made from "prefab/gamelogic/guideGame": a fixed two-arrow lesson at
// one "Basic" target 12 m away, first without wind, then with wind 2.0 from the left. It takes the career's
// camera places, hand and arrow, but leaves the career's level state, the caches and the deep-link switch
// alone and keeps no arrow count or tasks: the tutorial window ("Guide") paces the steps over the bus.
// Everything it makes is its child and goes with it on "CLOSE_SINGLE". Main thread only.
class GuideGame : public CareerGame {
public:
    static constexpr float kTargetDistance = 12;
    static constexpr float kLessonWind = 2;
    static constexpr const char* kTargetPath = "prefab/Target/Target_Basic";
    static constexpr const char* kHeroPath = "prefab/hero/hero_1";

    engine::Handle<engine::GameObject> arrows;  // the one current arrow
    engine::Handle<engine::GameObject> JianBa;
    bool secondArrow = true;

    GuideGame();

    void Awake() override;

    void StartGame(const funmsg::Payload& data) override;
    void OnGameUIEnter(const funmsg::Payload& data) override;
    void OnWindAnimOver(const funmsg::Payload& data) override;
    void OnReady(const funmsg::Payload& data) override;
    void GuideAgain(const funmsg::Payload& data);
    void Sight();
    void SetArrow();

private:
    engine::Routine LoadAssets() override;
    void ListenOwn(bool on) override;
    void KeepArrow(engine::GameObject& arrow) override;
    engine::Routine LoadTarget();
    engine::Routine LoadHero();
    void SetLessonWind(float wind);
};

}  // namespace game
