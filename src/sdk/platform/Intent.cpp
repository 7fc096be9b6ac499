/*
 * Builds an address by joining a scheme with percent-encoded parts, working byte by byte. For
 * example, "package" and "a/b" give "package:a%2Fb".
 */
#include "sdk/platform/Intent.h"

namespace sdk {

namespace {
void AppendEncoded(std::string& out, std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    for (const char ch : text) {
        // Unsigned, so that bytes of 0x80 and above give a valid index into Hex: 0xC3 becomes
        // "%C3".
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += ch;
        } else {
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 0x0F];
        }
    }
}
} // namespace

std::string Intent::UriFromParts(std::string_view scheme, std::string_view schemeSpecificPart,
                                 std::string_view fragment) {
    // The scheme is copied as it is, so it must already be valid.
    std::string out(scheme);
    out += ':';
    AppendEncoded(out, schemeSpecificPart);
    if (!fragment.empty()) {
        out += '#';
        AppendEncoded(out, fragment);
    }
    return out;
}

} // namespace sdk
