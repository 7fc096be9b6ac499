#include "foundation/util/JsonHelper.h"

#include "engine/core/Log.h"

std::string JsonHelper::Wrap(std::string_view json) {
    std::string wrapped = "{ \"array\": ";
    wrapped += json;
    wrapped += "}";
    return wrapped;
}

std::optional<nlohmann::json> JsonHelper::ParseWrapped(std::string_view json, std::string_view source) {
    nlohmann::json root = nlohmann::json::parse(Wrap(json), nullptr, false);
    if (root.is_discarded()) {
        engine::Log::Error("JsonHelper: ", source, " is not a valid JSON array; read as empty");
        return std::nullopt;
    }
    nlohmann::json& items = root["array"];
    if (!items.is_array()) {
        engine::Log::Error("JsonHelper: ", source, " holds a JSON ", items.type_name(),
                           " where an array was expected; read as empty");
        return std::nullopt;
    }
    return std::move(items);
}

std::string JsonHelper::Unwrap(const std::string& wrapped) {
    constexpr std::size_t opening = 9;
    if (wrapped.size() < opening + 1) return "[]";
    return wrapped.substr(opening, wrapped.size() - opening - 1);
}

void JsonHelper::ReportBadElements(std::string_view source, std::string_view reason) {
    engine::Log::Error("JsonHelper: ", source, " has an element of the wrong shape (", reason,
                       "); read as empty");
}
