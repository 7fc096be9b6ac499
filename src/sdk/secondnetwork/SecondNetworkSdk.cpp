#include "sdk/secondnetwork/SecondNetworkSdk.h"

#include "engine/core/StaticState.h"
#include "engine/system/Screen.h"
#include "sdk/secondnetwork/SecondNetworkBannerView.h"
#include "sdk/secondnetwork/SecondNetworkNativeOverlayAd.h"

namespace sdk {

SecondNetworkSdk& SecondNetworkSdk::Get() {
    static SecondNetworkSdk sdk;
    // A static initialiser runs once, so the reset hook is added on the first Get() and not again.
    static const bool registered =
        (engine::StaticState::AddReset("sdk.SecondNetworkSdk", [] { sdk.Reset(); }), true);
    (void)registered;
    return sdk;
}

bool SecondNetworkSdk::LoadScenarioFrom(const std::filesystem::path& dataDir) {
    // An absent file still counts as success here; only a bad one gives false.
    return ReadScenarioFile(dataDir / ScenarioFileName) != ScenarioFile::Bad;
}

void SecondNetworkSdk::Initialize(std::function<void()> onComplete) {
    double delay = 0.0;
    CallbackThread thread = CallbackThread::Main;
    bool start = false;
    {
        std::lock_guard lock(_mutex);
        ++_initializeCalls;
        thread = _scenario.callbackThread;
        if (_initialized) {
            // Even when already initialised, the callback goes through the delivery with no delay
            // instead of running inside this call.
            if (onComplete) _delivery.After(0.0, thread, std::move(onComplete));
            return;
        }
        if (onComplete) _waiting.push_back(std::move(onComplete));
        // Only the first call starts the timer. Later calls made while it runs just join _waiting,
        // so three early calls give one FinishInitialize and three callbacks.
        if (!_initializing) {
            _initializing = true;
            start = true;
            delay = _scenario.initSeconds;
        }
    }
    if (start) _delivery.After(delay, thread, [this] { FinishInitialize(); });
}

void SecondNetworkSdk::FinishInitialize() {
    std::vector<std::function<void()>> waiting;
    {
        std::lock_guard lock(_mutex);
        _initializing = false;
        _initialized = true;
        // The queue is emptied under the lock but run outside it, so a callback can call back into
        // this class. The flags are already set by then, so a callback that starts a load finds
        // the SDK initialised.
        waiting.swap(_waiting);
    }
    for (auto& action : waiting)
        action();
}

bool SecondNetworkSdk::WhenInitialized(std::function<void()> start) {
    {
        std::lock_guard lock(_mutex);
        if (!_initialized) {
            // Neither done nor running means Initialize was not called, so `start` is dropped and
            // the caller must report the failure.
            if (!_initializing) return false;
            _waiting.push_back(std::move(start));
            return true;
        }
    }
    // Runs on the caller's own thread, unlike a queued start, which runs wherever FinishInitialize
    // does.
    start();
    return true;
}

bool SecondNetworkSdk::IsInitialized() const {
    std::lock_guard lock(_mutex);
    return _initialized;
}

int SecondNetworkSdk::InitializeCallCount() const {
    std::lock_guard lock(_mutex);
    return _initializeCalls;
}

float SecondNetworkSdk::Density() {
    // At 320 dots per inch this gives 2.0, so a 50-unit banner is 100 pixels high.
    return engine::Screen::Dpi() / 160.0f;
}

int SecondNetworkSdk::CountLoad(const std::string& unitId) {
    std::lock_guard lock(_mutex);
    // A new unit's entry starts at 0 and the old value is returned: the first two loads get 0 and
    // 1, and LoadCount then says 2.
    return _loads[unitId]++;
}

int SecondNetworkSdk::LoadCount(const std::string& unitId) const {
    std::lock_guard lock(_mutex);
    const auto it = _loads.find(unitId);
    return it == _loads.end() ? 0 : it->second;
}

namespace {
template <typename T> std::vector<std::shared_ptr<T>> Live(const std::vector<std::weak_ptr<T>>& tracked) {
    // Locking each weak pointer gives the caller shared ownership, so a listed view can't vanish
    // while it is being drawn. Objects already destroyed through their own call are left out even
    // if someone still holds them.
    std::vector<std::shared_ptr<T>> live;
    for (const auto& weak : tracked)
        if (auto held = weak.lock(); held && !held->IsDestroyed()) live.push_back(held);
    return live;
}
template <typename T> void Keep(std::vector<std::weak_ptr<T>>& tracked, const std::shared_ptr<T>& item) {
    // Dead entries are swept on each addition, which keeps the list from growing with every view
    // ever made.
    std::erase_if(tracked, [](const std::weak_ptr<T>& weak) { return weak.expired(); });
    tracked.push_back(item);
}
} // namespace

std::vector<std::shared_ptr<SecondNetworkBannerView>> SecondNetworkSdk::BannerViews() const {
    std::lock_guard lock(_mutex);
    return Live(_views);
}

std::vector<std::shared_ptr<SecondNetworkNativeOverlayAd>> SecondNetworkSdk::NativeOverlays() const {
    std::lock_guard lock(_mutex);
    return Live(_overlays);
}

void SecondNetworkSdk::Track(const std::shared_ptr<SecondNetworkBannerView>& view) {
    std::lock_guard lock(_mutex);
    Keep(_views, view);
}

void SecondNetworkSdk::Track(const std::shared_ptr<SecondNetworkNativeOverlayAd>& ad) {
    std::lock_guard lock(_mutex);
    Keep(_overlays, ad);
}

void SecondNetworkSdk::Reset() {
    // Pending deliveries go first, so an old FinishInitialize doesn't mark the fresh state as
    // initialised.
    _delivery.Reset();
    std::lock_guard lock(_mutex);
    _scenario = {};
    _initializing = false;
    _initialized = false;
    _initializeCalls = 0;
    _waiting.clear();
    _loads.clear();
    _views.clear();
    _overlays.clear();
}

} // namespace sdk
