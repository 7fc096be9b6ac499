#pragma once
// A full-screen ad of the second network (app open, interstitial or rewarded), loaded for a unit id.
// It can be shown once; it stays on screen until closed (AdScreen), and notifies on the scenario's
// callback thread: impression, paid value, clicked, closed, or failed when it cannot be shown.

#include "engine/core/Event.h"
#include "sdk/secondnetwork/SecondNetworkNoticeTypes.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sdk {

enum class SecondNetworkAdFormat { AppOpen, Interstitial, Rewarded };

class SecondNetworkFullscreenAd : public std::enable_shared_from_this<SecondNetworkFullscreenAd> {
public:
    // The ad, or none and the error.
    using LoadCallback =
        std::function<void(std::shared_ptr<SecondNetworkFullscreenAd>, std::optional<SecondNetworkAdError>)>;

    // Answers on the scenario's callback thread after the unit's latency.
    static void Load(SecondNetworkAdFormat format, const std::string& unitId,
                     const SecondNetworkAdRequest& request, LoadCallback callback);

    void Show();
    // Rewarded ads: `onReward` runs on the callback thread when the user has earned the reward.
    void Show(std::function<void(SecondNetworkReward)> onReward);
    // Releases the ad; it notifies nothing afterwards.
    void Destroy();
    bool IsDestroyed() const { return _destroyed.load(); }

    SecondNetworkAdFormat Format() const { return _format; }
    const std::string& UnitId() const { return _unitId; }

    engine::SafeEvent<> OnContentClosed;
    engine::SafeEvent<SecondNetworkAdError> OnContentFailed;
    engine::SafeEvent<> OnImpressionRecorded;
    engine::SafeEvent<SecondNetworkAdValue> OnPaid;
    engine::SafeEvent<> OnClicked;

    SecondNetworkFullscreenAd(SecondNetworkAdFormat format, std::string unitId)
        : _format(format), _unitId(std::move(unitId)) {}

private:
    void Notify(std::function<void()> notice);
    void Fail(int code, std::string message);
    void Closed(double secondsShown, std::function<void(SecondNetworkReward)> onReward);

    const SecondNetworkAdFormat _format;
    const std::string _unitId;
    std::atomic<bool> _destroyed{false};
    std::atomic<bool> _used{false};
};

const char* SecondNetworkAdFormatName(SecondNetworkAdFormat format);

} // namespace sdk
