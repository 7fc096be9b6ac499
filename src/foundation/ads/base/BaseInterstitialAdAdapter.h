#pragma once
// The base of every interstitial adapter; a network supplies AdPlatform, IsLoaded, Destroy, LoadAd and
// Show.

#include "foundation/ads/base/FullscreenAdAdapterBase.h"
#include "foundation/ads/contracts/IInterstitialAdAdapter.h"

namespace RerozevavFoundation::Ads {

class BaseInterstitialAdAdapter : public FullscreenAdAdapterBase<IInterstitialAdAdapter> {};

} // namespace RerozevavFoundation::Ads
