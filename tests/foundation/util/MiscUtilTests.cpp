/*
 * Pins the wait table: 2 seconds up to one failed attempt, then doubling to 64 from six on, with a
 * negative count treated like zero.
 */
#include "foundation/util/MiscUtil.h"

#include <gtest/gtest.h>

using RerozevavFoundation::Util::MiscUtil;

namespace {

TEST(MiscUtil, WaitGrowsWithFailedAttemptsAndStopsAtTheLastEntry) {
    const std::pair<int, int> cases[] = {{0, 2},  {1, 2},  {2, 4},     {3, 8}, {5, 32},
                                         {6, 64}, {9, 64}, {1000, 64}, {-1, 2}};
    for (const auto& [attempts, seconds] : cases)
        EXPECT_EQ(MiscUtil::GetWaitTimeInSeconds(attempts), seconds) << attempts;
}

} // namespace
