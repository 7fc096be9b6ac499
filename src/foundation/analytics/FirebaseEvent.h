#pragma once
// An analytics event logged before the service was ready, kept until the manager can send it.

#include "sdk/analytics/AnalyticsParameter.h"

#include <string>
#include <vector>

namespace RerozevavFoundation::Firebase {

class FirebaseEvent {
public:
    FirebaseEvent(std::string eventName, std::vector<sdk::AnalyticsParameter> parameters)
        : _eventName(std::move(eventName)), _parameters(std::move(parameters)) {}

    const std::string& EventName() const { return _eventName; }
    const std::vector<sdk::AnalyticsParameter>& Parameters() const { return _parameters; }

private:
    std::string _eventName;
    std::vector<sdk::AnalyticsParameter> _parameters;
};

} // namespace RerozevavFoundation::Firebase
