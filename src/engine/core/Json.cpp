#include "engine/core/Json.h"

#include <string>

namespace engine {

namespace {

// The deepest nesting of arrays and objects taken from outside; copying, comparing and writing JSON
// recurse once a level, so text nested far deeper (a damaged save, a hostile download) is refused
// before any of that runs.
constexpr int MaxDepth = 256;

// Whether the arrays and objects of `text` nest deeper than MaxDepth, counting brackets outside
// strings without recursing. Malformed text is left to the parser.
bool NestsTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MaxDepth) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

template <typename J> Result<J> Parse(std::string_view text, std::string_view source) {
    if (NestsTooDeep(text))
        return Failure{std::string(source) + ": nested deeper than " + std::to_string(MaxDepth) +
                       " levels; not read"};
    try {
        return J::parse(text);
    } catch (const typename J::exception& e) { // parse errors, and numbers beyond a double ("1e3000")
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
