#pragma once
// The foundation's one front to the analytics, remote-configuration, crash-report and messaging
// service. Everything sent before the service is ready is queued and sent in order once it is.
// Remote values come from the defaults table until the service holds the defaults; from then on
// the service answers (its activated values, or the same defaults). Main thread, except where noted.

#include "engine/core/Event.h"
#include "engine/core/Sequence.h"
#include "foundation/analytics/FirebaseEvent.h"
#include "foundation/analytics/FirebaseProperty.h"
#include "foundation/common/LazyInstance.h"
#include "sdk/analytics/AnalyticsParameter.h"
#include "sdk/analytics/ConfigValue.h"
#include "sdk/analytics/DependencyStatus.h"
#include "sdk/analytics/TaskResult.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace RerozevavFoundation::Firebase {

class FirebaseManager : public LazyInstance<FirebaseManager> {
public:
    // A key's default: text, bool or number, converted to the type it is read as.
    using DefaultValues = std::map<std::string, sdk::ConfigValue>;

    static constexpr const char* NotificationPermission = "android.permission.POST_NOTIFICATIONS";
    static constexpr int FetchCacheExpirationSeconds = 10 * 60;

    // The instance is made on first use; Instance() is safe from any thread.
    // Drops the manager and resets the stand-in service, so each test starts from a fresh install
    // and no answer meant for the old manager arrives. Tests only.
    using LazyInstance::ResetForTests;

    FirebaseManager(const FirebaseManager&) = delete;
    FirebaseManager& operator=(const FirebaseManager&) = delete;

    // Starts the service's dependency check; nothing when initialised or while a check runs.
    void Initialize(bool initializeFirebaseMessaging);
    void InitializeFirebaseMessaging();
    // Each given key overrides the foundation's default; the set-up waits for initialisation.
    void InitializeFirebaseRemoteConfig(const DefaultValues& defaultValues);
    // Another fetch, as the set-up does after the defaults.
    void FetchRemoteConfig();

    bool GetRCBoolValue(const std::string& key) const;
    std::int64_t GetRCLongValue(const std::string& key) const;
    double GetRCDoubleValue(const std::string& key) const;
    // None for a key with neither a default nor a remote value.
    std::optional<std::string> GetRCStringValue(const std::string& key) const;

    void LogFirebaseEvent(const std::string& eventName, std::vector<sdk::AnalyticsParameter> parameters = {});
    void SetFirebaseProperty(const std::string& name, const std::string& value);
    void LogCrashlytics(const std::string& message);
    void SetCrashlyticsCustomKey(const std::string& key, const std::string& value);
    // Before initialisation only the last id given is kept and applied.
    void SetFirebaseUserId(const std::string& userId);

    bool IsInitialized() const { return _isInitialized; }
    bool IsRemoteConfigFetched() const { return _isRemoteConfigFetched; }
    bool IsRemoteConfigFetchError() const { return _isRemoteConfigFetchError; }
    // The fetch sequence has ended: fetched and activated, or failed.
    bool IsRemoteConfigSettled() const { return _isRemoteConfigFetched || _isRemoteConfigFetchError; }

    // For a sequence to await: waits frame by frame until the remote configuration has settled, but
    // stops once the summed unscaled frame time passes `maxSeconds`, because a fetch that was never
    // asked for, or never answers, must hold nobody for good. Returns at once when already settled.
    static engine::Sequence WaitForRemoteConfig(float maxSeconds);

    // Raised on the main thread when the fetch sequence ends: true after a fetch and activation.
    // Subscribing and unsubscribing are safe from any thread.
    engine::SafeEvent<bool> OnRemoteConfigFetchCompleted;
    void InvokeOnRemoteConfigFetchCompleted(bool success);

private:
    FirebaseManager();
    friend class LazyInstance<FirebaseManager>;
    static constexpr const char* StaticStateName = "RerozevavFoundation.FirebaseManager";
    static void BeforeReset();

    void OnDependencyCheck(sdk::DependencyStatus status, bool initializeFirebaseMessaging);
    void SetUpMessaging();
    void StartRemoteConfig();
    // Runs on the service's task thread when the defaults are set.
    void OnDefaultsSet();
    void OnFetchCompleted(const sdk::TaskResult& result);
    void OnActivated(const sdk::TaskResult& result);
    void FinishFetch(bool success);
    const sdk::ConfigValue* FindDefault(const std::string& key) const;

    bool _isInitialized = false;
    bool _isInitializing = false;
    bool _pendingInitializeFirebaseMessaging = false;
    bool _firebaseMessagingInitialized = false;
    DefaultValues _defaultRemoteConfigValues;
    bool _pendingInitializeFirebaseRemoteConfig = false;
    // Set on the service's task thread, read by the getters on the main thread.
    std::atomic<bool> _isRemoteConfigReady{false};
    bool _isRemoteConfigFetched = false;
    bool _isRemoteConfigFetchError = false;
    std::deque<FirebaseEvent> queuedEvents;
    std::deque<FirebaseProperty> queuedProperties;
    std::deque<std::string> _queuedCrashlyticsLogs;
    std::deque<std::pair<std::string, std::string>> _queuedCrashlyticsCustomKeys;
    std::string _userId;
};

} // namespace RerozevavFoundation::Firebase
