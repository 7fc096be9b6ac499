#pragma once
// The scene-component base of the three full-screen facades (app open, interstitial, rewarded): whether
// an ad is on screen, when the last one closed, and the facade's mediation list. The app-open gate
// reads IsShowing and LastShowTimestamp of all three. Main thread.

#include "engine/core/Component.h"
#include "foundation/config/MediationPriority.h"

#include <cstdint>
#include <vector>

namespace engine {
class Registry;
}

namespace RerozevavFoundation::Ads {

class BaseFullscreenAdComponent : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    bool IsShowing() const { return _isShowing; }
    // Unix seconds of the last close (interstitial and rewarded: also of the last show failure); 0 before.
    std::int64_t LastShowTimestamp() const { return _lastShowTimestamp; }
    // The facade's list from the settings asset; empty (with an error) when the asset is missing.
    virtual std::vector<Config::MediationPriority> MediationPriorities() const = 0;

    // The device clock in whole Unix seconds.
    static std::int64_t NowUnixSeconds();

    // The index of the ad to show, or -1: the loaded adapter of the strictly highest value above -1000,
    // the earlier one on ties; a first adapter loaded at value 0 ends the walk at once.
    template <typename List> static int ChooseAdapterIndex(const List& adapters) {
        int chosen = -1;
        double best = -1000.0;
        for (int i = 0; i < static_cast<int>(adapters.size()); ++i) {
            const auto& adapter = adapters[static_cast<std::size_t>(i)];
            if (!adapter->IsLoaded() || !(adapter->AdValue() > best)) continue;
            chosen = i;
            best = adapter->AdValue();
            if (i == 0 && best == 0.0) break;
        }
        return chosen;
    }

protected:
    bool _isShowing = false;
    std::int64_t _lastShowTimestamp = 0;
};

} // namespace RerozevavFoundation::Ads
