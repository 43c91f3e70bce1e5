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

    static double Next() { return static_cast<double>(NextWord() >> 11) * 0x1.0p-53; }
    // The same draw as the whole word it comes from: Next() is its top 53 bits as a fraction,
    // so its top bits are what Next() * 2^k rounds down to. Inline, as shuffling a whole bank
    // takes millions of draws.
    static std::uint64_t NextWord() {
        // xoshiro256**
        auto& s = state_.s;
        const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }

    // Tests: restart the seed counter, so that a fixed clock gives a repeatable sequence.
    static void ResetSeedCounter();

private:
    struct State {
        std::uint64_t s[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull,
                              0x2545F4914F6CDD1Dull};
        std::uint64_t seedsTaken = 0;
    };
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    static State state_;
};

inline Random::State Random::state_{};

} // namespace sq
