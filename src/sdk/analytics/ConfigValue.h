#pragma once
// One remote-configuration value: a default handed over by the app or a value fetched from the
// server. It keeps the type it was given and converts on read, as the service's typed getters do.

#include <nlohmann/json_fwd.hpp>

#include <concepts>
#include <cstdint>
#include <string>
#include <variant>

namespace sdk {

class ConfigValue {
public:
    enum class Kind { Text, Bool, Integer, Number };

    ConfigValue() = default;
    ConfigValue(bool value) : _value(value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) ConfigValue(T value) : _value(static_cast<std::int64_t>(value)) {}
    template <std::floating_point T> ConfigValue(T value) : _value(static_cast<double>(value)) {}
    ConfigValue(const char* value) : _value(std::string(value ? value : "")) {}
    ConfigValue(std::string value) : _value(std::move(value)) {}

    Kind GetKind() const { return static_cast<Kind>(_value.index()); }
    bool IsText() const { return GetKind() == Kind::Text; }

    // Text is true for "1", "true", "t", "yes", "y" and "on" in any case; everything else is false.
    bool AsBool() const;
    // Text that is not a whole number is read as a number and truncated; unreadable text is 0.
    std::int64_t AsInt64() const;
    // Unreadable text is 0.
    double AsDouble() const;
    // Booleans as "true"/"false", numbers in their shortest exact decimal form.
    std::string AsString() const;

    // A server value: strings, booleans and numbers keep their type; anything else is kept as its JSON text.
    static ConfigValue FromJson(const nlohmann::json& value);
    nlohmann::json ToJson() const;

    bool operator==(const ConfigValue&) const = default;

private:
    // Order matches Kind.
    std::variant<std::string, bool, std::int64_t, double> _value;
};

} // namespace sdk
