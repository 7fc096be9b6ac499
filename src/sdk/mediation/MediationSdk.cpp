/*
 * Holds the SDK's key, initialisation state and scenario under one mutex, and owns the five
 * formats and the delivery that runs delayed work. Initialize decides under the lock what to do,
 * then queues FinishInitialize, which sets the state and raises the notice.
 */
#include "sdk/mediation/MediationSdk.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/system/Screen.h"

namespace sdk {

MediationSdk& MediationSdk::Get() {
    static MediationSdk sdk;
    static const bool registered =
        (engine::StaticState::AddReset("sdk.MediationSdk", [] { sdk.Reset(); }), true);
    (void)registered;
    return sdk;
}

bool MediationSdk::LoadScenarioFrom(const std::filesystem::path& dataDir) {
    // A missing file counts as success; only a bad one gives false.
    return ReadScenarioFile(dataDir / ScenarioFileName) != ScenarioFile::Bad;
}

// The formats are constructed before _delivery, which is declared last, so their constructors must
// not use Delivery().
MediationSdk::MediationSdk()
    : _interstitial(*this, "interstitial", false), _rewarded(*this, "rewarded", true),
      _appOpen(*this, "app_open", false), _banners(*this), _mrecs(*this) {}

void MediationSdk::SetSdkKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    _sdkKey = key;
}

std::string MediationSdk::SdkKey() const {
    std::lock_guard lock(_mutex);
    return _sdkKey;
}

void MediationSdk::Initialize() {
    double delay = 0.0;
    CallbackThread thread = CallbackThread::Main;
    {
        std::lock_guard lock(_mutex);
        // Counted before the checks, so refused and repeated calls are included.
        ++_initializeCalls;
        if (_sdkKey.empty()) {
            engine::Log::Error("Mediation SDK: cannot initialise without an SDK key");
            return;
        }
        thread = _scenario.callbackThread;
        if (_initializing) return; // the running initialisation answers this call too
        if (!_initialized) {
            _initializing = true;
            delay = _scenario.initSeconds;
        }
    }
    // Once initialised, the delay is still 0, so a repeated call raises the notice again without
    // waiting.
    _delivery.After(delay, thread, [this] { FinishInitialize(); });
}

void MediationSdk::FinishInitialize() {
    {
        std::lock_guard lock(_mutex);
        _initializing = false;
        _initialized = true;
    }
    // Raised after the lock is released, because a listener may call IsInitialized, which takes
    // the same mutex.
    OnSdkInitialized.Raise();
}

bool MediationSdk::IsInitialized() const {
    std::lock_guard lock(_mutex);
    return _initialized;
}

int MediationSdk::InitializeCallCount() const {
    std::lock_guard lock(_mutex);
    return _initializeCalls;
}

float MediationSdk::ScreenDensity() const {
    std::lock_guard lock(_mutex);
    // For example, with no density set, a 420 dpi screen gives 420 / 160 = 2.625.
    return _scenario.screenDensity > 0.0f ? _scenario.screenDensity : engine::Screen::Dpi() / 160.0f;
}

bool MediationSdk::IsTablet() const {
    std::lock_guard lock(_mutex);
    return _scenario.isTablet;
}

void MediationSdk::Reset() {
    // Delivery is reset first, so a pending FinishInitialize does not mark the cleared SDK as
    // initialised.
    _delivery.Reset();
    {
        std::lock_guard lock(_mutex);
        _scenario = {};
        _sdkKey.clear();
        _initializing = false;
        _initialized = false;
        _initializeCalls = 0;
    }
    OnSdkInitialized.Clear();
    _interstitial.Reset();
    _rewarded.Reset();
    _appOpen.Reset();
    _banners.Reset();
    _mrecs.Reset();
}

} // namespace sdk
