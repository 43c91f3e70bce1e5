#include "platform/Random.h"

#include "platform/Clock.h"

namespace sq {

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

void Random::Reseed() {
    auto& st = state_;
    const auto nanos = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::Now().time_since_epoch())
            .count());
    std::uint64_t counter = ++st.seedsTaken;
    std::uint64_t mix = nanos ^ SplitMix64(counter);
    for (auto& word : st.s) {
        word = SplitMix64(mix);
    }
}

void Random::ResetSeedCounter() {
    state_.seedsTaken = 0;
}

} // namespace sq
