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

class ARArrowCotrl;

// The arrows of one player in the AR games: each template given makes kLimite parked arrows in advance,
// one per frame; a lent arrow comes back when it parks. Arrows are children of the pool. Main thread only.
class ArrowPool : public engine::Component {
public:
    static constexpr int kLimite = 8;

    std::vector<engine::Handle<ARArrowCotrl>> usingList;
    std::deque<engine::Handle<ARArrowCotrl>> unuseQueue;

    // Loads the template at once and starts making kLimite arrows from it. A path that yields no object is
    // logged and leaves the template as it was.
    void LoadPrefab(const std::string& path);
    // The first parked arrow, else a new hidden one; null, logged, before any template. The caller readies
    // it.
    ARArrowCotrl* GetArrow();
    void RemoveFromUsing(ARArrowCotrl& arrow);
    void Add2Unuse(ARArrowCotrl& arrow);
    // Stops the advance making and destroys every arrow and the pool itself.
    void Destroy();

private:
    engine::Routine MakeAhead(std::shared_ptr<engine::Template> templ);
    ARArrowCotrl* Make(const engine::Template& templ);
    std::shared_ptr<engine::Template> template_;
};

}  // namespace game
