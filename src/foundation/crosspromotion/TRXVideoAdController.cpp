/*
 * The ad and the panel's showing can come in either order, and playback with its report starts
 * once both are there: OnEnable plays when an ad was already delivered, OnAdRequestCompleted plays
 * when the panel is already showing. OnStart makes the request through a one-frame sequence, and
 * OnDestroy withdraws it if it still waits. Reports and taps work from the ad kept in _ad and do
 * nothing before it arrives.
 */
#include "foundation/crosspromotion/TRXVideoAdController.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/system/Random.h"
#include "engine/ui/Text.h"
#include "engine/ui/VideoPlayer.h"
#include "engine/web/Web.h"
#include "foundation/crosspromotion/CrossPromotionAdManager.h"

namespace RerozevavFoundation::CrossPromotion {

void TRXVideoAdController::Register(engine::Registry& registry) {
    ENGINE_COMPONENT(registry, TRXVideoAdController)
        .Field("_videoPlayer", &TRXVideoAdController::_videoPlayer)
        .Field("_txtTitle", &TRXVideoAdController::_txtTitle)
        .Field("_txtCta", &TRXVideoAdController::_txtCta)
        .Field("_placement", &TRXVideoAdController::_placement)
        .Method("OnCtaClick", &TRXVideoAdController::OnCtaClick)
        .Method("ReportImpression", &TRXVideoAdController::ReportImpression);
}

void TRXVideoAdController::OnCreate() {
    if (!_videoPlayer)
        engine::Log::Error("TRXVideoAdController on '", GetTransform().Path(),
                           "' has no _videoPlayer; the ad shows without its video");
    if (!_txtTitle || !_txtCta)
        engine::Log::Warning("TRXVideoAdController on '", GetTransform().Path(),
                             "' misses _txtTitle or _txtCta; those texts are not shown");
}

void TRXVideoAdController::OnStart() {
    StartSequence(RequestAdNextFrame());
}

engine::Sequence TRXVideoAdController::RequestAdNextFrame() {
    co_await engine::Wait::NextFrame();
    CrossPromotionAdManager::Instance().RequestAd(this, &TRXVideoAdController::OnAdRequestCompleted);
}

void TRXVideoAdController::OnAdRequestCompleted(const TRXAd& ad) {
    // The reference points into the manager's list; the copy lets later reports and taps work
    // without it.
    _ad = ad;
    if (engine::VideoPlayer* player = _videoPlayer.Get()) {
        player->url = ad.videoUrl;
    }
    if (engine::Text* title = _txtTitle.Get()) title->SetText(ad.title);
    // Without call-to-action texts the label keeps the text it had; with two, index 0 or 1 is
    // drawn.
    if (!ad.ctaTexts.empty()) {
        if (engine::Text* cta = _txtCta.Get())
            cta->SetText(ad.ctaTexts[static_cast<size_t>(
                engine::Random::Range(0, static_cast<int>(ad.ctaTexts.size())))]);
    }
    // A hidden panel neither plays nor reports here; _videoLoaded makes the next OnEnable do both.
    if (_isPresenting) PlayAndReport();
    _videoLoaded = true;
}

void TRXVideoAdController::OnEnable() {
    _isPresenting = true;
    if (_videoLoaded) PlayAndReport();
}

void TRXVideoAdController::OnDisable() {
    _isPresenting = false;
    if (engine::VideoPlayer* player = _videoPlayer.Get()) player->Pause();
}

void TRXVideoAdController::OnDestroy() {
    // A request that was already answered has left the queue, and this then removes nothing.
    CrossPromotionAdManager::Instance().RemovePendingListener(this,
                                                              &TRXVideoAdController::OnAdRequestCompleted);
}

void TRXVideoAdController::PlayAndReport() {
    if (engine::VideoPlayer* player = _videoPlayer.Get()) player->Play();
    ReportImpression();
}

void TRXVideoAdController::ReportImpression() {
    // Showing the panel again replays the video but reports nothing more. A call before the ad
    // arrives returns without setting the flag, so it does not use up the one report.
    if (_impressionReported || !_ad) return;
    _impressionReported = true;
    CrossPromotionAdManager::Instance().ReportImpression(*_ad, _placement);
}

void TRXVideoAdController::OnCtaClick() {
    // An ad without a tracking address ignores the tap silently and reports no click.
    if (!_ad || _ad->trackingUrl.empty()) return;
    const std::string url = CrossPromotionAdManager::GetContextTrackingUrl(*_ad, _placement);
    // Only web addresses leave the app; anything else in the service's data is a fault there.
    if (!engine::Web::IsWebAddress(url)) {
        engine::Log::Error("TRXVideoAdController on '", GetTransform().Path(), "': the tracking address '",
                           _ad->trackingUrl, "' of cross-promotion ad ", _ad->id,
                           " is not an http or https address; nothing is reported or opened");
        return;
    }
    // The click is reported first, since opening the address may send the app to the background.
    CrossPromotionAdManager::Instance().ReportClick(*_ad, _placement);
    engine::Web::OpenURL(url);
}

} // namespace RerozevavFoundation::CrossPromotion
