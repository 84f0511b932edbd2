#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/TweenHandle.h"
#include "engine/core/Math.h"
#include "src/data/tables/ArrowLevel.h"
#include "src/data/tables/HuntingScene.h"
#include "src/verararo/ModeGame.h"

namespace game {

class Breath;
class CombineHand;
class HuntingAIHeroContrl;
class HuntingArrowCotrl;
class HuntingHeroContrl;
struct HuntingAnimalConfig;

// The scene controller of one hunting match, made from "prefab/gamelogic/HuntingGame" by the matching
// window once `HuntingGameConfig` holds the arena and the match reply. Creation sets mode 10, turns deep-link
// challenges off, drops downloaded head pictures, empties the resource cache, reseeds the random generator,
// puts the shot camera on the main camera and listens on the bus; the first frame places the camera and
// picks the scene layout by the arena's `useEditorLevel`. Behind the loading screen it builds the map, both
// hunters' bodies and hands, their arrows, the shrubs at the escape points and the start animals; then it
// sweeps the camera over the map and opens the HUD. From the first wind animation on it keeps the live
// animals between the layout's minimum and maximum (one load at a time) and gives each hunter a new arrow
// after each shot. Everything it makes is its child and goes with it on "CLOSE_ONEVSONE".
//
// Bus payloads: "Msg_Ready" none (after a shot) or a bool (an attack broke the draw off: no new arrow);
// "Msg_HuntingAnimalEscape" the animal's index (int); "Msg_HuntingAnimalDeath" the flag the dead animal
// placed (engine::Handle<engine::GameObject>). Positions are world units, times seconds. Main thread only.
class HuntingGame : public ModeGame {
public:
    static constexpr const char* kMapPathPrefix = "prefab/cj/huntingScene-";
    static constexpr const char* kHandPath = "prefab/hero/bones";
    static constexpr const char* kArrowPathPrefix = "prefab/arrow/arrow_";
    static constexpr const char* kAnimalPathPrefix = "prefab/animal/";
    static constexpr const char* kShrubPathPrefix = "prefab/hunting/guanmu-";
    static constexpr const char* kAnimalNamePrefix = "animal-";

    engine::Vector3 StartPos;
    engine::Vector3 ReadyPos1;
    engine::Vector3 ReadyPos2;
    engine::Handle<engine::GameObject> Hero1;
    engine::Handle<CombineHand> combine1;
    engine::Handle<HuntingHeroContrl> contrl1;
    engine::Handle<engine::GameObject> Hero2;
    engine::Handle<CombineHand> combine2;
    engine::Handle<HuntingAIHeroContrl> contrl2;
    engine::Handle<HuntingArrowCotrl> curArrows1;
    engine::Handle<HuntingArrowCotrl> curArrows2;
    std::vector<engine::Handle<engine::GameObject>> escapePointsList;
    std::map<int, engine::Handle<engine::GameObject>> animalDic;  // live animals by index
    int animalIndex = 0;                                          // the next animal's; never reused
    HuntingScene huntingScene;
    bool startGame = false;
    bool needLoadAni = false;
    bool isLoadingAni = false;  // a spawner load is in flight
    float loadAniTime = 0;      // spawn timer

    HuntingGame();

    void Awake() override;
    void Start() override;
    void Update() override;

    void StartGame(const funmsg::Payload& data) override;
    void OnGameUIEnter(const funmsg::Payload& data) override;
    void OnWindAnimOver(const funmsg::Payload& data) override;
    void OnReady(const funmsg::Payload& data) override;
    void OnAIReady(const funmsg::Payload& data);
    void RemoveAnimal(const funmsg::Payload& data);
    void CreateFlag(const funmsg::Payload& data);

    void RecordCameraPos();
    void ResetCameraPos();
    void InitData();
    void Sight();
    void Ruchang();
    void SetArrow();
    void SetAIArrow();

    const std::vector<engine::Handle<engine::GameObject>>& GetEscapePointsList() const {
        return escapePointsList;
    }
    engine::Vector3 GetOwnPosition() const { return ReadyPos1; }
    engine::Vector3 GetAIPosition() const { return ReadyPos2; }
    const std::map<int, engine::Handle<engine::GameObject>>& GetAnimalDic() const { return animalDic; }

private:
    engine::Routine LoadAssets() override;
    engine::Routine LoadMan();
    engine::Routine DressAIBody();
    engine::Routine LoadHand();
    engine::Routine LoadArrow();
    engine::Routine LoadPoints();
    engine::Routine LoadStartAnimal();
    engine::Routine LoadAnimal(int id, HuntingPoint point);
    void MakePlayerHand(const engine::Template& templ);
    void MakeAIHand(const engine::Template& templ);
    // The hand model of hunter `playerIndex` (1 player, 2 AI) with the bow, arrow and sight categories
    // mounted, under the controller at `stand`, unrotated, at unit scale; kept in the three handles.
    engine::GameObject& MakeHand(const engine::Template& templ, int playerIndex, int bow, int arrow,
                                 int sight, engine::Vector3 stand, engine::Handle<engine::Transform>& hand,
                                 engine::Handle<Breath>& breath, engine::Handle<CombineHand>& combine);
    HuntingArrowCotrl* ArmArrow(engine::GameObject& object, int playerIndex, float speed);
    // A new parked arrow of the category loaded at once; null, logged, when it has no model.
    HuntingArrowCotrl* NewArrow(int category, int playerIndex, float speed);
    void LoadPoint(const HuntingPoint& point, const std::string& shrubPath);
    void SpawnStep();
    void RandomLoadAnimal();
    void ListenOwn(bool on) override;
    void StopCamera() override;

    int EntryId() const;

    bool warnedNoBirthPoint_ = false;
    engine::TweenHandle sight_;
};

}  // namespace game
