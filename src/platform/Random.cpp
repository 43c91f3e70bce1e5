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

std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

} // namespace

Random::State& Random::Instance() {
    static State state;
    return state;
}

void Random::Reseed() {
    auto& st = Instance();
    const auto nanos = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::Now().time_since_epoch())
            .count());
    std::uint64_t counter = ++st.seedsTaken;
    std::uint64_t mix = nanos ^ SplitMix64(counter);
    for (auto& word : st.s) {
        word = SplitMix64(mix);
    }
}

double Random::Next() {
    // xoshiro256**
    auto& s = Instance().s;
    const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return static_cast<double>(result >> 11) * 0x1.0p-53;
}

void Random::ResetSeedCounter() {
    Instance().seedsTaken = 0;
}

} // namespace sq
