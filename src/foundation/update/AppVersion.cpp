/*
 * Reads a dotted version text into the numbers that the header's defaulted comparison orders part
 * by part, major first. Parse trims the ends, cuts the text at each dot and has ReadPart check
 * every piece, so one bad part refuses the whole text.
 */
#include "foundation/update/AppVersion.h"

#include <charconv>
#include <limits>

namespace RerozevavFoundation::InAppUpdate {

namespace {
std::string_view Trim(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

// The digit test comes first because from_chars would accept a minus sign. Reading into a long
// long lets a value just past the int range, such as 2147483648, be seen and refused; longer runs
// fail in from_chars itself. Leading zeros are allowed.
bool ReadPart(std::string_view part, int& out) {
    if (part.empty()) return false;
    for (const char c : part)
        if (c < '0' || c > '9') return false;
    long long value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (error != std::errc() || end != part.data() + part.size() || value > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(value);
    return true;
}
} // namespace

std::optional<AppVersion> AppVersion::Parse(std::string_view text) {
    text = Trim(text);
    // Build and revision start at -1 so that missing ones sort below 0: "1.2.3" ends as 1, 2, 3,
    // -1.
    int parts[4] = {0, 0, -1, -1};
    int count = 0;
    while (true) {
        // Tested before the read, so a fifth part is refused instead of written past the array.
        if (count == 4) return std::nullopt;
        const std::size_t dot = text.find('.');
        // Without a dot, substr takes the rest as the last part. A trailing dot, as in "1.2.",
        // leaves an empty part, which ReadPart refuses.
        if (!ReadPart(text.substr(0, dot), parts[count])) return std::nullopt;
        ++count;
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    if (count < 2) return std::nullopt;
    AppVersion version;
    version._major = parts[0];
    version._minor = parts[1];
    version._build = parts[2];
    version._revision = parts[3];
    return version;
}

} // namespace RerozevavFoundation::InAppUpdate
