#pragma once
// An ordered list of HTTP header fields. Names compare without regard to case, as HTTP says; the
// order is kept because some services read the first of repeated fields.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class WebHeaders {
public:
    using Field = std::pair<std::string, std::string>;

    WebHeaders() = default;
    WebHeaders(std::initializer_list<Field> fields);

    // Replaces the value of the first field of that name, or appends a new field.
    void Set(std::string name, std::string value);
    // Appends even when a field of that name exists (response headers may repeat).
    void Add(std::string name, std::string value);
    bool Remove(std::string_view name);
    // The first field of that name, or null.
    const std::string* Find(std::string_view name) const;
    // The first value of that name, or the empty text.
    std::string Get(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    void Clear() { _fields.clear(); }

    size_t Size() const { return _fields.size(); }
    bool Empty() const { return _fields.empty(); }
    std::vector<Field>::const_iterator begin() const { return _fields.begin(); }
    std::vector<Field>::const_iterator end() const { return _fields.end(); }

    static bool SameName(std::string_view a, std::string_view b);
    // A name HTTP accepts (a token) and a value without line breaks or NUL, so nothing from outside
    // can add fields of its own.
    static bool IsValidName(std::string_view name);
    static bool IsValidValue(std::string_view value);

private:
    std::vector<Field> _fields;
};

} // namespace engine
