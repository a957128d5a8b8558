// The random choices of a crash suite: a fresh seed each run, or the one BRINDLE_CRASH_SEED
// names, so that a failing run can be repeated.
#pragma once

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>

namespace crash_test {

inline constexpr const char* kSeedVariable = "BRINDLE_CRASH_SEED";
// After the chosen record mark a kill waits up to this long, so that it lands anywhere
// inside the saves that follow rather than just after a mark.
inline constexpr int kMaxKillDelayUs = 2000;

inline unsigned ChosenSeed()
{
    if (const char* szSeed = std::getenv(kSeedVariable))
        return static_cast<unsigned>(std::strtoul(szSeed, nullptr, 10));
    return std::random_device{}();
}

// When a round kills its child: after nRecords record marks, and delay after the last.
struct KillMoment {
    int nRecords;
    std::chrono::microseconds delay;

    std::string Text(int nRound) const
    {
        return "round " + std::to_string(nRound) + ": kill after " + std::to_string(nRecords) + " records and " +
               std::to_string(delay.count()) + " us";
    }
};

// The kill moments of a suite's rounds, after nFirst to nLast records, from the chosen seed.
class KillMoments {
public:
    KillMoments(int nFirst, int nLast) : m_seed(ChosenSeed()), m_random(m_seed), m_records(nFirst, nLast) {}

    // For the suite's trace: how to repeat its rounds.
    std::string SeedText() const
    {
        return "seed " + std::to_string(m_seed) + " (set " + kSeedVariable + " to repeat it)";
    }

    KillMoment Next()
    {
        const int nRecords = m_records(m_random);
        return {nRecords, std::chrono::microseconds(m_delay(m_random))};
    }

private:
    unsigned m_seed;
    std::mt19937 m_random;
    std::uniform_int_distribution<int> m_records;
    std::uniform_int_distribution<int> m_delay{0, kMaxKillDelayUs};
};

}  // namespace crash_test
