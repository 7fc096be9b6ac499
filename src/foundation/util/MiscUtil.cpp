/*
 * Turns a count of failed attempts into a table delay, clamped at both ends: -1 gives 2, 9 gives
 * 64.
 */
#include "foundation/util/MiscUtil.h"

#include <algorithm>

namespace RerozevavFoundation::Util {

int MiscUtil::GetWaitTimeInSeconds(int attempts) {
    const int last = static_cast<int>(WAIT_TIMES.size()) - 1;
    return WAIT_TIMES[static_cast<std::size_t>(std::clamp(attempts, 0, last))];
}

} // namespace RerozevavFoundation::Util
