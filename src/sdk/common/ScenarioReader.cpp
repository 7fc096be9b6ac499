#include "sdk/common/ScenarioReader.h"

#include "engine/core/Log.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace sdk {

ScenarioReader::ScenarioReader(std::string_view kind, std::string_view source)
    : _kind(kind), _source(source) {}

ScenarioReader::ScenarioReader(const ScenarioReader& parent, const nlohmann::json& object,
                               std::string_view path)
    : _kind(parent._kind), _source(parent._source), _prefix(parent._prefix + std::string(path) + "."),
      _object(&object) {}

bool ScenarioReader::Parse(std::string_view text) {
    _root = nlohmann::json::parse(text, nullptr, false);
    _object = nullptr;
    _read.clear();
    if (_root.is_discarded()) {
        engine::Log::Error(_kind, " ", _source, ": not valid JSON; scenario not applied");
        return false;
    }
    if (!_root.is_object()) {
        engine::Log::Error(_kind, " ", _source, ": expected a JSON object; scenario not applied");
        return false;
    }
    return true;
}

std::optional<std::string> ScenarioReader::ReadFile(const std::filesystem::path& path,
                                                    std::string_view kind) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error(kind, " ", path.string(), ": cannot be read; scenario not applied");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const nlohmann::json* ScenarioReader::Find(const char* key) {
    _read.insert(key);
    const nlohmann::json& object = Root();
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

bool ScenarioReader::Fail(std::string_view field, std::string_view reason) const {
    engine::Log::Error(_kind, " ", _source, ": field \"", _prefix, field, "\" ", reason,
                       "; scenario not applied");
    return false;
}

bool ScenarioReader::Bool(const char* key, bool& out) {
    const nlohmann::json* value = Find(key);
    if (!value) return true;
    if (!value->is_boolean()) return Fail(key, "must be true or false");
    out = value->get<bool>();
    return true;
}

bool ScenarioReader::Integer(const char* key, std::int64_t& out, std::int64_t min, std::int64_t max) {
    const nlohmann::json* value = Find(key);
    if (!value) return true;
    // A whole number above the signed range reads as the largest one, which is out of any range given.
    const std::int64_t number = !value->is_number_integer() ? 0
                                : value->is_number_unsigned() && value->get<std::uint64_t>() > INT64_MAX
                                    ? INT64_MAX
                                    : value->get<std::int64_t>();
    if (!value->is_number_integer() || number < min || number > max)
        return Fail(key, "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    out = number;
    return true;
}

bool ScenarioReader::Int(const char* key, int& out, int min, int max) {
    std::int64_t number = out;
    if (!Integer(key, number, min, max)) return false;
    out = static_cast<int>(number);
    return true;
}

bool ScenarioReader::Number(const char* key, double& out, double min, double max) {
    const nlohmann::json* value = Find(key);
    if (!value) return true;
    if (!value->is_number()) return Fail(key, "must be a number");
    const double number = value->get<double>();
    if (!std::isfinite(number) || number < min || number > max) {
        std::ostringstream range;
        range << "must be from " << min << " to " << max;
        return Fail(key, range.str());
    }
    out = number;
    return true;
}

bool ScenarioReader::Number(const char* key, float& out, float min, float max) {
    double number = out;
    if (!Number(key, number, min, max)) return false;
    out = static_cast<float>(number);
    return true;
}

bool ScenarioReader::Text(const char* key, std::string& out) {
    const nlohmann::json* value = Find(key);
    if (!value) return true;
    if (!value->is_string()) return Fail(key, "must be a text");
    out = value->get<std::string>();
    return true;
}

bool ScenarioReader::TextSet(const char* key, std::set<std::string>& out) {
    const nlohmann::json* value = Find(key);
    if (!value) return true;
    if (!value->is_array()) return Fail(key, "must be an array of texts");
    std::set<std::string> result;
    for (const auto& item : *value) {
        if (!item.is_string()) return Fail(key, "must be an array of texts");
        result.insert(item.get<std::string>());
    }
    out = std::move(result);
    return true;
}

bool ScenarioReader::Object(const char* key, const nlohmann::json*& out) {
    out = Find(key);
    if (out && !out->is_object()) {
        out = nullptr;
        return Fail(key, "must be an object");
    }
    return true;
}

void ScenarioReader::WarnUnknown() const {
    for (const auto& [key, value] : Root().items())
        if (!_read.contains(key))
            engine::Log::Warning(_kind, " ", _source, ": unknown field \"", _prefix, key, "\" ignored");
}

} // namespace sdk
