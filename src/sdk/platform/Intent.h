#pragma once
// What the platform bridge is asked to start: an action with an address, categories and flags, the
// shape of the platform's intents.

#include <string>
#include <string_view>
#include <vector>

namespace sdk {

struct Intent {
    static constexpr int FlagActivityNewTask = 0x10000000;

    std::string action;
    std::string data; // an address, as UriFromParts builds it; may be empty
    std::vector<std::string> categories;
    int flags = 0;

    // "scheme:part" (and "#fragment" when one is given), the part and fragment percent-encoded
    // except for letters, digits and "-._~", as the platform's address builder does.
    static std::string UriFromParts(std::string_view scheme, std::string_view schemeSpecificPart,
                                    std::string_view fragment = {});
};

} // namespace sdk
