#pragma once
// The machine the three full-screen facades share over their adapter contract `A`: the adapter list in
// mediation order, the load retry on the schedule of MiscUtil (in real seconds, each adapter on its own
// count), the loaded-network bookkeeping, the choice of the ad to show and, for the interstitial and
// rewarded facades, the wait for the first network.

#include "engine/core/Log.h"
#include "engine/core/Sequence.h"
#include "foundation/ads/base/BaseFullscreenAdComponent.h"
#include "foundation/common/RerozevavConstants.h"
#include "foundation/platform/GuardManager.h"
#include "foundation/util/MiscUtil.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace RerozevavFoundation::Ads {

template <typename A> class FullscreenAdFacade : public BaseFullscreenAdComponent {
public:
    const std::string& LoadedAdNetwork() const { return _loadedAdNetwork; }
    // In mediation order; fixed once built.
    const std::vector<std::shared_ptr<A>>& AdAdapters() const { return _adAdapters; }
    bool AnyAdapterLoaded() const {
        for (const auto& adapter : _adAdapters)
            if (adapter->IsLoaded()) return true;
        return false;
    }
    bool WaitingForHighestPriority() const { return _waitingForHighestPriority; }

protected:
    // One adapter per usable entry of MediationPriorities, in order; `create` answers null for a
    // platform that has no adapter here.
    template <typename Create> void AddAdapters(Create create) {
        for (const Config::MediationPriority& entry : MediationPriorities())
            if (std::shared_ptr<A> adapter = create(entry.adPlatform)) AddAdapter(std::move(adapter), entry);
    }
    // What the interstitial and rewarded facades call loaded: some adapter holds an ad and the user is
    // eligible for ads.
    bool AnyAdapterLoadedForEligibleUser() const {
        return Guardian::GuardManager::Instance().IsEligibleForAds() && AnyAdapterLoaded();
    }
    // After a show, the used adapter lets its ad go and loads the next one.
    static void Reload(const std::shared_ptr<A>& adapter) {
        if (!adapter) return;
        adapter->Destroy();
        adapter->LoadAd();
    }

    // Sets the entry's priority settings, subscribes the facade's handlers, appends and loads.
    void AddAdapter(std::shared_ptr<A> adapter, const Config::MediationPriority& entry) {
        adapter->SetPriorityConfig(entry.priorityConfig);
        adapter->OnAdLoadFailed().Add(this, &FullscreenAdFacade::HandleAdLoadFailed);
        adapter->OnAdLoaded().Add(this, &FullscreenAdFacade::HandleAdLoaded);
        SubscribeShowEvents(*adapter);
        _adAdapters.push_back(adapter);
        adapter->LoadAd();
    }
    virtual void SubscribeShowEvents(A& adapter) = 0;
    // Before the shared handling of a load failure, and after that of a load.
    virtual void OnAdapterLoadFailed(A&) {}
    virtual void OnAdapterLoaded(A&) {}

    // The adapter to show by value (none for an empty placement).
    std::shared_ptr<A> Choose(const std::string& placement) const {
        if (placement.empty()) return nullptr;
        const int index = ChooseAdapterIndex(_adAdapters);
        return index < 0 ? nullptr : _adAdapters[static_cast<std::size_t>(index)];
    }

    // Choose, but while only another network than the first has an ad, wait up to the first adapter's
    // waitingSeconds (counted from the first show that found it so) before taking it.
    std::shared_ptr<A> ChooseWaitingForFirst(const std::string& placement) {
        std::shared_ptr<A> chosen = Choose(placement);
        if (!chosen) return nullptr;
        const std::shared_ptr<A>& first = _adAdapters.front();
        const std::int64_t now = NowUnixSeconds();
        const bool othersOnly = !first->IsLoaded() && chosen != first;
        if (othersOnly) {
            if (!_waitingForHighestPriority) {
                _waitingForHighestPriority = true;
                _lastWaitingStartedTimestamp = now;
                return nullptr;
            }
            if (now - _lastWaitingStartedTimestamp <= first->PriorityConfig().waitingSeconds) return nullptr;
        }
        _waitingForHighestPriority = false;
        return chosen;
    }

    // An ad on screen reports to the caller that showed it, so a Show meanwhile is refused at once with a
    // failure (`callback(args...)`) to its own caller and leaves the showing ad's state alone. True when
    // refused.
    template <typename F, typename... Args>
    bool RefuseWhileShowing(const std::string& placement, const F& callback, Args... args) {
        if (!_isShowing) return false;
        engine::Log::Info(TypeName(), ": Show(\"", placement, "\") refused while an ad is on screen");
        if (callback) callback(args...);
        return true;
    }

    // Runs a show's outcome callback at most once: a later report for the same show (the first ad closing
    // after a second show already failed) finds it spent. Taken before the call, which may show again.
    template <typename F, typename... Args> static void RunOnce(F& callback, Args... args) {
        const F taken = std::exchange(callback, nullptr);
        if (taken) taken(args...);
    }

    std::shared_ptr<A> Find(const A* raw) const {
        for (const auto& adapter : _adAdapters)
            if (adapter.get() == raw) return adapter;
        return nullptr;
    }

    std::vector<std::shared_ptr<A>> _adAdapters;
    std::string _loadedAdNetwork = RerozevavConstants::AD_NETWORK_NAME_NONE;
    std::int64_t _lastWaitingStartedTimestamp = 0;
    bool _waitingForHighestPriority = false;

private:
    void HandleAdLoadFailed(A* raw) {
        std::shared_ptr<A> adapter = Find(raw);
        if (!adapter) return;
        OnAdapterLoadFailed(*adapter);
        adapter->SetLoadingRetryAttempts(adapter->LoadingRetryAttempts() + 1);
        const int wait = Util::MiscUtil::GetWaitTimeInSeconds(adapter->LoadingRetryAttempts());
        StartSequence(RetryLoad(adapter, static_cast<float>(wait)));
        _loadedAdNetwork = RerozevavConstants::AD_NETWORK_NAME_NONE;
        for (const auto& other : _adAdapters) {
            if (other->IsLoaded()) {
                _loadedAdNetwork = other->LoadedNetworkName();
                break;
            }
        }
    }

    void HandleAdLoaded(A* raw) {
        std::shared_ptr<A> adapter = Find(raw);
        if (!adapter) return;
        adapter->SetLoadingRetryAttempts(0);
        _loadedAdNetwork = adapter->LoadedNetworkName();
        OnAdapterLoaded(*adapter);
    }

    // Real seconds, so slow motion does not hold a retry back.
    static engine::Sequence RetryLoad(std::weak_ptr<A> adapter, float seconds) {
        co_await engine::Wait::RealSeconds(seconds);
        if (auto held = adapter.lock()) held->LoadAd();
    }
};

} // namespace RerozevavFoundation::Ads
