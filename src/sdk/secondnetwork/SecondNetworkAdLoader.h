#pragma once
// How the second network answers the load of an ad object (a full-screen ad or a native overlay): on
// the scenario's callback thread after the unit's latency, with a new ad when the load fills and with
// the unit's error when it does not; at once with an error for an empty unit id, or when the load
// cannot start because the SDK was never initialised.

#include "sdk/secondnetwork/SecondNetworkNoticeTypes.h"
#include "sdk/secondnetwork/SecondNetworkSdk.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sdk {

template <typename Ad> class SecondNetworkAdLoader {
public:
    // The ad, or none and the error.
    using Callback = std::function<void(std::shared_ptr<Ad>, std::optional<SecondNetworkAdError>)>;

    // `make()` builds the ad of a load that fills. With `startInitialisation` a load before any
    // Initialize starts one itself, as the network's views do.
    static void Load(const std::string& unitId, bool startInitialisation,
                     std::function<std::shared_ptr<Ad>()> make, Callback callback) {
        SecondNetworkSdk& sdk = SecondNetworkSdk::Get();
        // The ad, or the error when there is none.
        auto answer = [&sdk, callback](std::shared_ptr<Ad> ad, SecondNetworkAdError error, double delay) {
            sdk.Delivery().After(delay, sdk.Scenario().callbackThread, [callback, ad, error] {
                if (!callback) return;
                if (ad)
                    callback(ad, std::nullopt);
                else
                    callback(nullptr, error);
            });
        };
        if (unitId.empty()) {
            answer(nullptr, SecondNetworkAdError{SecondNetworkSdk::ErrorInvalidRequest, "Invalid ad unit id"},
                   0.0);
            return;
        }
        if (startInitialisation && !sdk.IsInitialized()) sdk.Initialize(nullptr);
        const bool accepted = sdk.WhenInitialized([&sdk, unitId, make, answer] {
            const int index = sdk.CountLoad(unitId);
            const SecondNetworkUnitScenario unit = sdk.Scenario().Unit(unitId);
            if (unit.LoadFills(index))
                answer(make(), SecondNetworkAdError{}, unit.loadSeconds);
            else
                answer(nullptr, SecondNetworkAdError{unit.errorCode, unit.errorMessage}, unit.loadSeconds);
        });
        if (!accepted)
            answer(nullptr,
                   SecondNetworkAdError{SecondNetworkSdk::ErrorInternal, "The SDK is not initialized"}, 0.0);
    }
};

} // namespace sdk
