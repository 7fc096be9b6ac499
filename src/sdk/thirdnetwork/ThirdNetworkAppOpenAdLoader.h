#pragma once
// Loads the third network's app-open ads; each load answers with a loaded or a failed notice after the
// unit's latency, on the scenario's callback thread.

#include "engine/core/Event.h"
#include "sdk/thirdnetwork/ThirdNetworkAppOpenAd.h"
#include "sdk/thirdnetwork/ThirdNetworkNoticeTypes.h"

#include <memory>

namespace sdk {

class ThirdNetworkAppOpenAdLoader : public std::enable_shared_from_this<ThirdNetworkAppOpenAdLoader> {
public:
    void LoadAd(const ThirdNetworkAdRequestConfiguration& configuration);

    engine::SafeEvent<std::shared_ptr<ThirdNetworkAppOpenAd>> OnAdLoaded;
    engine::SafeEvent<ThirdNetworkAdRequestError> OnAdFailedToLoad;
};

} // namespace sdk
