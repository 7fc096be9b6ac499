#pragma once
// A loaded app-open ad of the third network. Shown once; it stays on screen until closed (AdScreen) and
// notifies shown, impression (with the report), clicked and dismissed, or failed to show.

#include "engine/core/Event.h"
#include "sdk/thirdnetwork/ThirdNetworkNoticeTypes.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace sdk {

class ThirdNetworkAppOpenAd : public std::enable_shared_from_this<ThirdNetworkAppOpenAd> {
public:
    explicit ThirdNetworkAppOpenAd(std::string unitId) : _unitId(std::move(unitId)) {}

    void Show();
    // Releases the ad; it notifies nothing afterwards.
    void Destroy() { _destroyed = true; }
    bool IsDestroyed() const { return _destroyed.load(); }
    const std::string& UnitId() const { return _unitId; }

    engine::SafeEvent<> OnAdDismissed;
    engine::SafeEvent<ThirdNetworkAdError> OnAdFailedToShow;
    engine::SafeEvent<> OnAdShown;
    engine::SafeEvent<ThirdNetworkImpressionData> OnAdImpression;
    engine::SafeEvent<> OnAdClicked;

private:
    void Notify(std::function<void()> notice);

    const std::string _unitId;
    std::atomic<bool> _destroyed{false};
    std::atomic<bool> _used{false};
};

} // namespace sdk
