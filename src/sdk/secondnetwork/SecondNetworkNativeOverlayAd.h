#pragma once
// A native ad of the second network that the SDK draws itself from a template ("small" 100 units high,
// "medium" 400) at a position. It counts one impression the first time it is visible after rendering.

#include "engine/core/Event.h"
#include "sdk/secondnetwork/SecondNetworkNativeTypes.h"
#include "sdk/secondnetwork/SecondNetworkNoticeTypes.h"
#include "sdk/secondnetwork/SecondNetworkViewTypes.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace sdk {

class SecondNetworkNativeOverlayAd : public std::enable_shared_from_this<SecondNetworkNativeOverlayAd> {
public:
    using LoadCallback = std::function<void(std::shared_ptr<SecondNetworkNativeOverlayAd>,
                                            std::optional<SecondNetworkAdError>)>;

    // Answers on the scenario's callback thread after the unit's latency.
    static void Load(const std::string& unitId, const SecondNetworkAdRequest& request,
                     const SecondNetworkNativeAdOptions& options, LoadCallback callback);

    void RenderTemplate(const SecondNetworkNativeTemplateStyle& style, SecondNetworkAdPosition position);
    void Show();
    void Hide();
    void Destroy();
    void Click();

    float GetTemplateHeightInPixels() const;
    bool IsRendered() const;
    bool IsVisible() const;
    SecondNetworkNativeTemplateStyle Style() const;
    SecondNetworkAdPosition Position() const;
    const SecondNetworkNativeAdOptions& Options() const { return _options; }
    int RenderCount() const;
    bool IsDestroyed() const;

    engine::SafeEvent<SecondNetworkAdValue> OnPaid;
    engine::SafeEvent<> OnImpressionRecorded;
    engine::SafeEvent<> OnClicked;

    SecondNetworkNativeOverlayAd(std::string unitId, SecondNetworkNativeAdOptions options)
        : _unitId(std::move(unitId)), _options(options) {}

private:
    void NotifyImpressionIfDue();

    const std::string _unitId;
    const SecondNetworkNativeAdOptions _options;
    mutable std::mutex _mutex;
    SecondNetworkNativeTemplateStyle _style;
    SecondNetworkAdPosition _position = SecondNetworkAdPosition::Bottom;
    bool _rendered = false;
    bool _visible = false;
    bool _impressionCounted = false;
    bool _destroyed = false;
    int _renders = 0;
};

} // namespace sdk
