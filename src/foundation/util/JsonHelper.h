#pragma once
// Top-level JSON arrays of records, read and written through a one-member wrapper object, the form
// the cross-promotion service's lists take. Records are registered ones and convert through the
// registry's field codec.

#include "engine/core/FieldCodec.h"
#include "engine/core/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class JsonHelper {
public:
    template <typename T> struct Wrapper { std::vector<T> array; };

    // The good elements of a JSON array text; an element that is not a good record is skipped with an
    // error naming `source`, and bad input is an error and an empty list. Members sent as null read as
    // absent, and members the record lacks are ignored, the way a service's lists are read.
    template <typename T>
    static std::vector<T> getJsonArray(std::string_view json, std::string_view source = "JSON text") {
        const std::optional<engine::Json> items = ParseWrapped(json, source);
        if (!items) return {};
        engine::ReadContext ctx;
        ctx.source = std::string(source);
        ctx.consequence = "the element is skipped";
        ctx.warnUnknownFields = false;
        Wrapper<T> wrapper;
        for (size_t i = 0; i < items->size(); ++i) {
            ctx.field = "[" + std::to_string(i) + "]";
            engine::Result<T> item = engine::ReadRecord<T>(WithoutNulls((*items)[i]), ctx);
            if (item) wrapper.array.push_back(std::move(*item));
        }
        return wrapper.array;
    }

    // The bare array text, compact.
    template <typename T> static std::string arrayToJson(const std::vector<T>& array) {
        const Wrapper<T> wrapper{array};
        return Unwrap(
            engine::Json{{"array", engine::FieldCodec<std::vector<T>>::Write(wrapper.array)}}.dump());
    }

    // `json` as the value of the wrapper's one member: { "array": json}
    static std::string Wrap(std::string_view json);

private:
    // The wrapper's "array" member, when the wrapped text parses and holds an array there.
    static std::optional<engine::Json> ParseWrapped(std::string_view json, std::string_view source);
    // Drops the wrapper's opening {"array": (9 characters) and its closing brace.
    static std::string Unwrap(const std::string& wrapped);
    // An object element without its null members.
    static engine::Json WithoutNulls(const engine::Json& element);
};
