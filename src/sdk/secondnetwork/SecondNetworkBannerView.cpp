/*
 * Takes a banner view from creation through load, impression and click to destruction, with the
 * SDK's Delivery carrying notices to the scenario's callback thread. LoadAd numbers each request,
 * and FinishLoad applies a result only while its number is still the newest. The mutable state
 * sits behind one mutex, and the impression is taken under it by whichever of FinishLoad or Show
 * first finds the ad both loaded and visible. Events are raised after the lock is released, so a
 * handler may call back into the view.
 */
#include "sdk/secondnetwork/SecondNetworkBannerView.h"

#include "sdk/secondnetwork/SecondNetworkSdk.h"

namespace sdk {

// The view has to be owned by a shared_ptr before it is used: LoadAd, Click and NotifyImpression
// call shared_from_this, which throws on an object without such an owner.
std::shared_ptr<SecondNetworkBannerView> SecondNetworkBannerView::Create(const std::string& unitId,
                                                                         SecondNetworkAdSize size,
                                                                         SecondNetworkAdPosition position) {
    auto view = std::make_shared<SecondNetworkBannerView>(unitId, size, position, false, 0, 0);
    SecondNetworkSdk::Get().Track(view);
    return view;
}

// Position() still answers Top for a view placed by x and y, so check HasCustomPosition() before
// relying on it.
std::shared_ptr<SecondNetworkBannerView>
SecondNetworkBannerView::Create(const std::string& unitId, SecondNetworkAdSize size, int x, int y) {
    auto view =
        std::make_shared<SecondNetworkBannerView>(unitId, size, SecondNetworkAdPosition::Top, true, x, y);
    SecondNetworkSdk::Get().Track(view);
    return view;
}

SecondNetworkBannerView::SecondNetworkBannerView(std::string unitId, SecondNetworkAdSize size,
                                                 SecondNetworkAdPosition position, bool custom, int x, int y)
    : _unitId(std::move(unitId)), _size(size), _position(position), _custom(custom), _x(x), _y(y) {}

void SecondNetworkBannerView::LoadAd(const SecondNetworkAdRequest& request) {
    SecondNetworkSdk& sdk = SecondNetworkSdk::Get();
    std::uint64_t loadId = 0;
    {
        std::lock_guard lock(_mutex);
        if (_destroyed) return;
        ++_loads;
        // The new number makes any pending load stale: if load 1 is still waiting when load 2
        // starts, FinishLoad(1) finds _loadId at 2 and returns without an event.
        loadId = ++_loadId;
        _lastRequest = request;
    }
    // Only the presence of the key counts; its value is not read.
    const bool collapsibleRequest = request.extras.count("collapsible") > 0;
    auto self = shared_from_this();
    const CallbackThread thread = sdk.Scenario().callbackThread;
    if (_unitId.empty()) {
        sdk.Delivery().After(0.0, thread, [self] {
            self->OnLoadFailed.Raise(
                SecondNetworkAdError{SecondNetworkSdk::ErrorInvalidRequest, "Invalid ad unit id"});
        });
        return;
    }
    // Views do not need the initialisation to have finished: the SDK starts it by itself.
    if (!sdk.IsInitialized()) sdk.Initialize(nullptr);
    // The unit's latency is scheduled inside this callback, so it adds to whatever time the
    // initialisation takes. Capturing self keeps the view alive until the load ends.
    sdk.WhenInitialized([self, loadId, collapsibleRequest] {
        SecondNetworkSdk& network = SecondNetworkSdk::Get();
        const SecondNetworkScenario scenario = network.Scenario();
        network.Delivery().After(
            scenario.Unit(self->_unitId).loadSeconds, scenario.callbackThread,
            [self, loadId, collapsibleRequest] { self->FinishLoad(loadId, collapsibleRequest); });
    });
}

void SecondNetworkBannerView::FinishLoad(std::uint64_t loadId, bool collapsibleRequest) {
    SecondNetworkSdk& sdk = SecondNetworkSdk::Get();
    const SecondNetworkUnitScenario unit = sdk.Scenario().Unit(_unitId);
    // The load is counted before the stale check, so a replaced or destroyed load still uses up an
    // index and the next load is judged by a later one.
    const int index = sdk.CountLoad(_unitId);
    const bool filled = unit.LoadFills(index);
    bool impression = false;
    {
        std::lock_guard lock(_mutex);
        if (_destroyed || loadId != _loadId) return; // replaced or destroyed meanwhile
        if (filled) {
            _loaded = true;
            // Each filled load brings a new ad, which earns an impression of its own even if the
            // previous ad had already counted one.
            _impressionCounted = false;
            _collapsible = collapsibleRequest && unit.collapsible;
            impression = TakeImpression();
        }
    }
    // A failed load leaves the loaded flag as it was, so an ad from an earlier load stays loaded
    // and clickable.
    if (!filled) {
        OnLoadFailed.Raise(SecondNetworkAdError{unit.errorCode, unit.errorMessage});
        return;
    }
    // This already runs on the callback thread, so the events are raised directly, in the order
    // loaded, impression, paid.
    OnLoaded.Raise();
    if (impression) {
        OnImpressionRecorded.Raise();
        OnPaid.Raise(SecondNetworkAdValue{unit.paidMicros, unit.currency});
    }
}

// Testing and setting the flag in one step under the caller's lock lets just one caller win, so
// hiding and showing the same ad again counts nothing more.
bool SecondNetworkBannerView::TakeImpression() {
    if (!_visible || !_loaded || _impressionCounted || _destroyed) return false;
    _impressionCounted = true;
    return true;
}

void SecondNetworkBannerView::NotifyImpression() {
    SecondNetworkSdk& sdk = SecondNetworkSdk::Get();
    const SecondNetworkUnitScenario unit = sdk.Scenario().Unit(_unitId);
    auto self = shared_from_this();
    sdk.Delivery().After(0.0, sdk.Scenario().callbackThread,
                         [self, value = SecondNetworkAdValue{unit.paidMicros, unit.currency}] {
                             // The view may be destroyed between queuing and delivery, so the
                             // state is checked again here.
                             if (self->IsDestroyed()) return;
                             self->OnImpressionRecorded.Raise();
                             self->OnPaid.Raise(value);
                         });
}

void SecondNetworkBannerView::Show() {
    bool impression = false;
    {
        std::lock_guard lock(_mutex);
        if (_destroyed) return;
        _visible = true;
        impression = TakeImpression();
    }
    if (impression) NotifyImpression();
}

void SecondNetworkBannerView::Hide() {
    std::lock_guard lock(_mutex);
    _visible = false;
}

// Pending work is not cancelled; FinishLoad and the queued notices see the flag and drop out.
// Later calls to LoadAd, Show and Click do nothing.
void SecondNetworkBannerView::Destroy() {
    std::lock_guard lock(_mutex);
    _destroyed = true;
    _visible = false;
    _loaded = false;
}

void SecondNetworkBannerView::Click() {
    {
        std::lock_guard lock(_mutex);
        if (_destroyed || !_visible || !_loaded) return;
    }
    SecondNetworkSdk& sdk = SecondNetworkSdk::Get();
    auto self = shared_from_this();
    sdk.Delivery().After(0.0, sdk.Scenario().callbackThread, [self] {
        if (!self->IsDestroyed()) self->OnClicked.Raise();
    });
}

// Sizes are held in density-independent units: a height of 50 at density 2 gives 100 pixels.
float SecondNetworkBannerView::GetHeightInPixels() const {
    return static_cast<float>(_size.height) * SecondNetworkSdk::Density();
}

float SecondNetworkBannerView::GetWidthInPixels() const {
    return static_cast<float>(_size.width) * SecondNetworkSdk::Density();
}

bool SecondNetworkBannerView::IsCollapsible() const {
    std::lock_guard lock(_mutex);
    return _collapsible;
}

bool SecondNetworkBannerView::IsVisible() const {
    std::lock_guard lock(_mutex);
    return _visible;
}

bool SecondNetworkBannerView::IsLoaded() const {
    std::lock_guard lock(_mutex);
    return _loaded;
}

bool SecondNetworkBannerView::IsDestroyed() const {
    std::lock_guard lock(_mutex);
    return _destroyed;
}

SecondNetworkAdRequest SecondNetworkBannerView::LastRequest() const {
    std::lock_guard lock(_mutex);
    return _lastRequest;
}

int SecondNetworkBannerView::LoadCount() const {
    std::lock_guard lock(_mutex);
    return _loads;
}

} // namespace sdk
