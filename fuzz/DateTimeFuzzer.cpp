// Date-time text: a parsed value printed in the round-trip form parses again to itself, with its kind;
// any format text prints without fault.

#include "FuzzSupport.h"

#include "engine/system/DateTime.h"

#include <string>

using engine::DateTime;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpOnce();
    const std::string_view text = fuzz::Text(data, size);

    DateTime parsed(12345);
    const DateTime before = parsed;
    if (!DateTime::TryParse(text, parsed)) {
        fuzz::Check(parsed == before && parsed.Kind() == before.Kind(),
                    "a failed parse leaves the value alone");
    } else {
        const std::string printed = parsed.ToRoundTripString();
        DateTime again;
        fuzz::Check(DateTime::TryParse(printed, again), "the round-trip form parses", printed);
        fuzz::Check(again == parsed && again.Kind() == parsed.Kind(),
                    "parse, print, parse gives the same value", printed);
        fuzz::Check(again.ToRoundTripString() == printed, "the round-trip form prints itself again", printed);
        const std::string plain = parsed.ToString();
        DateTime fromPlain;
        const DateTime toTheSecond(parsed.Ticks() - parsed.Ticks() % engine::TimeSpan::TicksPerSecond);
        fuzz::Check(DateTime::TryParse(plain, fromPlain) && fromPlain == toTheSecond,
                    "the plain form parses to the value to the second", plain);
    }

    // The input as a format for a value taken from its first bytes.
    uint64_t bits = 0;
    for (size_t i = 0; i < size && i < 8; ++i)
        bits = (bits << 8) | data[i];
    const DateTime value(static_cast<int64_t>(bits % (DateTime::MaxTicks + 1)));
    (void)value.ToString(text);
    (void)value.ToLocalTime().ToRoundTripString();
    (void)value.ToUniversalTime().DayOfWeek();
    return 0;
}
