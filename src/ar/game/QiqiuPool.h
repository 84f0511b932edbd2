#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

class Qiqiu;

// The balloons of the single-player AR game: from its first frame it makes kLimite parked balloons from the
// template `templatePath`, one per frame; lent balloons come back when they park. Balloons are children of
// the pool. Main thread only.
class QiqiuPool : public engine::Component {
public:
    static constexpr int kLimite = 15;
    static constexpr const char* kDefaultTemplate = "prefab/ar/qiqiu";

    std::vector<engine::Handle<Qiqiu>> usingList;
    std::deque<engine::Handle<Qiqiu>> unuseQueue;
    std::string templatePath = kDefaultTemplate;  // from the layout

    void Start() override;

    // The first parked balloon, else a new hidden one; null, logged, when the template yields none.
    Qiqiu* GetQiqiu();
    void RemoveFromUsing(Qiqiu& balloon);
    void Add2Unuse(Qiqiu& balloon);
    // Parks every balloon in play, the last lent first.
    void UnuseAll();

private:
    engine::Routine MakeAhead();
    const engine::Template* Template();
    Qiqiu* Make();
    std::shared_ptr<engine::Template> template_;
};

}  // namespace game
