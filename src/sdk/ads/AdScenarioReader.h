#pragma once
// Reads the fields of an ad network stand-in's scenario from JSON. Every problem is logged with the
// scenario's kind, where it came from and the field's path, and makes the whole read fail, so a bad
// file never half-applies.

#include "sdk/ads/CallbackThread.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

class AdScenarioReader {
public:
    // `kind` names the scenario in messages ("Mediation scenario"), `source` where the text came from.
    AdScenarioReader(std::string kind, std::string source)
        : _kind(std::move(kind)), _source(std::move(source)) {}

    // The text's top-level object, or none (logged).
    std::optional<nlohmann::json> ParseObject(std::string_view text) const;
    // The file's text, or none (logged).
    static std::optional<std::string> ReadFile(const std::filesystem::path& path, const std::string& kind);

    bool Bool(const nlohmann::json& value, const std::string& field, bool& out) const;
    bool Number(const nlohmann::json& value, const std::string& field, double min, double max,
                double& out) const;
    bool Integer(const nlohmann::json& value, const std::string& field, std::int64_t min, std::int64_t max,
                 std::int64_t& out) const;
    bool Int(const nlohmann::json& value, const std::string& field, int min, int max, int& out) const;
    bool Text(const nlohmann::json& value, const std::string& field, std::string& out) const;
    bool Thread(const nlohmann::json& value, const std::string& field, CallbackThread& out) const;
    bool Object(const nlohmann::json& value, const std::string& field) const;
    void Unknown(const std::string& field) const;
    // Logs the problem and returns false.
    bool Fail(const std::string& field, const std::string& reason) const;

private:
    std::string _kind;
    std::string _source;
};

} // namespace sdk
