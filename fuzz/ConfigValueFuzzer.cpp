// Remote-configuration values: a server value keeps its kind through its JSON form, a number's text
// reads back as the same number, and every typed read of any text is defined behaviour.

#include "FuzzSupport.h"

#include "sdk/analytics/ConfigValue.h"

#include "engine/core/Json.h"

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

    // Parsed as the client reads the server's file.
    const engine::Result<engine::Json> parsed = engine::ParseJson(text, "fuzz input");
    if (!parsed) return 0;
    const engine::Json& json = *parsed;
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
