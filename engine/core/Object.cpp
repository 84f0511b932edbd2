/*
 * Ends the program on a dead handle, flushing the log first because abort runs no destructors or
 * exit handlers.
 */
#include "engine/core/Object.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

void DeadHandleDereferenced(const char* where) {
    Log::Flush();  // the lines that led here
    std::fprintf(stderr, "Dead handle dereferenced (%s): its target was destroyed; check the handle first\n",
                 where);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
