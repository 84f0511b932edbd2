#include "src/verararo/MatchRules.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace game {

namespace {

MatchRules* installed = nullptr;

}  // namespace

MatchRules& MatchRules::Get() {
    if (!installed) {
        // A programming fault: start-up installs the rules before any match can be played.
        engine::Log::Error("MatchRules: no rules installed");
        std::abort();
    }
    return *installed;
}

void MatchRules::Install(MatchRules* rules) { installed = rules; }

}  // namespace game
