#include "foundation/ads/adapters/yandex/YandexManager.h"

#include "engine/core/StaticState.h"
#include "foundation/ads/AdPlatform.h"
#include "foundation/analytics/BuiltinAnalytics.h"
#include "foundation/common/RerozevavConstants.h"

namespace RerozevavFoundation::Ads {

std::atomic<YandexManager*> YandexManager::s_instance{nullptr};
std::mutex YandexManager::s_lock;

YandexManager& YandexManager::Instance() {
    YandexManager* instance = s_instance.load(std::memory_order_acquire);
    if (instance) return *instance;
    std::lock_guard lock(s_lock);
    instance = s_instance.load(std::memory_order_relaxed);
    if (!instance) {
        static const bool registered = (engine::StaticState::AddReset("RerozevavFoundation.YandexManager",
                                                                      &YandexManager::ResetForTests),
                                        true);
        (void)registered;
        instance = new YandexManager();
        s_instance.store(instance, std::memory_order_release);
    }
    return *instance;
}

void YandexManager::ResetForTests() {
    std::lock_guard lock(s_lock);
    delete s_instance.exchange(nullptr);
}

void YandexManager::LogAdImpression(double revenue, const std::string& placement) {
    Analytics::BuiltinAnalytics::LogAdImpressionEvent(AdPlatform::Yandex, AdPlatformName(AdPlatform::Yandex),
                                                      "n/a", "n/a", revenue, RerozevavConstants::CURRENCY_USD,
                                                      placement);
}

} // namespace RerozevavFoundation::Ads
