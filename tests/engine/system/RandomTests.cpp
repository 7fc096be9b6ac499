/*
 * Checks the seeded generator Rng and the global Random stream for repeatability, range limits and
 * even spread. Both yield one sequence per seed, and each draw moves the sequence on, so a
 * comparison has to make the same calls in the same order. The statistical tests use fixed seeds,
 * so their outcome does not change between runs, and their thresholds sit well below the expected
 * counts to catch a wrong distribution and not ordinary scatter.
 */
#include "engine/system/Random.h"
#include "engine/system/Rng.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

using namespace engine;

namespace {

// Draws a mixed run of every call, so any difference in any mapping shows.
std::vector<float> MixedRun(Rng& rng) {
    std::vector<float> out;
    // A call that used up a different number of random words would also shift the values drawn
    // after it.
    for (int i = 0; i < 50; ++i) {
        out.push_back(static_cast<float>(rng.Range(-100, 100)));
        out.push_back(rng.Range(-3.0f, 9.0f));
        out.push_back(rng.Value());
        Vec2 p = rng.InsideUnitCircle();
        out.push_back(p.x);
        out.push_back(p.y);
    }
    return out;
}

TEST(RngTest, SameSeedGivesTheSameSequence) {
    Rng a(42), b(42), c(43);
    std::vector<float> first = MixedRun(a);
    EXPECT_EQ(first, MixedRun(b));
    EXPECT_NE(first, MixedRun(c));
    // The generator has already advanced by a whole run, so this shows that InitState discards the
    // old position.
    a.InitState(42);
    EXPECT_EQ(MixedRun(a), first);
}

TEST(RngTest, WordsAreTheStandardGenerators) {
    // The 10000th word of the standard generator from its default seed is fixed by the C++ standard.
    Rng rng;
    uint32_t word = 0;
    for (int i = 0; i < 10000; ++i)
        word = rng.NextUInt();
    EXPECT_EQ(word, 4123659995u);
    rng.InitState(5489u);
    // The seed 5489 is the standard default, and 3499211612 is the first word it gives. Value()
    // keeps the top 24 bits, which a float holds exactly, and divides by 2^24 - 1, so 1.0 itself
    // can occur. Here 13668795 / 16777215 is about 0.8147.
    EXPECT_FLOAT_EQ(rng.Value(), static_cast<float>(3499211612u >> 8) / 16777215.0f);
}

TEST(RandomTest, GlobalStreamRepeatsAfterInitState) {
    Random::InitState(1234);
    std::vector<float> first;
    for (int i = 0; i < 20; ++i) {
        first.push_back(static_cast<float>(Random::Range(0, 1000)));
        first.push_back(Random::Range(0.0f, 1.0f));
        first.push_back(Random::Value());
        first.push_back(Random::InsideUnitCircle().x);
    }
    Random::InitState(1234);
    Rng same(1234);
    for (int i = 0; i < 20; ++i) {
        // Four values were stored per round, in the order of these calls, so index i * 4 + k is
        // the k-th call of round i.
        EXPECT_EQ(static_cast<float>(Random::Range(0, 1000)), first[i * 4]);
        EXPECT_EQ(Random::Range(0.0f, 1.0f), first[i * 4 + 1]);
        EXPECT_EQ(Random::Value(), first[i * 4 + 2]);
        EXPECT_EQ(Random::InsideUnitCircle().x, first[i * 4 + 3]);
    }
    // The global stream is the same sequence as a separate Rng with the same seed.
    EXPECT_EQ(static_cast<float>(same.Range(0, 1000)), first[0]);
}

TEST(RngTest, IntRangeStaysInBoundsAndReachesEveryValue) {
    struct Case {
        int min, max;
    };
    // The upper bound is excluded, so {-1, 0} can only give -1. The full int range and the ranges
    // at its ends would expose overflow in max - min.
    const Case cases[] = {{0, 10},
                          {-5, 5},
                          {-1, 0},
                          {5, 6},
                          {0, 2},
                          {INT_MIN, INT_MAX},
                          {INT_MAX - 3, INT_MAX},
                          {INT_MIN, INT_MIN + 3}};
    Rng rng(7);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 3000; ++i) {
            int v = rng.Range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
            seen.insert(v);
        }
        // INT_MAX - INT_MIN does not fit in an int, so the subtraction is done in 64 bits.
        int64_t span = static_cast<int64_t>(c.max) - c.min;
        // With at most 20 values, 3000 draws reach each of them; the full int range is too wide to
        // be covered.
        if (span <= 20) {
            EXPECT_EQ(static_cast<int64_t>(seen.size()), span) << c.min << ".." << c.max;
        }
    }
}

TEST(RngTest, EmptyOrReversedIntRangeGivesMin) {
    Rng rng(7);
    // The first argument is returned even when it is the larger one: {10, 2} gives 10.
    const std::pair<int, int> cases[] = {{3, 3}, {10, 2}, {0, -1}, {INT_MAX, INT_MIN}};
    for (auto [min, max] : cases)
        EXPECT_EQ(rng.Range(min, max), min) << min << ".." << max;
}

TEST(RngTest, FloatRangeIsInclusiveInEitherOrder) {
    struct Case {
        float min, max;
    };
    // The last pair lies only a few float steps apart, so a rounding error in the scaling would
    // show as a value outside the bounds.
    const Case cases[] = {{0.0f, 1.0f}, {-2.5f, 2.5f},   {3.0f, 3.0f},
                          {5.0f, 1.0f}, {-1e30f, 1e30f}, {0.1f, 0.1000001f}};
    Rng rng(11);
    for (const Case& c : cases) {
        float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        for (int i = 0; i < 2000; ++i) {
            float v = rng.Range(c.min, c.max);
            ASSERT_GE(v, lo) << c.min << ".." << c.max;
            ASSERT_LE(v, hi) << c.min << ".." << c.max;
        }
    }
}

TEST(RngTest, ValueCoversTheUnitInterval) {
    Rng rng(3);
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        float v = rng.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    // Of 20000 even draws, about 20 fall within 0.001 of each end.
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

TEST(RngTest, InsideUnitCircleFillsTheDisc) {
    Rng rng(5);
    int quadrants[4] = {};
    int nearRim = 0;
    for (int i = 0; i < 4000; ++i) {
        Vec2 p = rng.InsideUnitCircle();
        ASSERT_LE(p.SqrLength(), 1.0f);
        // The signs of x and y form a two-bit index, so an even spread puts about 1000 of the 4000
        // points in each quadrant.
        ++quadrants[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0)];
        if (p.Length() > 0.9f) ++nearRim;
    }
    for (int q : quadrants)
        EXPECT_GT(q, 800);
    // An even spread puts 19% of the area beyond radius 0.9.
    EXPECT_GT(nearRim, 600);
}

TEST(RngTest, InsideUnitSphereFillsTheBall) {
    Rng rng(7);
    int octants[8] = {};
    int nearShell = 0;
    for (int i = 0; i < 8000; ++i) {
        Vec3 p = rng.InsideUnitSphere();
        ASSERT_LE(p.SqrLength(), 1.0f);
        // Three sign bits select one of eight octants, each expecting about 1000 points.
        ++octants[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0) + (p.z >= 0 ? 4 : 0)];
        if (p.Length() > 0.9f) ++nearShell;
    }
    for (int o : octants)
        EXPECT_GT(o, 800);
    // An even spread puts 27% of the volume beyond radius 0.9.
    EXPECT_GT(nearShell, 1900);
    EXPECT_LT(nearShell, 2450);
}

} // namespace
