/*
 * Does the text and tree work behind the header's templates. Reading goes through Wrap and
 * ParseWrapped, then WithoutNulls for each element; writing ends in Unwrap.
 */
#include "foundation/util/JsonHelper.h"

#include "engine/core/Log.h"

// The text is inserted unchecked, so empty or broken input only shows up when ParseWrapped parses
// the result.
std::string JsonHelper::Wrap(std::string_view json) {
    std::string wrapped = "{ \"array\": ";
    wrapped += json;
    wrapped += "}";
    return wrapped;
}

std::optional<engine::Json> JsonHelper::ParseWrapped(std::string_view json, std::string_view source) {
    engine::Result<engine::Json> root = engine::ParseJson(Wrap(json), source);
    if (!root) {
        engine::Log::Error("JsonHelper: ", source, " is not a valid JSON array; read as empty");
        return std::nullopt;
    }
    engine::Json& items = (*root)["array"];
    if (!items.is_array()) {
        engine::Log::Error("JsonHelper: ", source, " holds a JSON ", items.type_name(),
                           " where an array was expected; read as empty");
        return std::nullopt;
    }
    // items refers into the local root, so it is moved out before root is destroyed.
    return std::move(items);
}

std::string JsonHelper::Unwrap(const std::string& wrapped) {
    // Fits the compact dump only, not the spaced text Wrap makes: {"array":[1,2]} has 15
    // characters, and the 5 from position 9 are [1,2].
    constexpr std::size_t opening = 9;
    if (wrapped.size() < opening + 1) return "[]";
    return wrapped.substr(opening, wrapped.size() - opening - 1);
}

// Only the element's own members are filtered; nulls deeper down stay.
engine::Json JsonHelper::WithoutNulls(const engine::Json& element) {
    if (!element.is_object()) return element;
    engine::Json out = engine::Json::object();
    for (auto it = element.begin(); it != element.end(); ++it)
        if (!it->is_null()) out[it.key()] = *it;
    return out;
}
