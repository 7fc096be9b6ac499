#pragma once
// The part of the third network's impression report the adapter reads.

#include <optional>
#include <string>
#include <string_view>

namespace RerozevavFoundation::Ads {

struct YandexAdImpressionData {
    std::string revenue_USD; // decimal text, as "0.0123" or "1.2E-5"

    // The report's JSON text; none when it is not a JSON object. A missing or non-text member leaves
    // the field empty.
    static std::optional<YandexAdImpressionData> FromJson(std::string_view json);
    // The revenue when revenue_USD is exactly a finite decimal number (digits with an optional fraction
    // and exponent, a minus at most, nothing around it), read without regard to the locale; else none.
    std::optional<double> Revenue() const;
};

} // namespace RerozevavFoundation::Ads
