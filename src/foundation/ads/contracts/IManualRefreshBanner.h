#pragma once
// A banner adapter that refreshes on its own timer, which the app's pause holds back.

namespace RerozevavFoundation::Ads {

class IManualRefreshBanner {
public:
    virtual ~IManualRefreshBanner() = default;

    virtual void PauseAutoRefresh() = 0;
    virtual void ResumeAutoRefresh() = 0;
};

} // namespace RerozevavFoundation::Ads
