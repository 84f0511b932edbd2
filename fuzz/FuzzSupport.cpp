// The start-up every target shares, linked into each.
#include "fuzz/FuzzSupport.h"

#include "engine/core/Log.h"
#include "src/data/store/JsonMapper.h"

// The console stays quiet (every refusal logs a line), and the record mapper is set up as the game's
// start-up leaves it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsole(false);
    fuzz::Check(game::JsonMapper::SetCulture("zh"), "the start-up culture exists");
    game::JsonMapper::RegisterReadingConversions();
    return 0;
}
