/*
 * Answers a load request from the scenario with an ad or an error, raised later through the SDK's
 * delivery. The unit's load index decides between the two, so one run can mix fills and failures.
 * Each queued job shares ownership of the loader, which keeps it alive until the answer.
 */
#include "sdk/thirdnetwork/ThirdNetworkAppOpenAdLoader.h"

#include "sdk/thirdnetwork/ThirdNetworkSdk.h"

namespace sdk {

void ThirdNetworkAppOpenAdLoader::LoadAd(const ThirdNetworkAdRequestConfiguration& configuration) {
    ThirdNetworkSdk& sdk = ThirdNetworkSdk::Get();
    const ThirdNetworkScenario scenario = sdk.Scenario();
    const std::string unitId = configuration.adUnitId;
    auto self = shared_from_this();
    if (unitId.empty()) {
        sdk.Delivery().After(0.0, scenario.callbackThread, [self] {
            self->OnAdFailedToLoad.Raise(ThirdNetworkAdRequestError{2, "Invalid ad unit id", ""});
        });
        return;
    }
    // Counted after the empty id is turned away, so such a request uses up no index.
    const int index = sdk.CountLoad(unitId);
    // Refers into the local scenario copy, so the jobs below capture values and not this
    // reference.
    const ThirdNetworkUnitScenario& unit = scenario.Unit(unitId);
    if (unit.LoadFills(index)) {
        sdk.Delivery().After(unit.loadSeconds, scenario.callbackThread, [self, unitId] {
            self->OnAdLoaded.Raise(std::make_shared<ThirdNetworkAppOpenAd>(unitId));
        });
    } else {
        const ThirdNetworkAdRequestError error{unit.errorCode, unit.errorMessage, unitId};
        sdk.Delivery().After(unit.loadSeconds, scenario.callbackThread,
                             [self, error] { self->OnAdFailedToLoad.Raise(error); });
    }
}

} // namespace sdk
