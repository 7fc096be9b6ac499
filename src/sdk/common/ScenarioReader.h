#pragma once
// Reads a stand-in's scenario from JSON: every field is optional, a bad value rejects the whole
// scenario with an error naming the source and the field, and an unknown field is a warning.
//
//   ScenarioReader reader("Consent scenario", source);
//   if (!reader.Parse(text)) return false;
//   AttributionScenario result = out;
//   if (!reader.Int("latencyMs", result.latencyMs, 0, 600000)) return false;
//   reader.WarnUnknown({"latencyMs"});

#include <nlohmann/json.hpp>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sdk {

class ScenarioReader {
public:
    // `kind` starts every message ("Store update scenario"); `source` names where the text came from.
    ScenarioReader(std::string_view kind, std::string_view source);

    // False, with an error, when the text is not a JSON object.
    bool Parse(std::string_view text);
    // The text of a scenario file; false, with an error, when it cannot be read.
    static std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string_view kind);

    // Each leaves `out` alone when the key is absent and returns false, with an error, for a bad value.
    bool Bool(const char* key, bool& out);
    bool Int(const char* key, int& out, int min, int max);
    bool Text(const char* key, std::string& out);
    bool TextSet(const char* key, std::set<std::string>& out);
    // A name from `names`, as written there (case-sensitive).
    template <typename E>
    bool Name(const char* key, E& out, std::initializer_list<std::pair<const char*, E>> names) {
        const nlohmann::json* value = Find(key);
        if (!value) return true;
        if (value->is_string()) {
            for (const auto& [name, e] : names) {
                if (value->get<std::string>() == name) {
                    out = e;
                    return true;
                }
            }
        }
        std::string known;
        for (const auto& [name, e] : names)
            known += (known.empty() ? "" : ", ") + std::string(name);
        return Fail(key, "must be one of " + known);
    }
    // The object under `key`, or null when absent; false, with an error, when it is not an object.
    bool Object(const char* key, const nlohmann::json*& out);

    // Warns about every top-level key not in `known`.
    void WarnUnknown(std::initializer_list<const char*> known) const;
    bool Fail(std::string_view field, std::string_view reason) const;

private:
    const nlohmann::json* Find(const char* key) const;

    std::string _kind;
    std::string _source;
    nlohmann::json _root;
};

} // namespace sdk
