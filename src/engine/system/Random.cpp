/*
 * Passes each static call to one shared Rng under a mutex, so all callers draw from a single
 * sequence and the order of their calls decides who gets which value.
 */
#include "engine/system/Random.h"

#include "engine/system/Rng.h"

#include <mutex>

namespace engine {

namespace {
struct RandomState {
    std::mutex mutex;
    // Seeded from the machine, so a repeatable sequence needs InitState first.
    Rng rng{std::random_device{}()};
};
RandomState& State() {
    static RandomState s;
    return s;
}
} // namespace

void Random::InitState(uint32_t seed) {
    std::lock_guard lock(State().mutex);
    State().rng.InitState(seed);
}

int Random::Range(int min, int maxExclusive) {
    std::lock_guard lock(State().mutex);
    return State().rng.Range(min, maxExclusive);
}

float Random::Range(float min, float maxInclusive) {
    std::lock_guard lock(State().mutex);
    return State().rng.Range(min, maxInclusive);
}

float Random::Value() {
    std::lock_guard lock(State().mutex);
    return State().rng.Value();
}

Vec2 Random::InsideUnitCircle() {
    // Held through the whole rejection loop, so one point's coordinates come from consecutive
    // draws.
    std::lock_guard lock(State().mutex);
    return State().rng.InsideUnitCircle();
}

Vec3 Random::InsideUnitSphere() {
    std::lock_guard lock(State().mutex);
    return State().rng.InsideUnitSphere();
}

} // namespace engine
