#pragma once
// The base of the loading screen: runs the start-up work, counts the app open per calendar day, then
// fills the progress for maxTimeLoad seconds, or leaves early (from minTimeLoad on, every third frame)
// when the subclass says it may and fakes the rest over 0.75 s, and ends with OnLoadDone.

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace engine {
class Registry;
}

class BaseLoading : public engine::Component {
public:
    static constexpr float FakeFillSeconds = 0.75f; // of the rest after an early leave

    float maxTimeLoad = 5.0f; // seconds of the normal progress phase
    float minTimeLoad = 2.0f; // earliest second at which the progress may finish early

    static void Register(engine::Registry& r);

protected:
    // The whole sequence, in scaled seconds of the frame clock.
    engine::Sequence Loading();
    // The calendar day of the last open against the network clock's (the device's until it answered).
    virtual void CheckOpen();
    virtual engine::Sequence OnStartLoad();
    virtual void OnLoadDone() {}
    virtual void OnChangePercent(float) {}
    virtual bool ShouldLoadFaster() { return false; }
};
