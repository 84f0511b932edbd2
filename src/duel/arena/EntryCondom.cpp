/*
 * Moves each arena into its own shared record, which is why `data` holds no null after this
 * constructor.
 */
#include "src/duel/arena/EntryCondom.h"

#include <utility>

namespace game {

EntryCondom::EntryCondom(std::string code, std::string success, std::vector<EntryData> arenas)
    : code(std::move(code)), success(std::move(success)) {
    data.reserve(arenas.size());
    for (EntryData& arena : arenas) data.push_back(std::make_shared<EntryData>(std::move(arena)));
}

}  // namespace game
