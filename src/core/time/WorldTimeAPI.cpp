/*
 * Keeps one clock alive across scenes and feeds it from a single web request made at creation. The
 * answer goes through OnAnswer and ParseAnswer to SetTime, which stores the time together with the
 * run time at that moment; GetCurrentDateTime adds what has passed since. A missing address, a
 * failed request and an unreadable body all end in SetTime with the device's time, so the clock
 * counts on in the same way in each case.
 */
#include "core/time/WorldTimeAPI.h"

#include "core/time/WorldTimeSettings.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/web/Web.h"

#include <regex>

engine::DateTime WorldTimeAPI::GetCurrentDateTime() const {
    if (!IsTimeLodaed) return engine::DateTime::Now();
    // If 12:00:00 was stored at 8 s of run time, a read at 38 s gives 12:00:30. Changing the
    // device's clock in between has no effect on the sum.
    return _currentDateTime +
           engine::TimeSpan::FromSeconds(engine::Time::RealtimeSinceStartup() - offsetTime);
}

std::optional<engine::DateTime> WorldTimeAPI::ParseAnswer(const std::string& body, std::string& reason) {
    engine::Result<engine::Json> json = engine::ParseJson(body, "the world-time answer");
    if (!json) {
        reason = json.HasError() ? json.Error() : "the answer is empty";
        return std::nullopt;
    }
    const engine::Json& root = json.Value();
    // A root that is not an object takes the same exit as an object without the member.
    auto member = root.is_object() ? root.find("datetime") : root.end();
    if (member == root.end() || !member->is_string()) {
        reason = "the answer has no text \"datetime\"";
        return std::nullopt;
    }
    const std::string text = member->get<std::string>();
    // The date must open the text, while the time may stand anywhere in it.
    // "2024-05-01T13:45:10.5+02:00" becomes "2024-05-01 13:45:10": the fraction and the offset are
    // dropped, not applied.
    static const std::regex datePattern(R"(^\d{4}-\d{2}-\d{2})");
    static const std::regex timePattern(R"(\d{2}:\d{2}:\d{2})");
    std::smatch date, time;
    engine::DateTime value;
    if (!std::regex_search(text, date, datePattern) || !std::regex_search(text, time, timePattern) ||
        !engine::DateTime::TryParse(date.str() + " " + time.str(), value)) {
        reason = "\"datetime\" holds no date and time: '" + text + "'";
        return std::nullopt;
    }
    return value;
}

void WorldTimeAPI::OnCreate() {
    // A second clock leaves before it touches Instance or sends a request, so the live one keeps
    // its time.
    if (WorldTimeAPI* live = Instance.Get(); live && live != this) {
        GetWorld().Destroy(&Owner());
        return;
    }
    Instance = this;
    GetWorld().KeepAcrossScenes(&Owner());
    if (!settings || settings->apiUrl.empty()) {
        engine::Log::Error("WorldTimeAPI on '", GetTransform().Path(),
                           "' has no service address (settings.apiUrl); using the device's time");
        SetTime(engine::DateTime::Now());
        return;
    }
    _request = engine::Web::Get(settings->apiUrl, {}, settings->timeoutSeconds);
    _request->completed.AddOwned(&Owner(), [this](const engine::WebRequest& request) { OnAnswer(request); });
}

void WorldTimeAPI::OnDestroy() {
    if (_request) _request->Abort();
    // A duplicate being removed also comes through here and must not clear the live clock's
    // reference.
    if (Instance.Get() == this) Instance.Reset();
}

void WorldTimeAPI::OnAnswer(const engine::WebRequest& request) {
    _request.reset();
    const engine::WebResponse& response = request.Response();
    // Starts as the transport error; ParseAnswer replaces it when the body arrived but could not
    // be read.
    std::string reason = response.error;
    std::optional<engine::DateTime> time;
    if (response.success) time = ParseAnswer(response.body, reason);
    if (!time) {
        engine::Log::Error("Error: ", reason);
        time = engine::DateTime::Now();
    }
    SetTime(*time);
}

void WorldTimeAPI::SetTime(const engine::DateTime& time) {
    _currentDateTime = time;
    // Taken together with the time above: the pair is what later reads count from.
    offsetTime = engine::Time::RealtimeSinceStartup();
    IsTimeLodaed = true;
}

void WorldTimeAPI::Register(engine::Registry& r) {
    ENGINE_COMPONENT(r, WorldTimeAPI).Field("settings", &WorldTimeAPI::settings);
    engine::StaticState::AddReset("WorldTimeAPI", [] { Instance.Reset(); });
}
