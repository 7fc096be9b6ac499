/*
 * Keeps the one full-screen ad in a process-wide slot guarded by a mutex. Open fills the slot and
 * hands out a token; Close and Click act only for the token of the ad now showing, so a scripted
 * tap or close that comes late cannot hit a later ad. Handlers are taken from the slot under the
 * lock and run after it is released.
 */
#include "sdk/ads/AdScreen.h"

#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "sdk/ads/AdDelivery.h"
#include "sdk/ads/AdUnitScenario.h"

#include <mutex>

namespace sdk {

namespace {

struct Slot {
    std::mutex mutex;
    std::uint64_t token = 0;
    // Survives Close and Reset, so tokens are not reused: after tokens 1 and 2, a Reset still
    // makes the next one 3.
    std::uint64_t nextToken = 0;
    std::optional<ShowingAd> ad;
    AdScreen::Handlers handlers;
};

Slot& S() {
    static Slot slot;
    static const bool registered =
        (engine::StaticState::AddReset("sdk.AdScreen", [] { AdScreen::Reset(); }), true);
    (void)registered;
    return slot;
}

double Now() {
    return engine::World::CurrentOrNull() ? engine::Time::RealtimeSinceStartup() : 0.0;
}

// The token of the ad on screen; 0 when none is.
std::uint64_t ShowingToken() {
    Slot& s = S();
    std::lock_guard lock(s.mutex);
    return s.token;
}

} // namespace

std::uint64_t AdScreen::Open(ShowingAd ad, Handlers handlers) {
    Slot& s = S();
    std::lock_guard lock(s.mutex);
    if (s.ad) return 0;
    ad.shownAt = Now();
    s.ad = std::move(ad);
    s.handlers = std::move(handlers);
    s.token = ++s.nextToken;
    return s.token;
}

bool AdScreen::Close(std::uint64_t token) {
    Slot& s = S();
    std::function<void(double)> close;
    double secondsShown = 0.0;
    {
        std::lock_guard lock(s.mutex);
        if (!s.ad || token == 0 || token != s.token) return false;
        // The handler is moved out and the slot emptied before the call, because the mutex is not
        // recursive: a handler that opens the next ad or asks IsShowing locks it again on this
        // thread.
        close = std::move(s.handlers.close);
        secondsShown = Now() - s.ad->shownAt;
        s.ad.reset();
        s.handlers = {};
        s.token = 0;
    }
    if (close) close(secondsShown);
    return true;
}

bool AdScreen::IsShowing() {
    Slot& s = S();
    std::lock_guard lock(s.mutex);
    return s.ad.has_value();
}

std::optional<ShowingAd> AdScreen::Showing() {
    Slot& s = S();
    std::lock_guard lock(s.mutex);
    return s.ad;
}

double AdScreen::ShowingSeconds() {
    Slot& s = S();
    std::lock_guard lock(s.mutex);
    return s.ad ? Now() - s.ad->shownAt : 0.0;
}

bool AdScreen::CloseShowingAd() {
    return Close(ShowingToken());
}

bool AdScreen::Click(std::uint64_t token) {
    std::function<void()> click;
    {
        Slot& s = S();
        std::lock_guard lock(s.mutex);
        if (!s.ad || token == 0 || token != s.token) return false;
        // Copied, not moved, as the ad stays on screen and can be tapped again.
        click = s.handlers.click;
    }
    if (click) click();
    return true;
}

bool AdScreen::ClickShowingAd() {
    return Click(ShowingToken());
}

void AdScreen::PlayScriptedUser(std::uint64_t token, const AdUnitScenario& unit, AdDelivery& delivery) {
    // A delay of 0 counts as set; only a negative one turns the step off.
    if (unit.clickAfterSeconds >= 0.0)
        delivery.After(unit.clickAfterSeconds, CallbackThread::Main, [token] { Click(token); });
    if (unit.autoCloseSeconds >= 0.0)
        delivery.After(unit.autoCloseSeconds, CallbackThread::Main, [token] { Close(token); });
}

void AdScreen::Reset() {
    Slot& s = S();
    std::lock_guard lock(s.mutex);
    s.ad.reset();
    s.handlers = {};
    s.token = 0;
}

} // namespace sdk
