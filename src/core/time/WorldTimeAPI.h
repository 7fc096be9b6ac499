#pragma once
// The network clock: asks a world-time service once for the local date and time and then counts on
// from it with the real time since start. Until the answer is in (and after a failed or unreadable
// one) it gives the device's local time, so nothing has to wait for it. The first clock is kept
// across scenes; a later one removes its object. Main thread.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/system/DateTime.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Registry;
class WebRequest;
} // namespace engine
struct WorldTimeSettings;

class WorldTimeAPI : public engine::Component {
public:
    static inline engine::Ref<WorldTimeAPI> Instance;

    std::shared_ptr<const WorldTimeSettings> settings;
    // The time has been obtained, from the service or, after a failure, from the device.
    bool IsTimeLodaed = false;

    // The time obtained plus the real seconds since; the device's local time before that.
    engine::DateTime GetCurrentDateTime() const;
    // The wall-clock time in a service answer: the date at the start of "datetime" and the first
    // "HH:mm:ss" in it, the zone offset left out. None (with the reason) when the body is not JSON,
    // lacks "datetime" or holds no such date and time.
    static std::optional<engine::DateTime> ParseAnswer(const std::string& body, std::string& reason);

    static void Register(engine::Registry& r);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnAnswer(const engine::WebRequest& request);
    void SetTime(const engine::DateTime& time);

    engine::DateTime _currentDateTime;
    double offsetTime = 0.0;
    std::shared_ptr<engine::WebRequest> _request;
};
