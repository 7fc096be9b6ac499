#pragma once
// The encodings the live-ops layer's saved values share: flags as 1/0, dates as decimal Unix
// seconds read back as local wall-clock time (the minimum date, never, as the empty text), and
// lists of numbers joined by ",".

#include "engine/system/DateTime.h"

#include <string>

namespace RerozEvavLiveOps {

class LiveOpsPrefs {
public:
    // True only for a stored 1.
    static bool GetBool(const std::string& key);
    static void SetBool(const std::string& key, bool value);
    // `defaultValue` for a missing or unreadable text; never, with an error naming the key, for
    // seconds outside the calendar.
    static engine::DateTime GetDateTime(const std::string& key, const engine::DateTime& defaultValue);
    // Local (or unspecified) values as local time, UTC ones as UTC; the fraction of a second is dropped.
    static void SetDateTime(const std::string& key, const engine::DateTime& value);
    // Whether a part of the ","-joined text reads as `number` (parts that are no number are skipped).
    static bool ListHolds(const std::string& text, int number);
    // The text with `number` appended, unless it already holds it.
    static std::string ListWith(const std::string& text, int number);
};

} // namespace RerozEvavLiveOps
