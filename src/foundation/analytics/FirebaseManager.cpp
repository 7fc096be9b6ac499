#include "foundation/analytics/FirebaseManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/system/AppInfo.h"
#include "engine/system/DateTime.h"
#include "engine/system/WallClock.h"
#include "foundation/common/RerozevavConstants.h"
#include "foundation/data/TRXData.h"
#include "sdk/analytics/AnalyticsClient.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/analytics/CrashReporter.h"
#include "sdk/analytics/MessagingClient.h"
#include "sdk/analytics/RemoteConfigClient.h"
#include "sdk/analytics/ServiceApp.h"
#include "sdk/platform/PlatformBridge.h"

#include <algorithm>
#include <chrono>

namespace RerozevavFoundation::Firebase {

using Data::TRXData;

namespace {

sdk::AnalyticsService& Service() {
    return sdk::AnalyticsService::Get();
}

// The hours of the zone's standard offset: the smaller of the offsets in January and July, since
// daylight saving time only ever adds to it. −3 h 30 min gives −3.
int StandardOffsetHours() {
    const auto clock = engine::WallClock::Current();
    const int year = engine::DateTime::UtcNow().Year();
    const double january =
        engine::DateTime(year, 1, 15, 12, 0, 0, 0, engine::DateTimeKind::Utc).ToUnixSeconds();
    const double july = engine::DateTime(year, 7, 15, 12, 0, 0, 0, engine::DateTimeKind::Utc).ToUnixSeconds();
    const int seconds = std::min(clock->UtcOffsetSeconds(january), clock->UtcOffsetSeconds(july));
    return seconds / 3600;
}

} // namespace

void FirebaseManager::BeforeReset() {
    // The service first: it waits for a running task, which may still be using the old manager.
    Service().Reset();
}

FirebaseManager::FirebaseManager() {
    using C = RerozevavConstants;
    _defaultRemoteConfigValues = {
        {C::RC_TRX_LATEST_VERSION, engine::AppInfo::Version()},
        {C::RC_TRX_NATIVE_ADS_ENABLED, true},
        {C::RC_COLLAPSIBLE_BANNER_AUTO_REFRESH_INTERVAL, 60},
        {C::RC_TRX_ADMOB_AOA_ENABLED, true},
        {C::RC_TRX_YANDEX_AOA_ENABLED, false},
        {C::RC_TRX_ADMOB_BACKUP_ENABLED, true},
        {C::RC_TRX_INTERSTITIAL_INTERVAL_IN_SECONDS, 15},
        {C::RC_TRX_INTERSTITIAL_DELAY_AT_FIRST_OPEN_IN_SECONDS, 60},
        {C::RC_TRX_ADMOB_INTERSTITIAL_ECPM, 100},
        {C::RC_TRX_ADMOB_REWARDED_ECPM, 100},
        {C::RC_TRX_NATIVE_OVERLAY_REFRESH_INTERVAL, 60},
    };
}

engine::Sequence FirebaseManager::WaitForRemoteConfig(float maxSeconds) {
    float elapsed = 0.0f;
    while (!Instance().IsRemoteConfigSettled()) {
        co_await engine::Wait::NextFrame();
        elapsed += engine::Time::UnscaledDeltaTime();
        if (elapsed > maxSeconds) break;
    }
}

void FirebaseManager::Initialize(bool initializeFirebaseMessaging) {
    if (_isInitialized || _isInitializing) return;
    _isInitializing = true;
    Service().App().CheckAndFixDependencies(
        [this, initializeFirebaseMessaging](sdk::DependencyStatus status) {
            OnDependencyCheck(status, initializeFirebaseMessaging);
        });
}

void FirebaseManager::OnDependencyCheck(sdk::DependencyStatus status, bool initializeFirebaseMessaging) {
    _isInitializing = false;
    if (status != sdk::DependencyStatus::Available) {
        engine::Log::Error("Could not resolve all Firebase dependencies: ",
                           sdk::DependencyStatusName(status));
        return;
    }
    sdk::AnalyticsService& app = Service();
    app.Crash().SetReportUncaughtExceptionsAsFatal(true);
    app.Analytics().GetAnalyticsInstanceId([](const sdk::TaskResult& result, const std::string& id) {
        if (result.succeeded) Service().Crash().SetUserId(id);
    });
    _isInitialized = true;

    if (initializeFirebaseMessaging || _pendingInitializeFirebaseMessaging) SetUpMessaging();
    if (_pendingInitializeFirebaseRemoteConfig) StartRemoteConfig();

    while (!queuedEvents.empty()) {
        const FirebaseEvent event = std::move(queuedEvents.front());
        queuedEvents.pop_front();
        app.Analytics().LogEvent(event.EventName(), event.Parameters());
    }
    while (!queuedProperties.empty()) {
        const FirebaseProperty property = std::move(queuedProperties.front());
        queuedProperties.pop_front();
        app.Analytics().SetUserProperty(property.Name(), property.Value());
    }
    while (!_queuedCrashlyticsLogs.empty()) {
        app.Crash().Log(_queuedCrashlyticsLogs.front());
        _queuedCrashlyticsLogs.pop_front();
    }
    while (!_queuedCrashlyticsCustomKeys.empty()) {
        const auto& [key, value] = _queuedCrashlyticsCustomKeys.front();
        app.Crash().SetCustomKey(key, value);
        _queuedCrashlyticsCustomKeys.pop_front();
    }
    if (!_userId.empty()) SetFirebaseUserId(_userId);
}

void FirebaseManager::InitializeFirebaseMessaging() {
    if (_isInitialized)
        SetUpMessaging();
    else
        _pendingInitializeFirebaseMessaging = true;
}

void FirebaseManager::SetUpMessaging() {
    if (_firebaseMessagingInitialized) return;
    const int apiLevel = sdk::PlatformBridge::GetStaticInt(sdk::PlatformBridge::VersionClass,
                                                           sdk::PlatformBridge::ApiLevelField)
                             .value_or(0);
    // Asked until the first denial, never again after it.
    if (apiLevel > 32 && !sdk::PlatformBridge::HasPermission(NotificationPermission) &&
        !TRXData::IsUserDeniedNotificationPermission()) {
        sdk::PlatformBridge::RequestPermission(NotificationPermission, [](sdk::PermissionResult result) {
            if (result != sdk::PermissionResult::Granted)
                TRXData::SetIsUserDeniedNotificationPermission(true);
        });
    }
    _firebaseMessagingInitialized = true;
    sdk::MessagingClient& messaging = Service().Messaging();
    // The token itself is a secret of the device; only its arrival is logged.
    messaging.AddTokenReceivedListener(
        [](const std::string&) { engine::Log::Info("Received Registration Token"); });
    messaging.AddMessageReceivedListener([](const sdk::RemoteMessage& message) {
        engine::Log::Info("Received a new message from: ", message.from);
    });
    messaging.SubscribeToTopic("all");
    messaging.SubscribeToTopic("timezone_offset" + std::to_string(StandardOffsetHours()));
}

void FirebaseManager::InitializeFirebaseRemoteConfig(const DefaultValues& defaultValues) {
    for (const auto& [key, value] : defaultValues)
        _defaultRemoteConfigValues[key] = value;
    if (_isInitialized)
        StartRemoteConfig();
    else
        _pendingInitializeFirebaseRemoteConfig = true;
}

void FirebaseManager::StartRemoteConfig() {
    Service().RemoteConfig().SetDefaults(_defaultRemoteConfigValues,
                                         [this](const sdk::TaskResult&) { OnDefaultsSet(); });
}

void FirebaseManager::OnDefaultsSet() {
    // On the service's task thread: the service holds the defaults now, whatever the outcome.
    _isRemoteConfigReady.store(true);
    FetchRemoteConfig();
}

void FirebaseManager::FetchRemoteConfig() {
    Service().RemoteConfig().Fetch(std::chrono::seconds(FetchCacheExpirationSeconds),
                                   [this](const sdk::TaskResult& result) { OnFetchCompleted(result); });
}

void FirebaseManager::OnFetchCompleted(const sdk::TaskResult& result) {
    if (result.succeeded && Service().RemoteConfig().LastFetchStatus() == sdk::FetchStatus::Success) {
        Service().RemoteConfig().Activate(
            [this](const sdk::TaskResult& activation, bool) { OnActivated(activation); });
        return;
    }
    FinishFetch(false);
}

void FirebaseManager::OnActivated(const sdk::TaskResult& result) {
    if (!result.succeeded) engine::Log::Error("Remote config values could not be activated: ", result.error);
    FinishFetch(result.succeeded);
}

void FirebaseManager::FinishFetch(bool success) {
    if (success)
        _isRemoteConfigFetched = true;
    else
        _isRemoteConfigFetchError = true;
    InvokeOnRemoteConfigFetchCompleted(success);
}

void FirebaseManager::InvokeOnRemoteConfigFetchCompleted(bool success) {
    if (OnRemoteConfigFetchCompleted.Count() > 0) OnRemoteConfigFetchCompleted.Raise(success);
}

const sdk::ConfigValue* FirebaseManager::FindDefault(const std::string& key) const {
    const auto it = _defaultRemoteConfigValues.find(key);
    return it == _defaultRemoteConfigValues.end() ? nullptr : &it->second;
}

bool FirebaseManager::GetRCBoolValue(const std::string& key) const {
    if (_isRemoteConfigReady.load()) return Service().RemoteConfig().GetBool(key);
    const sdk::ConfigValue* value = FindDefault(key);
    return value && value->AsBool();
}

std::int64_t FirebaseManager::GetRCLongValue(const std::string& key) const {
    if (_isRemoteConfigReady.load()) return Service().RemoteConfig().GetInt64(key);
    const sdk::ConfigValue* value = FindDefault(key);
    return value ? value->AsInt64() : 0;
}

double FirebaseManager::GetRCDoubleValue(const std::string& key) const {
    if (_isRemoteConfigReady.load()) return Service().RemoteConfig().GetDouble(key);
    const sdk::ConfigValue* value = FindDefault(key);
    return value ? value->AsDouble() : 0.0;
}

std::optional<std::string> FirebaseManager::GetRCStringValue(const std::string& key) const {
    if (_isRemoteConfigReady.load()) {
        const sdk::RemoteValue value = Service().RemoteConfig().GetValue(key);
        if (value.source == sdk::ValueSource::Static) return std::nullopt;
        return value.value.AsString();
    }
    const sdk::ConfigValue* value = FindDefault(key);
    if (!value) return std::nullopt;
    return value->AsString();
}

void FirebaseManager::LogFirebaseEvent(const std::string& eventName,
                                       std::vector<sdk::AnalyticsParameter> parameters) {
    if (_isInitialized)
        Service().Analytics().LogEvent(eventName, parameters);
    else
        queuedEvents.emplace_back(eventName, std::move(parameters));
}

void FirebaseManager::SetFirebaseProperty(const std::string& name, const std::string& value) {
    if (_isInitialized)
        Service().Analytics().SetUserProperty(name, value);
    else
        queuedProperties.emplace_back(name, value);
}

void FirebaseManager::LogCrashlytics(const std::string& message) {
    if (_isInitialized)
        Service().Crash().Log(message);
    else
        _queuedCrashlyticsLogs.push_back(message);
}

void FirebaseManager::SetCrashlyticsCustomKey(const std::string& key, const std::string& value) {
    if (_isInitialized)
        Service().Crash().SetCustomKey(key, value);
    else
        _queuedCrashlyticsCustomKeys.emplace_back(key, value);
}

void FirebaseManager::SetFirebaseUserId(const std::string& userId) {
    if (_isInitialized)
        Service().Analytics().SetUserId(userId);
    else
        _userId = userId;
}

} // namespace RerozevavFoundation::Firebase
