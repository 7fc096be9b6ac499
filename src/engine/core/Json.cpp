#include "engine/core/Json.h"

#include <string>

namespace engine {

namespace {
template <typename J> Result<J> Parse(std::string_view text, std::string_view source) {
    try {
        return J::parse(text);
    } catch (const typename J::parse_error& e) {
        return Failure{std::string(source) + ": not valid JSON (" + e.what() + ")"};
    }
}
} // namespace

Result<Json> ParseJson(std::string_view text, std::string_view source) {
    return Parse<Json>(text, source);
}

Result<OrderedJson> ParseOrderedJson(std::string_view text, std::string_view source) {
    return Parse<OrderedJson>(text, source);
}

} // namespace engine
