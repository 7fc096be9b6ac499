/*
 * Turns flags, dates and number lists into the integers and texts that the preferences store
 * keeps, and back again. Dates cross through Unix seconds, while the list functions work on text
 * alone and leave loading and saving to their caller. Text that cannot be read yields a default or
 * is skipped.
 */
#include "liveops/LiveOpsPrefs.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace RerozEvavLiveOps {

using engine::Prefs;

namespace {
// The calendar's range in Unix seconds: 0001-01-01 to 9999-12-31 23:59:59.
constexpr int64_t MinUnixSeconds = -62135596800;
constexpr int64_t MaxUnixSeconds = 253402300799;
} // namespace

bool LiveOpsPrefs::GetBool(const std::string& key) {
    return Prefs::GetInt(key, 0) == 1;
}

void LiveOpsPrefs::SetBool(const std::string& key, bool value) {
    Prefs::SetInt(key, value ? 1 : 0);
}

engine::DateTime LiveOpsPrefs::GetDateTime(const std::string& key, const engine::DateTime& defaultValue) {
    const std::string text = Prefs::GetString(key, "");
    if (text.empty()) return defaultValue;
    int64_t seconds = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // Both tests are needed, since from_chars stops at the first character that is no digit
    // without reporting an error: "12x" would otherwise read as 12.
    if (ec != std::errc() || end != text.data() + text.size()) return defaultValue;
    if (seconds < MinUnixSeconds || seconds > MaxUnixSeconds) {
        engine::Log::Error("Preference ", key, " holds ", text,
                           " seconds, outside the calendar; read as never");
        return engine::DateTime::MinValue();
    }
    const engine::DateTime local =
        engine::DateTime::FromUnixSeconds(static_cast<double>(seconds), engine::DateTimeKind::Utc)
            .ToLocalTime();
    // SetDateTime treats the Unspecified kind as local, so a value read here is converted back
    // from local time when it is saved again.
    return local.WithKind(engine::DateTimeKind::Unspecified);
}

void LiveOpsPrefs::SetDateTime(const std::string& key, const engine::DateTime& value) {
    if (value == engine::DateTime::MinValue()) {
        Prefs::SetString(key, "");
        return;
    }
    const engine::DateTime instant =
        value.Kind() == engine::DateTimeKind::Utc ? value : value.WithKind(engine::DateTimeKind::Local);
    // Floor moves times before 1970 to the earlier second as well: -1.5 becomes -2, where the cast
    // alone would give -1.
    Prefs::SetString(key, std::to_string(static_cast<int64_t>(std::floor(instant.ToUnixSeconds()))));
}

bool LiveOpsPrefs::ListHolds(const std::string& text, int number) {
    if (text.empty()) return false;
    size_t start = 0;
    while (start <= text.size()) {
        // For the last part find returns npos, which min cuts to the end of the text; start then
        // becomes size + 1 and the loop ends.
        const size_t comma = std::min(text.find(',', start), text.size());
        int value = 0;
        const auto [end, ec] = std::from_chars(text.data() + start, text.data() + comma, value);
        // The whole part has to match, so 1 is not found in "10,21".
        if (ec == std::errc() && end == text.data() + comma && value == number) return true;
        start = comma + 1;
    }
    return false;
}

std::string LiveOpsPrefs::ListWith(const std::string& text, int number) {
    if (ListHolds(text, number)) return text;
    return text.empty() ? std::to_string(number) : text + "," + std::to_string(number);
}

} // namespace RerozEvavLiveOps
