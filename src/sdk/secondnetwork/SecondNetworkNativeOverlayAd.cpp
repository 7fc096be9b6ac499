/*
 * Loads a native ad, draws it from a template and reports its impression, paid value and clicks.
 * Nothing is visible until RenderTemplate has run; after that Show and Hide switch the visibility.
 * Both RenderTemplate and Show end in NotifyImpressionIfDue, which lets one impression through per
 * ad. One mutex guards the state, and events are delivered later on the callback thread.
 */
#include "sdk/secondnetwork/SecondNetworkNativeOverlayAd.h"

#include "sdk/secondnetwork/SecondNetworkAdLoader.h"
#include "sdk/secondnetwork/SecondNetworkSdk.h"

namespace sdk {

void SecondNetworkNativeOverlayAd::Load(const std::string& unitId, const SecondNetworkAdRequest& request,
                                        const SecondNetworkNativeAdOptions& options, LoadCallback callback) {
    (void)request;
    // Like the network's views, a native ad does not need the initialisation to have finished.
    SecondNetworkAdLoader<SecondNetworkNativeOverlayAd>::Load(
        unitId, true,
        [unitId, options] {
            // This runs only when the load fills, so a failed load creates and tracks no ad.
            auto ad = std::make_shared<SecondNetworkNativeOverlayAd>(unitId, options);
            SecondNetworkSdk::Get().Track(ad);
            return ad;
        },
        std::move(callback));
}

// May be called again to change the style or position: the render count goes up, but the
// impression is not repeated.
void SecondNetworkNativeOverlayAd::RenderTemplate(const SecondNetworkNativeTemplateStyle& style,
                                                  SecondNetworkAdPosition position) {
    {
        std::lock_guard lock(_mutex);
        if (_destroyed) return;
        _style = style;
        _position = position;
        _rendered = true;
        _visible = true; // a rendered template is on screen until hidden
        ++_renders;
    }
    // Called after the block above because it takes the same non-recursive mutex; calling it with
    // the lock held would deadlock.
    NotifyImpressionIfDue();
}

void SecondNetworkNativeOverlayAd::Show() {
    {
        std::lock_guard lock(_mutex);
        if (_destroyed || !_rendered) return;
        _visible = true;
    }
    NotifyImpressionIfDue();
}

// The flag is set before the notice is queued, so two threads arriving together cannot both
// report. Destroy clears the visible flag, which also stops a destroyed ad here.
void SecondNetworkNativeOverlayAd::NotifyImpressionIfDue() {
    {
        std::lock_guard lock(_mutex);
        if (!_visible || !_rendered || _impressionCounted) return;
        _impressionCounted = true;
    }
    SecondNetworkSdk& sdk = SecondNetworkSdk::Get();
    const SecondNetworkUnitScenario unit = sdk.Scenario().Unit(_unitId);
    auto self = shared_from_this();
    sdk.Delivery().After(0.0, sdk.Scenario().callbackThread,
                         [self, value = SecondNetworkAdValue{unit.paidMicros, unit.currency}] {
                             std::unique_lock lock(self->_mutex);
                             if (self->_destroyed) return;
                             // Released before raising, because a handler that calls back into the
                             // ad, for example IsVisible, needs this mutex.
                             lock.unlock();
                             self->OnImpressionRecorded.Raise();
                             self->OnPaid.Raise(value);
                         });
}

void SecondNetworkNativeOverlayAd::Hide() {
    std::lock_guard lock(_mutex);
    _visible = false;
}

// The rendered flag and style are kept, so the template height can still be read afterwards.
void SecondNetworkNativeOverlayAd::Destroy() {
    std::lock_guard lock(_mutex);
    _destroyed = true;
    _visible = false;
}

// No separate check for rendering is needed, since the visible flag is only ever set once a
// template has been rendered.
void SecondNetworkNativeOverlayAd::Click() {
    {
        std::lock_guard lock(_mutex);
        if (_destroyed || !_visible) return;
    }
    SecondNetworkSdk& sdk = SecondNetworkSdk::Get();
    auto self = shared_from_this();
    sdk.Delivery().After(0.0, sdk.Scenario().callbackThread, [self] { self->OnClicked.Raise(); });
}

// A positive height in the unit's scenario wins over the template's own. With none set and density
// 2, "medium" gives 400 * 2 = 800 pixels and any other template id 100 * 2 = 200; a scenario
// height of 250 gives 500 for either. Before rendering the answer is 0.
float SecondNetworkNativeOverlayAd::GetTemplateHeightInPixels() const {
    const SecondNetworkUnitScenario unit = SecondNetworkSdk::Get().Scenario().Unit(_unitId);
    std::lock_guard lock(_mutex);
    if (!_rendered) return 0.0f;
    const float units = unit.nativeTemplateHeight > 0.0f ? unit.nativeTemplateHeight
                                                         : (_style.templateId == "medium" ? 400.0f : 100.0f);
    return units * SecondNetworkSdk::Density();
}

bool SecondNetworkNativeOverlayAd::IsRendered() const {
    std::lock_guard lock(_mutex);
    return _rendered;
}

bool SecondNetworkNativeOverlayAd::IsVisible() const {
    std::lock_guard lock(_mutex);
    return _visible;
}

// Returns a copy, so the caller's style does not change under a later RenderTemplate on another
// thread.
SecondNetworkNativeTemplateStyle SecondNetworkNativeOverlayAd::Style() const {
    std::lock_guard lock(_mutex);
    return _style;
}

SecondNetworkAdPosition SecondNetworkNativeOverlayAd::Position() const {
    std::lock_guard lock(_mutex);
    return _position;
}

bool SecondNetworkNativeOverlayAd::IsDestroyed() const {
    std::lock_guard lock(_mutex);
    return _destroyed;
}

int SecondNetworkNativeOverlayAd::RenderCount() const {
    std::lock_guard lock(_mutex);
    return _renders;
}

} // namespace sdk
