#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzz {

// Stops the run when a property the target asserts does not hold; libFuzzer keeps the input as a crash
// and the message names the property.
inline void Check(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property broken: %s\n", property);
    std::abort();
}

}  // namespace fuzz
