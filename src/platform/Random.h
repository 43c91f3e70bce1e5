// The one random generator of the program: uniform values in [0, 1).
//
// Every shuffle re-seeds it from the time of day. A seed taken from the clock alone would make
// two shuffles in the same instant draw the same sequence (an exam simulation makes sixteen
// orderings in a row), so each seed also mixes in how many seeds came before it.
#pragma once

#include <cstdint>

namespace sq {

class Random {
public:
    // A fresh seed from the clock and the seed counter.
    static void Reseed();

    static double Next();

    // Tests: restart the seed counter, so that a fixed clock gives a repeatable sequence.
    static void ResetSeedCounter();

private:
    struct State {
        std::uint64_t s[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull,
                              0x2545F4914F6CDD1Dull};
        std::uint64_t seedsTaken = 0;
    };
    static State& Instance();
};

} // namespace sq
