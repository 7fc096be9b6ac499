/*
 * Drives loading as one coroutine whose steps subclasses fill in. OnStartLoad is awaited to its
 * end and CheckOpen records the open before the progress loop starts, so ShouldLoadFaster can rely
 * on the updated counts.
 */
#include "screens/loading/BaseLoading.h"

#include "core/data/SystemData.h"
#include "core/time/WorldTimeAPI.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"

namespace {
// The network clock's time, or the device's when the scene has no clock.
engine::DateTime CurrentDateTime() {
    if (WorldTimeAPI* clock = WorldTimeAPI::Instance.Get()) return clock->GetCurrentDateTime();
    return engine::DateTime::Now();
}
} // namespace

engine::Sequence BaseLoading::Loading() {
    co_await OnStartLoad();
    CheckOpen();
    float elapsed = 0.0f;
    float progress = 0.0f;
    int step = 0;
    while (elapsed < maxTimeLoad) {
        ++step;
        elapsed += engine::Time::DeltaTime();
        // Can pass 1 on the last frame: 5.02 s of 5 gives 1.004, so receivers of the percentage
        // must allow for it.
        progress = elapsed / maxTimeLoad;
        OnChangePercent(progress);
        if (step % 3 == 0 && elapsed >= minTimeLoad && ShouldLoadFaster()) break;
        co_await engine::Wait::NextFrame{};
    }
    if (progress >= 1.0f) {
        OnLoadDone();
        co_return;
    }
    // Leaving at 2 s of 5 gives progress 0.4 and rest 0.6; halfway through the fake fill the bar
    // is at 0.7. With maxTimeLoad 0 the loop above is skipped and this fill covers the whole bar.
    const float rest = 1.0f - progress;
    for (float t = 0.0f; t < FakeFillSeconds;) {
        t += engine::Time::DeltaTime();
        OnChangePercent(progress + t / FakeFillSeconds * rest);
        co_await engine::Wait::NextFrame{};
    }
    OnLoadDone();
}

void BaseLoading::CheckOpen() {
    const int count = SystemData::CountOpenInOneDay();
    const engine::DateTime last = SystemData::LastOpenDate();
    const engine::DateTime now = CurrentDateTime();
    // Only dates are compared, so opens at 23:59 and 00:01 fall on different days and the count
    // restarts at 1.
    SystemData::SetCountOpenInOneDay(last.Date() == now.Date() ? count + 1 : 1);
    SystemData::SetLastOpenDate(CurrentDateTime());
    engine::Prefs::Save();
}

engine::Sequence BaseLoading::OnStartLoad() {
    co_return;
}

void BaseLoading::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, BaseLoading)
        .Field("maxTimeLoad", &BaseLoading::maxTimeLoad, 0.0f, 600.0f)
        .Field("minTimeLoad", &BaseLoading::minTimeLoad, 0.0f, 600.0f);
}
