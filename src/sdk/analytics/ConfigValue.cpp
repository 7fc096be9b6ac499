/*
 * Converts one stored value to the type a caller asks for, and moves values from and to JSON. Each
 * typed getter switches on the stored kind, answers at once for three kinds and deals with the
 * remaining one after the switch: text in the getters that parse, floating point in AsString. Trim
 * and the two parsers serve the text cases. Unreadable text gives false or zero instead of an
 * error, so a caller cannot tell it from a real zero.
 */
#include "sdk/analytics/ConfigValue.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace sdk {

namespace {

// The result points into the caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative char values, hence the unsigned char parameter.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool ParseInteger(std::string_view text, std::int64_t& out) {
    // std::from_chars accepts a minus sign but no plus sign, so a leading plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Text left over counts as failure: "1.9" stops at the dot and returns false, although out
    // already holds 1.
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ParseNumber(std::string_view text, double& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // std::from_chars also reads "inf" and "nan"; the finite check rejects them.
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(out);
}

std::int64_t Truncate(double value) {
    if (std::isnan(value)) return 0;
    // Clamp before the cast: converting an out-of-range double is undefined.
    constexpr double upper = 9223372036854775807.0;
    // The literal rounds to 2^63, one more than the largest int64, so any double below it fits
    // after truncation.
    if (value >= upper) return std::numeric_limits<std::int64_t>::max();
    if (value <= -upper) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

} // namespace

bool ConfigValue::AsBool() const {
    switch (GetKind()) {
    case Kind::Bool:
        return std::get<bool>(_value);
    case Kind::Integer:
        return std::get<std::int64_t>(_value) != 0;
    case Kind::Number:
        return std::get<double>(_value) != 0.0;
    case Kind::Text:
        break;
    }
    // Only these words count, so the text "2" is false although the integer 2 is true.
    static const std::array<std::string_view, 6> truthy = {"1", "true", "t", "yes", "y", "on"};
    const std::string text = Lower(Trim(std::get<std::string>(_value)));
    return std::find(truthy.begin(), truthy.end(), text) != truthy.end();
}

std::int64_t ConfigValue::AsInt64() const {
    switch (GetKind()) {
    case Kind::Bool:
        return std::get<bool>(_value) ? 1 : 0;
    case Kind::Integer:
        return std::get<std::int64_t>(_value);
    case Kind::Number:
        return Truncate(std::get<double>(_value));
    case Kind::Text:
        break;
    }
    const std::string_view text = Trim(std::get<std::string>(_value));
    std::int64_t whole = 0;
    // "1e3" fails here and is read below as 1000; "9223372036854775808" overflows here and is then
    // clamped to the largest int64.
    if (ParseInteger(text, whole)) return whole;
    double number = 0.0;
    if (ParseNumber(text, number)) return Truncate(number);
    return 0;
}

double ConfigValue::AsDouble() const {
    switch (GetKind()) {
    case Kind::Bool:
        return std::get<bool>(_value) ? 1.0 : 0.0;
    case Kind::Integer:
        return static_cast<double>(std::get<std::int64_t>(_value));
    case Kind::Number:
        return std::get<double>(_value);
    case Kind::Text:
        break;
    }
    double number = 0.0;
    return ParseNumber(Trim(std::get<std::string>(_value)), number) ? number : 0.0;
}

std::string ConfigValue::AsString() const {
    switch (GetKind()) {
    case Kind::Text:
        return std::get<std::string>(_value);
    case Kind::Bool:
        return std::get<bool>(_value) ? "true" : "false";
    case Kind::Integer:
        return std::to_string(std::get<std::int64_t>(_value));
    case Kind::Number:
        break;
    }
    std::array<char, 64> buffer{};
    const auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::get<double>(_value));
    return ec == std::errc() ? std::string(buffer.data(), end) : std::string();
}

ConfigValue ConfigValue::FromJson(const nlohmann::json& value) {
    if (value.is_string()) return ConfigValue(value.get<std::string>());
    if (value.is_boolean()) return ConfigValue(value.get<bool>());
    // Must come before the integer test, which also accepts unsigned numbers: 9223372036854775808
    // does not fit an int64 and is kept as a double.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max())
        return ConfigValue(value.get<double>());
    if (value.is_number_integer()) return ConfigValue(value.get<std::int64_t>());
    if (value.is_number()) return ConfigValue(value.get<double>());
    // Null, arrays and objects end here, so null becomes the text "null".
    return ConfigValue(value.dump());
}

nlohmann::json ConfigValue::ToJson() const {
    return std::visit([](const auto& v) { return nlohmann::json(v); }, _value);
}

} // namespace sdk
