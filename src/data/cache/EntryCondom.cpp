/*
 * Turns an arena-list reply into shared records, or into nothing when the reply is refused or
 * unreadable, which lets a caller keep its cached list.
 */
#include "src/data/cache/EntryCondom.h"

#include <utility>

#include "engine/core/Log.h"
#include "src/data/replies/NetResponse.h"
#include "src/data/replies/SyncReply.h"
#include "src/data/store/JsonMapper.h"

namespace game {

// Each arena moves into its own new shared record, which is why no pointer in the list is null.
EntryCondom::EntryCondom(std::string code, std::string success, std::vector<EntryData> arenas)
    : code(std::move(code)), success(std::move(success)) {
    data.reserve(arenas.size());
    for (EntryData& arena : arenas) data.push_back(std::make_shared<EntryData>(std::move(arena)));
}

std::optional<EntryCondom> EntryCondom::Read(const NetResponse& response, const std::string& who) {
    auto reply = SyncReply<std::vector<EntryData>>::Read(response.Data, JsonMapper::Mode::Plain);
    if (!reply || !reply->Usable()) {
        engine::Log::Warning(who + ": the arena list was refused or does not read (" +
                             (reply ? "code " + reply->code + ", " + reply->error : "not a reply") +
                             "); the cached list is kept");
        return std::nullopt;
    }
    // The Usable() check has to come first, as data is dereferenced here without a further test.
    return EntryCondom(reply->code, reply->success, std::move(*reply->data));
}

}  // namespace game
