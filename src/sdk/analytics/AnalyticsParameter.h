/*
 * Stores a name with one of three value types, which the constructor overloads pick from the
 * argument; typed readers return null when another type is held.
 */
#pragma once
// One parameter of an analytics event: a name with a text, whole-number or floating-point value.

#include <nlohmann/json_fwd.hpp>

#include <concepts>
#include <cstdint>
#include <string>
#include <variant>

namespace sdk {

class AnalyticsParameter {
public:
    using Value = std::variant<std::string, std::int64_t, double>;

    AnalyticsParameter(std::string name, std::string value)
        : _name(std::move(name)), _value(std::move(value)) {}
    // Without this overload a string literal would convert to bool before std::string and pick the
    // deleted constructor. Null becomes an empty text.
    AnalyticsParameter(std::string name, const char* value)
        : _name(std::move(name)), _value(std::string(value ? value : "")) {}
    // The concept also admits bool, so it is excluded here and left to the deleted constructor.
    template <std::integral T>
    requires(!std::same_as<T, bool>) AnalyticsParameter(std::string name, T value)
        : _name(std::move(name)), _value(static_cast<std::int64_t>(value)) {}
    template <std::floating_point T>
    AnalyticsParameter(std::string name, T value)
        : _name(std::move(name)), _value(static_cast<double>(value)) {}
    // The service has no boolean parameters; callers send "True"/"False" as text.
    AnalyticsParameter(std::string name, bool value) = delete;

    const std::string& Name() const { return _name; }
    const Value& GetValue() const { return _value; }
    bool IsText() const { return std::holds_alternative<std::string>(_value); }
    // The pointer refers into this object, so it must not outlive it.
    const std::string* Text() const { return std::get_if<std::string>(&_value); }
    const std::int64_t* Integer() const { return std::get_if<std::int64_t>(&_value); }
    const double* Number() const { return std::get_if<double>(&_value); }

    nlohmann::json ValueJson() const;

    // The held type counts too: integer 1 and floating-point 1.0 are unequal.
    bool operator==(const AnalyticsParameter&) const = default;

private:
    std::string _name;
    Value _value;
};

} // namespace sdk
