#pragma once
// One adapter's place in its format's mediation list. Only waitingSeconds is read (of the first
// interstitial and rewarded adapter); the others are carried along.

#include <cstdint>

namespace engine {
class Registry;
}

namespace RerozevavFoundation::Config {

struct PriorityConfig {
    std::int32_t priority = 0;
    std::int32_t waitingSeconds = 0; // how long a show waits for the first network before another's ad
    std::int32_t maxImpressionCount = 0;

    static void Register(engine::Registry& registry);
};

} // namespace RerozevavFoundation::Config
