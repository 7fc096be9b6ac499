#pragma once
#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace engine {
using Json = nlohmann::json;
// Keeps members in the order they were written, for texts saved back as they came.
using OrderedJson = nlohmann::ordered_json;

// Parses JSON text from a file, a download or a saved value; the error names `source`.
Result<Json> ParseJson(std::string_view text, std::string_view source);
Result<OrderedJson> ParseOrderedJson(std::string_view text, std::string_view source);
} // namespace engine
