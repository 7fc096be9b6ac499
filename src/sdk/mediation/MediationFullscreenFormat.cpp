/*
 * Runs full-screen ads per unit: Load books a delayed FinishLoad, a fill makes the unit ready, and
 * Show spends that ad on the shared AdScreen, whose handlers report the click and the close.
 * _mutex guards the units. Outcomes reach the app as events on the scenario's callback thread, so
 * Load and Show return nothing. There is no automatic reload: after a failed load or a shown ad
 * the app has to call Load again.
 */
#include "sdk/mediation/MediationFullscreenFormat.h"

#include "engine/core/Log.h"
#include "sdk/ads/AdScreen.h"
#include "sdk/mediation/MediationSdk.h"

namespace sdk {

MediationFullscreenFormat::MediationFullscreenFormat(MediationSdk& sdk, std::string format, bool rewarded)
    : _sdk(sdk), _format(std::move(format)), _rewarded(rewarded) {}

void MediationFullscreenFormat::Reset() {
    std::lock_guard lock(_mutex);
    _units.clear();
    OnLoaded.Clear();
    OnLoadFailed.Clear();
    OnDisplayFailed.Clear();
    OnDisplayed.Clear();
    OnHidden.Clear();
    OnClicked.Clear();
    OnRevenuePaid.Clear();
    OnRewardReceived.Clear();
}

void MediationFullscreenFormat::Notify(std::function<void()> notice) {
    _sdk.Delivery().After(0.0, _sdk.Scenario().callbackThread, std::move(notice));
}

void MediationFullscreenFormat::Load(const std::string& unitId) {
    const MediationScenario scenario = _sdk.Scenario();
    {
        std::lock_guard lock(_mutex);
        Unit& unit = _units[unitId];
        // Counts every call, while accepted counts only the loads that start and supplies the
        // scripted index. Three quick calls on an idle unit give a LoadCount of 3 but one load,
        // with index 0.
        ++unit.loads;
        if (!unitId.empty() && _sdk.IsInitialized()) {
            // A unit that is loading or holds an ad ignores another load, as the real SDK does.
            if (unit.loading || unit.ready) return;
            unit.loading = true;
            const int index = unit.accepted++;
            _sdk.Delivery().After(scenario.Unit(unitId).loadSeconds, scenario.callbackThread,
                                  [this, unitId, index] { FinishLoad(unitId, index); });
            return;
        }
    }
    // Only refused calls get here. An empty id is reported as such even when the SDK is not
    // initialized either.
    const MediationErrorInfo error =
        unitId.empty() ? MediationErrorInfo{ErrorInvalidUnitId, "Invalid ad unit identifier"}
                       : MediationErrorInfo{ErrorNotInitialized, "The SDK is not initialized"};
    engine::Log::Warning("Mediation SDK: ", _format, " load of \"", unitId, "\" refused: ", error.message);
    Notify([this, unitId, error] { OnLoadFailed.Raise(unitId, error); });
}

void MediationFullscreenFormat::FinishLoad(const std::string& unitId, int loadIndex) {
    const MediationUnitScenario scenario = _sdk.Scenario().Unit(unitId);
    MediationAdInfo info;
    bool filled = false;
    {
        std::lock_guard lock(_mutex);
        Unit& unit = _units[unitId];
        // Cleared with or without a fill, since a unit left loading would ignore further loads.
        unit.loading = false;
        filled = scenario.LoadFills(loadIndex);
        if (filled) {
            unit.ready = true;
            unit.ad = MediationAdInfo{unitId, _format, scenario.networkName, "", scenario.revenue};
            info = unit.ad;
        }
    }
    if (filled)
        OnLoaded.Raise(unitId, info);
    else
        OnLoadFailed.Raise(unitId, MediationErrorInfo{scenario.errorCode, scenario.errorMessage});
}

bool MediationFullscreenFormat::IsReady(const std::string& unitId) const {
    std::lock_guard lock(_mutex);
    const auto it = _units.find(unitId);
    return it != _units.end() && it->second.ready;
}

int MediationFullscreenFormat::LoadCount(const std::string& unitId) const {
    std::lock_guard lock(_mutex);
    const auto it = _units.find(unitId);
    return it == _units.end() ? 0 : it->second.loads;
}

// Show calls this twice with _mutex held, so it must not lock it; it only queues the notice.
void MediationFullscreenFormat::FailDisplay(const std::string& unitId, MediationErrorInfo error,
                                            MediationAdInfo info) {
    Notify([this, unitId, error, info] { OnDisplayFailed.Raise(unitId, error, info); });
}

void MediationFullscreenFormat::Show(const std::string& unitId, const std::string& placement) {
    const MediationUnitScenario scenario = _sdk.Scenario().Unit(unitId);
    MediationAdInfo info;
    {
        std::lock_guard lock(_mutex);
        Unit& unit = _units[unitId];
        // Without a ready ad the failure notice still names the unit, format and placement, with
        // an empty network and zero revenue.
        info = unit.ready ? unit.ad : MediationAdInfo{unitId, _format, "", "", 0.0};
        info.placement = placement;
        if (!unit.ready) {
            FailDisplay(unitId, {ErrorNotReady, "No ad is ready for the unit"}, info);
            return;
        }
        // Tested before the ad is marked as used, so an ad refused because of another one stays
        // ready for a later Show.
        if (AdScreen::IsShowing()) {
            FailDisplay(unitId, {ErrorAnotherAdShowing, "Another ad is already showing"}, info);
            return;
        }
        // Showing uses the ad up, whether or not it displays.
        unit.ready = false;
    }
    if (scenario.showFails) {
        FailDisplay(unitId, {ErrorDisplayFailed, "The ad failed to display"}, info);
        return;
    }
    // -1 stands for no reward; Closed accepts only values from 0 up.
    const double rewardAfter = _rewarded ? scenario.rewardAfterSeconds : -1.0;
    AdScreen::Handlers handlers;
    // The handlers hold their own copy of info, because the unit can load a new ad while this one
    // is on screen.
    handlers.close = [this, info, rewardAfter](double secondsShown) {
        Closed(info, secondsShown, rewardAfter);
    };
    handlers.click = [this, unitId, info] {
        Notify([this, unitId, info] { OnClicked.Raise(unitId, info); });
    };
    const std::uint64_t token =
        AdScreen::Open(ShowingAd{"mediation", _format, unitId, placement, 0.0, rewardAfter}, handlers);
    // The screen can be taken between the test above and Open; unlike there, this ad is already
    // spent.
    if (token == 0) {
        FailDisplay(unitId, {ErrorAnotherAdShowing, "Another ad is already showing"}, info);
        return;
    }
    // One notice raises both events, which fixes their order, and it is queued before the scripted
    // user can click or close.
    Notify([this, unitId, info] {
        OnDisplayed.Raise(unitId, info);
        OnRevenuePaid.Raise(unitId, info);
    });
    AdScreen::PlayScriptedUser(token, scenario, _sdk.Delivery());
}

void MediationFullscreenFormat::Closed(MediationAdInfo info, double secondsShown, double rewardAfterSeconds) {
    const bool rewarded = _rewarded && rewardAfterSeconds >= 0.0 && secondsShown >= rewardAfterSeconds;
    const std::string unitId = info.adUnitIdentifier;
    Notify([this, unitId, info, rewarded] {
        if (rewarded) OnRewardReceived.Raise(unitId, MediationReward{"reward", 1}, info);
        OnHidden.Raise(unitId, info);
    });
}

} // namespace sdk
