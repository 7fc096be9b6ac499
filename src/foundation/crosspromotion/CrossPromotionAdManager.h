#pragma once
// Loads the list of promoted apps from the maker's cross-promotion service once per run (falling
// back to the copy cached from the last good download), hands random entries to the panels that ask,
// and reports impressions and clicks. Created on first use; main thread, like the web client whose
// answers it handles.

#include "engine/core/Event.h"
#include "engine/web/WebRequest.h"
#include "foundation/common/LazyInstance.h"
#include "foundation/crosspromotion/TRXAd.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace RerozevavFoundation::CrossPromotion {

class CrossPromotionAdManager : public LazyInstance<CrossPromotionAdManager> {
public:
    using AdCallback = engine::Event<const TRXAd&>;

    static constexpr const char* CACHE_FILE_NAME = "cross_promotion_ads.json";
    static constexpr const char* ADS_PATH = "/v1/cross-promotion/ads";
    static constexpr const char* AD_ACTION_PATH = "/v1/cross-promotion/data";

    // Drops the instance; answers still in flight for it are ignored. Tests only.
    using LazyInstance::ResetForTests;

    CrossPromotionAdManager(const CrossPromotionAdManager&) = delete;
    CrossPromotionAdManager& operator=(const CrossPromotionAdManager&) = delete;

    // The service's base address (the web client's settings) followed by the path.
    static std::string ADS_URL();
    static std::string AD_ACTION_URL();
    static std::string CacheFilePath();

    // Answers at once from a loaded list (never, when it is empty); otherwise waits for the list,
    // starting a download when none runs. A component's method is skipped once it is destroyed.
    template <typename T> void RequestAd(T* object, void (T::*method)(const TRXAd&)) {
        AdCallback callback;
        callback.Add(object, method);
        RequestAd(std::move(callback));
    }
    void RequestAd(std::function<void(const TRXAd&)> callback);
    // Removes the latest waiting request made with this method of this object.
    template <typename T> void RemovePendingListener(T* object, void (T::*method)(const TRXAd&)) {
        for (auto it = _pendingAdRequestActions.rbegin(); it != _pendingAdRequestActions.rend(); ++it) {
            if (it->Contains(object, method)) {
                _pendingAdRequestActions.erase(std::next(it).base());
                return;
            }
        }
    }

    // Starts the one download of the run; later calls do nothing.
    void Initialize();
    void LoadAds();
    // Calls back with an ad chosen uniformly at random; never with an empty or absent list.
    void PickRandomAd(const AdCallback& callback) const;

    void ReportImpression(const TRXAd& ad, const std::string& placement);
    void ReportClick(const TRXAd& ad, const std::string& placement);
    // The ad's tracking address with its id, the app's identifier and the placement appended as the
    // escaped "adgroup" value.
    static std::string GetContextTrackingUrl(const TRXAd& ad, const std::string& placement);

    bool IsAdLoading() const { return _adLoading; }
    // The loaded list, or none while no download or cache has given one.
    const std::optional<std::vector<TRXAd>>& Ads() const { return _ads; }
    size_t PendingCount() const { return _pendingAdRequestActions.size(); }

    // The ads of a list text; none, with an error naming `source`, when it is not a list of ads.
    static std::optional<std::vector<TRXAd>> ReadAds(const std::string& text, std::string_view source);

private:
    CrossPromotionAdManager() = default;
    friend class LazyInstance<CrossPromotionAdManager>;
    static constexpr const char* StaticStateName = "RerozevavFoundation.CrossPromotionAdManager";
    // Ends the generation before the instance goes, so no answer meant for it finds its successor.
    static void BeforeReset();

    void RequestAd(AdCallback callback);
    void OnAdsDownloaded(const std::string& body);
    void OnAdsDownloadFailed(engine::WebErrorKind result, const std::string& text);
    // After a failed or unreadable download: the cached list, when there is a readable one.
    void UseCachedAds();
    void SetAdsAndAnswerPending(std::vector<TRXAd> ads);
    void WriteCache(const std::string& body) const;
    void Report(const char* type, const TRXAd& ad, const std::string& placement);

    // The live manager when it is still the one of `generation` (answers for a dropped one are
    // ignored), else null.
    static CrossPromotionAdManager* Current(std::uint64_t generation);

    static std::atomic<std::uint64_t> s_generation;

    bool _adLoading = false;
    bool _initialized = false;
    std::vector<AdCallback> _pendingAdRequestActions;
    std::optional<std::vector<TRXAd>> _ads;
};

} // namespace RerozevavFoundation::CrossPromotion
