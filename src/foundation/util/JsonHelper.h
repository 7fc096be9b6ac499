#pragma once
// Top-level JSON arrays of records, read and written through a one-member wrapper object, the form
// the cross-promotion service's lists take. Records convert through their to_json/from_json.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class JsonHelper {
public:
    template <typename T> struct Wrapper { std::vector<T> array; };

    // The elements of a JSON array text; on bad input an error naming `source` and an empty list.
    template <typename T>
    static std::vector<T> getJsonArray(std::string_view json, std::string_view source = "JSON text") {
        const std::optional<nlohmann::json> items = ParseWrapped(json, source);
        if (!items) return {};
        try {
            return Wrapper<T>{items->get<std::vector<T>>()}.array;
        } catch (const nlohmann::json::exception& e) {
            ReportBadElements(source, e.what());
            return {};
        }
    }

    // The bare array text, compact.
    template <typename T> static std::string arrayToJson(const std::vector<T>& array) {
        const Wrapper<T> wrapper{array};
        return Unwrap(nlohmann::json{{"array", wrapper.array}}.dump());
    }

    // `json` as the value of the wrapper's one member: { "array": json}
    static std::string Wrap(std::string_view json);

private:
    // The wrapper's "array" member, when the wrapped text parses and holds an array there.
    static std::optional<nlohmann::json> ParseWrapped(std::string_view json, std::string_view source);
    // Drops the wrapper's opening {"array": (9 characters) and its closing brace.
    static std::string Unwrap(const std::string& wrapped);
    static void ReportBadElements(std::string_view source, std::string_view reason);
};
