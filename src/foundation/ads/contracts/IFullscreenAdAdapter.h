#pragma once
// An adapter of a full-screen format (app open, interstitial, rewarded).

#include "foundation/ads/contracts/IBaseAdAdapter.h"

namespace RerozevavFoundation::Ads {

class IFullscreenAdAdapter : public IBaseAdAdapter {
public:
    virtual bool IsLoaded() const = 0;
};

} // namespace RerozevavFoundation::Ads
