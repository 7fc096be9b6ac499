#include "sdk/common/ScenarioReader.h"

#include "engine/core/Log.h"

#include <fstream>
#include <sstream>

namespace sdk {

ScenarioReader::ScenarioReader(std::string_view kind, std::string_view source)
    : _kind(kind), _source(source) {}

bool ScenarioReader::Parse(std::string_view text) {
    _root = nlohmann::json::parse(text, nullptr, false);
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

const nlohmann::json* ScenarioReader::Find(const char* key) const {
    const auto it = _root.find(key);
    return it == _root.end() ? nullptr : &*it;
}

bool ScenarioReader::Fail(std::string_view field, std::string_view reason) const {
    engine::Log::Error(_kind, " ", _source, ": field \"", field, "\" ", reason, "; scenario not applied");
    return false;
}

bool ScenarioReader::Bool(const char* key, bool& out) {
    const nlohmann::json* value = Find(key);
    if (!value) return true;
    if (!value->is_boolean()) return Fail(key, "must be true or false");
    out = value->get<bool>();
    return true;
}

bool ScenarioReader::Int(const char* key, int& out, int min, int max) {
    const nlohmann::json* value = Find(key);
    if (!value) return true;
    if (!value->is_number_integer() || value->get<long long>() < min || value->get<long long>() > max)
        return Fail(key, "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    out = value->get<int>();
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
        return Fail(key, "must be a JSON object");
    }
    return true;
}

void ScenarioReader::WarnUnknown(std::initializer_list<const char*> known) const {
    for (const auto& [key, value] : _root.items()) {
        bool found = false;
        for (const char* k : known)
            found = found || key == k;
        if (!found) engine::Log::Warning(_kind, " ", _source, ": unknown field \"", key, "\" ignored");
    }
}

} // namespace sdk
