// Remote-configuration values: a server value keeps its kind through its JSON form, a number's text
// reads back as the same number, and every typed read of any text is defined behaviour.

#include "FuzzSupport.h"

#include "sdk/analytics/ConfigValue.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

using sdk::ConfigValue;

namespace {
void ReadEveryWay(const ConfigValue& value) {
    (void)value.AsBool();
    (void)value.AsInt64();
    const double number = value.AsDouble();
    const std::string text = value.AsString();
    if (value.GetKind() == ConfigValue::Kind::Number && std::isfinite(number))
        fuzz::Check(ConfigValue(text).AsDouble() == number, "a number's text reads back as the number", text);
    if (value.GetKind() == ConfigValue::Kind::Integer)
        fuzz::Check(ConfigValue(text).AsInt64() == value.AsInt64(), "an integer's text reads back", text);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpOnce();
    const std::string text(fuzz::Text(data, size));
    ReadEveryWay(ConfigValue(text));

    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return 0;
    // The server's answer is an object of values; a lone value is read as one.
    const auto readOne = [](const nlohmann::json& member) {
        const ConfigValue value = ConfigValue::FromJson(member);
        fuzz::Check(ConfigValue::FromJson(value.ToJson()) == value, "a value keeps its kind through JSON",
                    member.dump());
        ReadEveryWay(value);
    };
    if (json.is_object())
        for (const auto& [name, member] : json.items())
            readOne(member);
    else
        readOne(json);
    return 0;
}
