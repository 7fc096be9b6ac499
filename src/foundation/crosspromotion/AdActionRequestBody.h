#pragma once
// The body of one report to the cross-promotion service: what happened to which ad, on which device
// and app version, in which placement. Written compactly, members in declaration order.

#include <string>

namespace RerozevavFoundation::CrossPromotion {

struct AdActionRequestBody {
    int adId = 0;
    std::string type; // "impression" or "click"
    std::string advertisingId;
    std::string osVersion;
    std::string appVersion;
    std::string deviceModel;
    std::string placement;

    std::string ToJson() const;

    // Fills in the device and the app from the platform.
    class Builder {
    public:
        static constexpr const char* IMPRESSION = "impression";
        static constexpr const char* CLICK = "click";

        static AdActionRequestBody CreateImpression(int adId, const std::string& advertisingId,
                                                    const std::string& placement);
        static AdActionRequestBody CreateClick(int adId, const std::string& advertisingId,
                                               const std::string& placement);

        // The platform's description of its operating system, e.g. "Android OS 14 / API-34".
        static std::string OperatingSystem();
        // Maker and model, e.g. "Google Pixel 8".
        static std::string DeviceModel();

    private:
        static AdActionRequestBody Create(const char* type, int adId, const std::string& advertisingId,
                                          const std::string& placement);
    };
};

} // namespace RerozevavFoundation::CrossPromotion
