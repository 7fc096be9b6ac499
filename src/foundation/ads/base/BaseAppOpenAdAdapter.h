#pragma once
// The base of every app-open adapter; a network supplies AdPlatform, IsLoaded, Destroy, LoadAd and Show.

#include "foundation/ads/base/FullscreenAdAdapterBase.h"
#include "foundation/ads/contracts/IAppOpenAdAdapter.h"

namespace RerozevavFoundation::Ads {

class BaseAppOpenAdAdapter : public FullscreenAdAdapterBase<IAppOpenAdAdapter> {};

} // namespace RerozevavFoundation::Ads
