#pragma once
// A dotted version number: major and minor, then build and revision when present. A missing part
// counts lower than 0, so "1.2" is below "1.2.0".

#include <compare>
#include <optional>
#include <string_view>

namespace RerozevavFoundation::InAppUpdate {

class AppVersion {
public:
    // Two to four parts of decimal digits, each within a 32-bit int; none for anything else.
    static std::optional<AppVersion> Parse(std::string_view text);

    int Major() const { return _major; }
    int Minor() const { return _minor; }
    int Build() const { return _build; }
    int Revision() const { return _revision; }

    auto operator<=>(const AppVersion&) const = default;

private:
    int _major = 0;
    int _minor = 0;
    int _build = -1;
    int _revision = -1;
};

} // namespace RerozevavFoundation::InAppUpdate
