#pragma once
// The wait before an ad facade's next load attempt.

#include <array>

namespace RerozevavFoundation::Util {

class MiscUtil {
public:
    // Seconds to wait, indexed by the number of failed attempts so far.
    static constexpr std::array<int, 7> WAIT_TIMES = {2, 2, 4, 8, 16, 32, 64};

    // From the seventh failed attempt on, every retry waits the last entry.
    static int GetWaitTimeInSeconds(int attempts);
};

} // namespace RerozevavFoundation::Util
