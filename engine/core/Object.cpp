#include "engine/core/Object.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void DeadHandleDereferenced(const char* where) {
    std::fprintf(stderr, "Dead handle dereferenced (%s): its target was destroyed; check the handle first\n",
                 where);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
