#pragma once
// Turns the third network's impression reports into the foundation's ad-impression event. Created on
// first use; main thread.

#include <atomic>
#include <mutex>
#include <string>

namespace RerozevavFoundation::Ads {

class YandexManager {
public:
    static YandexManager& Instance();

    YandexManager(const YandexManager&) = delete;
    YandexManager& operator=(const YandexManager&) = delete;

    // Platform and source Yandex, unit and format "n/a", in USD.
    void LogAdImpression(double revenue, const std::string& placement);

private:
    YandexManager() = default;
    static void ResetForTests();

    static std::atomic<YandexManager*> s_instance;
    static std::mutex s_lock;
};

} // namespace RerozevavFoundation::Ads
