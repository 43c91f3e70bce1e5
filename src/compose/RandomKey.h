// The random key that orders the rows of a random draw.
#pragma once

#include "platform/Random.h"

#include <cmath>

namespace sq {

// A whole number 0 to 99000, from the shared generator.
inline int RandomKey() {
    return static_cast<int>(std::lround(Random::Next() * 99000.0));
}

} // namespace sq
