#pragma once
// Shared real-time waits; each waiter keeps its own deadline, so many sequences may await one.

#include "engine/core/Sequence.h"

namespace RerozevavFoundation::Util {

class WaitObjects {
public:
    static inline const engine::Wait::RealSeconds WaitForOneSecond{1.0f};
    static inline const engine::Wait::RealSeconds WaitFor45Seconds{45.0f};
};

} // namespace RerozevavFoundation::Util
