// The stand-ins' scenario files: the first byte picks the scenario kind, the rest is its text. A text
// that reads is read again alike, into the default and into what it gave; no text faults the reader.

#include "FuzzSupport.h"

#include "sdk/analytics/AnalyticsScenario.h"
#include "sdk/attribution/AttributionScenario.h"
#include "sdk/consent/ConsentScenario.h"
#include "sdk/mediation/MediationScenario.h"
#include "sdk/platform/DeviceScenario.h"
#include "sdk/secondnetwork/SecondNetworkScenario.h"
#include "sdk/store/StoreUpdateScenario.h"
#include "sdk/thirdnetwork/ThirdNetworkScenario.h"

#include <string_view>

namespace {
template <typename Scenario> void Read(std::string_view text) {
    Scenario first;
    if (!Scenario::FromJson(text, "fuzz input", first)) return;
    Scenario fresh;
    fuzz::Check(Scenario::FromJson(text, "fuzz input", fresh), "a scenario that read reads again", text);
    fuzz::Check(Scenario::FromJson(text, "fuzz input", first), "a scenario reads over what it gave", text);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpOnce();
    if (size == 0) return 0;
    const std::string_view text = fuzz::Text(data + 1, size - 1);
    switch (data[0] % 8) {
    case 0:
        Read<sdk::AnalyticsScenario>(text);
        break;
    case 1:
        Read<sdk::AttributionScenario>(text);
        break;
    case 2:
        Read<sdk::ConsentScenario>(text);
        break;
    case 3:
        Read<sdk::MediationScenario>(text);
        break;
    case 4:
        Read<sdk::DeviceScenario>(text);
        break;
    case 5:
        Read<sdk::SecondNetworkScenario>(text);
        break;
    case 6:
        Read<sdk::StoreUpdateScenario>(text);
        break;
    default:
        Read<sdk::ThirdNetworkScenario>(text);
        break;
    }
    return 0;
}
