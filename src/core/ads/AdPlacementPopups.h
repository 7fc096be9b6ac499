#pragma once
// What the ad placements show the player when no ad can be shown: the no-internet popup and the toast.
// The screens layer does not offer those popups yet, so each request is logged and raised on the
// events below; the screens layer listens to them (or this class calls its popups once they exist).
// Main thread.

#include "engine/core/Event.h"

#include <string>

class AdPlacementPopups {
public:
    static constexpr const char* VideoAdsNotAvailableText = "Video ads not avaliable\nPlease try again";

    static void ShowNoInternet();
    static void ShowToast(const std::string& text);

    static engine::Event<> OnNoInternetRequested;
    static engine::Event<std::string> OnToastRequested;

    // Registers the reset of the listener lists for tests.
    static void Register();
};
