#pragma once
// The scrambling routine of the app secret and of the dynamic-id text, the download of that text and
// the rules that read its members. Main thread only.

#include "engine/core/Json.h"
#include "engine/core/Sequence.h"
#include "foundation/config/StringIdDictionary.h"

#include <string>

namespace RerozevavFoundation::Config {

class RerozevavAppSettingUtils {
public:
    // Each 16-bit text unit of `data` XOR the key's unit at the same position modulo the key's length;
    // applying it twice with one key gives `data` back. An empty key is refused: an error, and empty.
    static std::string XorEncodeString(const std::string& data, const std::string& code);

    // Ends at once when the address or the key is empty (no request, no event); else the download.
    static engine::Sequence LoadAndXorEncodeRuntimeDataSequence(std::string runtimeUrl,
                                                                std::string runtimeCode,
                                                                float timeoutSeconds);
    // A plain GET. A body that unscrambles and parses is applied to the held settings, then stored
    // (Base64 of the body as it came) with the local time; every completed download is reported once
    // with its success. A failed or unreadable download changes nothing.
    static engine::Sequence FetchRuntimeData(std::string url, std::string runtimeCode, float timeoutSeconds);

    // A placement map: empty when absent (null) or not an object; entries with an empty name or value
    // are skipped.
    static StringIdDictionary ParseAdUnitDictionary(const engine::Json* token);

    // The member of an object, or null when the object or the member is absent.
    static const engine::Json* Member(const engine::Json* object, const char* name);
    // A text member: empty when absent or null, the text itself, else the member's JSON text.
    static std::string MemberText(const engine::Json* object, const char* name);
    static std::string TokenText(const engine::Json* token);
};

} // namespace RerozevavFoundation::Config
