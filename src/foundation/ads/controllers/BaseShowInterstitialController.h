#pragma once
// The interstitial placement of a screen. Show asks the gate (the interval since the last interstitial
// that closed, the delay after the first open, and whatever a subclass adds), announces the ad with the
// ad-break panel for a moment of real time, shows it through the facade, and raises `_onFinished`
// exactly once per Show: at once when nothing can be shown, else when the facade reports back.
// Main thread.

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/ui/UiEvent.h"
#include "foundation/analytics/BuiltinAnalytics.h"

#include <cstdint>
#include <string>

namespace engine {
class Registry;
}

namespace RerozevavFoundation::Ads::Impl {

class BaseShowInterstitialController : public engine::Component {
public:
    static void Register(engine::Registry& registry);

    const std::string& Placement() const { return _placement; }
    void SetPlacement(const std::string& placement) { _placement = placement; }
    // Raised once at the end of every Show; authored bindings first, then code listeners.
    engine::UiEvent<>& OnFinished() { return _onFinished; }
    // Unix seconds of the last interstitial that closed normally in this process; 0 before.
    static std::int64_t LastShown() { return s_lastShown; }

    // The base gate; a subclass adds its own conditions and calls this one.
    virtual bool ShouldShowInterstitial();
    // Real seconds the panel stays before the ad.
    virtual float AdBreakPopupShowTime() { return 0.7f; }
    virtual void Show();

    void LogWillShowInterstitialAds(bool hasAds);
    void InvokeOnAdFinished();

protected:
    virtual void ShowAdBreakPanel();
    virtual void HideAdBreakPanel();
    virtual Analytics::BuiltinAnalytics::Parameters GetWillShowInterstitialAdsExtrasParameters() {
        return {};
    }
    // Called back by the facade, through this slot so an override is used.
    virtual void OnInterstitialFinished(bool success);
    virtual void OnPreAdsShowing() = 0;
    virtual void OnPostAdsShowing() = 0;
    virtual void OnCannotShowAd() {}

    // A break cut short by disabling the placement ends like a failed show, so the panel goes away and
    // the caller still hears back.
    void OnDisable() override;

    engine::UiEvent<> _onFinished;
    std::string _placement;
    bool _showAdBreakPanel = true;

private:
    engine::Sequence AdBreakThenShow();
    void ShowThroughFacade();

    static std::int64_t s_lastShown;
    bool _inAdBreak = false;
    engine::SequenceHandle _adBreak;
};

} // namespace RerozevavFoundation::Ads::Impl
