#include "platform/Random.h"

#include "platform/Clock.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace sq {
namespace {

std::vector<double> Draw(int n) {
    std::vector<double> values;
    for (int i = 0; i < n; ++i) {
        values.push_back(Random::Next());
    }
    return values;
}

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::Fix(Clock::TimePoint{} + std::chrono::hours(24 * 365 * 50));
        Random::ResetSeedCounter();
    }
    void TearDown() override { Clock::Release(); }
};

TEST_F(RandomTest, twoSeedsInTheSameInstantDrawDifferentSequences) {
    Random::Reseed();
    const auto first = Draw(16);
    Random::Reseed();
    const auto second = Draw(16);
    EXPECT_NE(first, second);
}

TEST_F(RandomTest, aFixedClockAndARestartedCounterRepeatTheSequence) {
    Random::Reseed();
    const auto first = Draw(16);
    Random::ResetSeedCounter();
    Random::Reseed();
    EXPECT_EQ(first, Draw(16));
}

TEST_F(RandomTest, valuesLieInTheHalfOpenUnitInterval) {
    Random::Reseed();
    for (double v : Draw(100000)) {
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
    }
}

TEST_F(RandomTest, aWordsTopBitsAreWhatItsFractionScalesDownTo) {
    Random::Reseed();
    const auto fractions = Draw(100000);
    Random::ResetSeedCounter();
    Random::Reseed();
    for (double fraction : fractions) {
        const std::uint64_t word = Random::NextWord();
        ASSERT_EQ(fraction, static_cast<double>(word >> 11) * 0x1.0p-53);
        ASSERT_EQ(static_cast<std::uint64_t>(std::floor(fraction * 256)), word >> 56);
    }
}

} // namespace
} // namespace sq
