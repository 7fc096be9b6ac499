#pragma once
// Placed in the start-up scene: points the analytics service at the app's data folder, starts the
// analytics manager with push messaging, hands over the game's remote defaults, then starts
// attribution. The order is fixed: the defaults wait inside the manager for its initialisation,
// and attribution hands its device id to an analytics manager that is already starting.

#include "engine/core/Component.h"

namespace engine {
class Registry;
}

class SDKInitializer : public engine::Component {
public:
    // An optional scenario for the analytics stand-in in the data folder; defaults without it.
    static constexpr const char* AnalyticsScenarioFileName = "analytics_scenario.json";

    static void Register(engine::Registry& r);

    void InitFirebase();
    void InitMMP();

protected:
    void OnStart() override;

private:
    static void ConfigureAnalyticsService();
};
