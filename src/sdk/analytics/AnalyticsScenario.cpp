#include "sdk/analytics/AnalyticsScenario.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace sdk {

namespace {

bool Fail(std::string_view source, std::string_view field, std::string_view reason) {
    engine::Log::Error("Analytics scenario ", source, ": field \"", field, "\" ", reason,
                       "; scenario not applied");
    return false;
}

} // namespace

bool AnalyticsScenario::FromJson(std::string_view text, std::string_view source, AnalyticsScenario& out) {
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        engine::Log::Error("Analytics scenario ", source, ": not valid JSON; scenario not applied");
        return false;
    }
    if (!root.is_object()) {
        engine::Log::Error("Analytics scenario ", source, ": expected a JSON object; scenario not applied");
        return false;
    }
    AnalyticsScenario result = out;
    for (const auto& [key, value] : root.items()) {
        if (key == "dependencyStatus") {
            if (!value.is_string()) return Fail(source, key, "must be a status name");
            const auto status = ParseDependencyStatus(value.get<std::string>());
            if (!status) return Fail(source, key, "names no known status: " + value.get<std::string>());
            result.dependencyStatus = *status;
        } else if (key == "fetchSucceeds") {
            if (!value.is_boolean()) return Fail(source, key, "must be true or false");
            result.fetchSucceeds = value.get<bool>();
        } else if (key == "activationFails") {
            if (!value.is_boolean()) return Fail(source, key, "must be true or false");
            result.activationFails = value.get<bool>();
        } else if (key == "latencyMs") {
            if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 600000)
                return Fail(source, key, "must be a whole number of milliseconds from 0 to 600000");
            result.latencyMs = value.get<int>();
        } else {
            engine::Log::Warning("Analytics scenario ", source, ": unknown field \"", key, "\" ignored");
        }
    }
    out = result;
    return true;
}

bool AnalyticsScenario::LoadFile(const std::filesystem::path& path, AnalyticsScenario& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("Analytics scenario ", path.string(), ": cannot be read; scenario not applied");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return FromJson(text.str(), path.string(), out);
}

} // namespace sdk
