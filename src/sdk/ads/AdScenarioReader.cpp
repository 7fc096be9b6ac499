#include "sdk/ads/AdScenarioReader.h"

#include "engine/core/Log.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace sdk {

std::optional<nlohmann::json> AdScenarioReader::ParseObject(std::string_view text) const {
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        engine::Log::Error(_kind, " ", _source, ": not valid JSON; scenario not applied");
        return std::nullopt;
    }
    if (!root.is_object()) {
        engine::Log::Error(_kind, " ", _source, ": expected a JSON object; scenario not applied");
        return std::nullopt;
    }
    return root;
}

std::optional<std::string> AdScenarioReader::ReadFile(const std::filesystem::path& path,
                                                      const std::string& kind) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error(kind, " ", path.string(), ": cannot be read; scenario not applied");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool AdScenarioReader::Fail(const std::string& field, const std::string& reason) const {
    engine::Log::Error(_kind, " ", _source, ": field \"", field, "\" ", reason, "; scenario not applied");
    return false;
}

void AdScenarioReader::Unknown(const std::string& field) const {
    engine::Log::Warning(_kind, " ", _source, ": unknown field \"", field, "\" ignored");
}

bool AdScenarioReader::Bool(const nlohmann::json& value, const std::string& field, bool& out) const {
    if (!value.is_boolean()) return Fail(field, "must be true or false");
    out = value.get<bool>();
    return true;
}

bool AdScenarioReader::Number(const nlohmann::json& value, const std::string& field, double min, double max,
                              double& out) const {
    if (!value.is_number()) return Fail(field, "must be a number");
    const double number = value.get<double>();
    if (!std::isfinite(number) || number < min || number > max) {
        std::ostringstream range;
        range << "must be from " << min << " to " << max;
        return Fail(field, range.str());
    }
    out = number;
    return true;
}

bool AdScenarioReader::Integer(const nlohmann::json& value, const std::string& field, std::int64_t min,
                               std::int64_t max, std::int64_t& out) const {
    if (!value.is_number_integer()) return Fail(field, "must be a whole number");
    const std::int64_t number = value.is_number_unsigned() && value.get<std::uint64_t>() > INT64_MAX
                                    ? INT64_MAX
                                    : value.get<std::int64_t>();
    if (number < min || number > max)
        return Fail(field, "must be from " + std::to_string(min) + " to " + std::to_string(max));
    out = number;
    return true;
}

bool AdScenarioReader::Int(const nlohmann::json& value, const std::string& field, int min, int max,
                           int& out) const {
    std::int64_t number = 0;
    if (!Integer(value, field, min, max, number)) return false;
    out = static_cast<int>(number);
    return true;
}

bool AdScenarioReader::Text(const nlohmann::json& value, const std::string& field, std::string& out) const {
    if (!value.is_string()) return Fail(field, "must be a text");
    out = value.get<std::string>();
    return true;
}

bool AdScenarioReader::Thread(const nlohmann::json& value, const std::string& field,
                              CallbackThread& out) const {
    if (!value.is_string()) return Fail(field, "must be \"main\" or \"sdk\"");
    const auto thread = ParseCallbackThread(value.get<std::string>());
    if (!thread) return Fail(field, "must be \"main\" or \"sdk\", not \"" + value.get<std::string>() + "\"");
    out = *thread;
    return true;
}

bool AdScenarioReader::Object(const nlohmann::json& value, const std::string& field) const {
    if (!value.is_object()) return Fail(field, "must be an object");
    return true;
}

} // namespace sdk
