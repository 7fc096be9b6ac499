#pragma once
// The device's screen as the ad networks see it: at most one full-screen ad covers it at a time. A
// network opens its ad here when it shows one; the ad stays until the network closes it by itself
// (its scenario's auto-close) or the user closes it: CloseShowingAd() is the close button of the
// desktop app's test card and of tests. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace sdk {

class AdDelivery;
struct AdUnitScenario;

struct ShowingAd {
    std::string network; // which stand-in shows it
    std::string format;  // "interstitial", "rewarded" or "app_open"
    std::string unitId;
    std::string placement;
    double shownAt = 0.0;             // world real seconds
    double rewardAfterSeconds = -1.0; // rewarded ads: watched this long earns the reward; else below 0
};

class AdScreen {
public:
    struct Handlers {
        // The network's dismiss path, told how many seconds the ad was on screen; runs after the screen
        // is free again.
        std::function<void(double secondsShown)> close;
        std::function<void()> click;
    };

    // Puts the ad on screen; 0 (and nothing happens) while another ad covers it, else a token.
    static std::uint64_t Open(ShowingAd ad, Handlers handlers);
    // Takes the ad with this token off the screen and runs its close handler; false when it is not
    // the showing ad (already closed).
    static bool Close(std::uint64_t token);
    // Runs the click handler of the ad with this token; false when it is not the showing ad.
    static bool Click(std::uint64_t token);

    static bool IsShowing();
    static std::optional<ShowingAd> Showing();
    // Seconds the showing ad has been on screen; 0 when none.
    static double ShowingSeconds();

    // The user closes the showing ad; false when there is none.
    static bool CloseShowingAd();
    // The user taps the showing ad; false when there is none.
    static bool ClickShowingAd();
    // Plays the unit's scripted user on the ad with this token: a tap after its clickAfterSeconds and a
    // close after its autoCloseSeconds, each when set, in `delivery`'s time.
    static void PlayScriptedUser(std::uint64_t token, const AdUnitScenario& unit, AdDelivery& delivery);

    // Forgets the showing ad without any notice; for a fresh test world.
    static void Reset();
};

} // namespace sdk
