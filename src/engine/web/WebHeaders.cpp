/*
 * Stores header fields in a vector in the order they were added and searches it linearly. Lookup,
 * replacement and removal all match names through SameName, while the two validity checks are
 * separate calls that Set and Add do not make.
 */
#include "engine/web/WebHeaders.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
} // namespace

WebHeaders::WebHeaders(std::initializer_list<Field> fields) : _fields(fields) {}

// Later repeats stay as they are: with A: 1 and A: 2, setting "a" to 3 gives A: 3 and A: 2, with
// the stored spelling kept.
void WebHeaders::Set(std::string name, std::string value) {
    for (auto& field : _fields)
        if (SameName(field.first, name)) {
            field.second = std::move(value);
            return;
        }
    _fields.emplace_back(std::move(name), std::move(value));
}

void WebHeaders::Add(std::string name, std::string value) {
    _fields.emplace_back(std::move(name), std::move(value));
}

// Takes out every field of that name and tells whether there was one.
bool WebHeaders::Remove(std::string_view name) {
    return std::erase_if(_fields, [name](const Field& f) { return SameName(f.first, name); }) > 0;
}

// The pointer leads into the list, so adding or removing fields can invalidate it.
const std::string* WebHeaders::Find(std::string_view name) const {
    for (const auto& field : _fields)
        if (SameName(field.first, name)) return &field.second;
    return nullptr;
}

std::string WebHeaders::Get(std::string_view name) const {
    const std::string* value = Find(name);
    return value ? *value : std::string();
}

bool WebHeaders::SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool WebHeaders::IsValidName(std::string_view name) {
    if (name.empty()) return false;
    // RFC 9110 token characters.
    static const char* const Symbols = "!#$%&'*+-.^_`|~";
    return std::all_of(name.begin(), name.end(), [](char c) {
        bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        // strchr also finds the terminator of Symbols, so NUL has to be excluded first.
        return alnum || (c != '\0' && std::strchr(Symbols, c) != nullptr);
    });
}

bool WebHeaders::IsValidValue(std::string_view value) {
    return std::none_of(value.begin(), value.end(),
                        [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

} // namespace engine
