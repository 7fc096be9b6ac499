#pragma once
// Turns the third network's impression reports into the foundation's ad-impression event. Created on
// first use; main thread.

#include "foundation/common/LazyInstance.h"

#include <string>

namespace RerozevavFoundation::Ads {

class YandexManager : public LazyInstance<YandexManager> {
public:
    YandexManager(const YandexManager&) = delete;
    YandexManager& operator=(const YandexManager&) = delete;

    // Platform and source Yandex, unit and format "n/a", in USD.
    void LogAdImpression(double revenue, const std::string& placement);

private:
    YandexManager() = default;
    friend class LazyInstance<YandexManager>;
    static constexpr const char* StaticStateName = "RerozevavFoundation.YandexManager";
};

} // namespace RerozevavFoundation::Ads
