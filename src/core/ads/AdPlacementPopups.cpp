/*
 * Logs each popup request and then raises it on a static event, leaving the showing to whoever
 * listens. The events belong to the class and not to an object, so their listeners stay until
 * removed or cleared.
 */
#include "core/ads/AdPlacementPopups.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"

engine::Event<> AdPlacementPopups::OnNoInternetRequested;
engine::Event<std::string> AdPlacementPopups::OnToastRequested;

void AdPlacementPopups::ShowNoInternet() {
    engine::Log::Info("AdPlacementPopups: no-internet popup");
    OnNoInternetRequested.Raise();
}

void AdPlacementPopups::ShowToast(const std::string& text) {
    engine::Log::Info("AdPlacementPopups: toast \"", text, "\"");
    OnToastRequested.Raise(text);
}

void AdPlacementPopups::Register() {
    // Clears both lists, or listeners added by one test would still be called in the next.
    engine::StaticState::AddReset("AdPlacementPopups", [] {
        OnNoInternetRequested.Clear();
        OnToastRequested.Clear();
    });
}
