/*
 * Downloads scrambled ad ids, unscrambles them, has them parsed into a copy of the held settings
 * and, once that copy is in force, stores the download for later runs. The same XOR routine also
 * serves the app secret. The small JSON readers turn absent or odd members into empty text or
 * empty tables, so the parsing code needs no checks of its own.
 */
#include "foundation/config/RerozevavAppSettingUtils.h"

#include "engine/core/Log.h"
#include "engine/system/DateTime.h"
#include "engine/web/Web.h"
#include "foundation/analytics/BuiltinAnalytics.h"
#include "foundation/config/DoduzuvarEruRiveruraDivevu.h"
#include "foundation/data/TRXData.h"
#include "foundation/util/Base64.h"
#include "foundation/util/Utf16.h"

#include <memory>

namespace RerozevavFoundation::Config {

using Analytics::BuiltinAnalytics;
using Data::TRXData;

namespace {

// Releases the transfer when the sequence is stopped before the answer came.
struct AbortUnlessDone {
    std::shared_ptr<engine::WebRequest> request;
    // Runs when the coroutine frame is destroyed, also while it is suspended in the wait; after a
    // finished request it does nothing.
    ~AbortUnlessDone() {
        if (request && !request->IsDone()) request->Abort();
    }
};

} // namespace

// With a three-unit key, unit 4 of the data meets key unit 1. For example, "a" (0x61) with key "k"
// (0x6B) gives 0x0A, and 0x0A with "k" gives 0x61 again.
std::string RerozevavAppSettingUtils::XorEncodeString(const std::string& data, const std::string& code) {
    if (code.empty()) {
        engine::Log::Error(
            "RerozevavAppSettingUtils: XorEncodeString needs a non-empty key; nothing encoded");
        return "";
    }
    const std::u16string key = Util::Utf16::FromUtf8(code);
    std::u16string units = Util::Utf16::FromUtf8(data);
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(units[i] ^ key[i % key.size()]);
    return Util::Utf16::ToUtf8(units);
}

// The texts are taken by value because a coroutine can outlive its caller's variables.
engine::Sequence RerozevavAppSettingUtils::LoadAndXorEncodeRuntimeDataSequence(std::string runtimeUrl,
                                                                               std::string runtimeCode,
                                                                               float timeoutSeconds) {
    if (runtimeUrl.empty() || runtimeCode.empty()) {
        engine::Log::Warning("RerozevavAppSettingUtils: no dynamic-id ",
                             runtimeUrl.empty() ? "address (runtimeUrlAndroid)" : "key (runtimeCodeAndroid)",
                             " in the settings; no download");
        co_return;
    }
    co_await FetchRuntimeData(std::move(runtimeUrl), std::move(runtimeCode), timeoutSeconds);
}

engine::Sequence RerozevavAppSettingUtils::FetchRuntimeData(std::string url, std::string runtimeCode,
                                                            float timeoutSeconds) {
    if (runtimeCode.empty()) {
        engine::Log::Error("RerozevavAppSettingUtils: no key to unscramble the dynamic ids from ", url,
                           "; no download");
        co_return;
    }
    AbortUnlessDone guard{engine::Web::Get(url, {}, timeoutSeconds)};
    co_await engine::Wait::Async(guard.request);

    // The reference stays valid because the guard owns the request until the coroutine ends.
    const engine::WebResponse& response = guard.request->Response();
    if (!response.success) {
        engine::Log::Warning("RerozevavAppSettingUtils: dynamic-id download from ", url, " failed (",
                             engine::ToString(response.errorKind), "): ", response.error);
        BuiltinAnalytics::LogDynamicIdLoadFinished(false);
        co_return;
    }

    const std::string& body = response.body;
    const std::string text = XorEncodeString(body, runtimeCode);
    const std::string source = "dynamic-id text from " + url;
    // False covers a text that does not parse as well as a missing settings asset; in both cases
    // nothing is stored below.
    const bool applied = DoduzuvarEruRiveruraDivevu::ApplyChange(
        [&](RerozevavAppSettings& settings) { return settings.ParseAdSettings(text, source); });
    if (!applied) {
        // What was stored from an earlier download stays, with its time.
        BuiltinAnalytics::LogDynamicIdLoadFinished(false);
        co_return;
    }
    TRXData::SetLastSuccessLoadDynamicID(engine::DateTime::Now());
    // The body is kept scrambled, so LoadCachedDynamicID must be able to undo it with
    // runtimeCodeAndroid; a download made with another key would not read back.
    TRXData::SetRuntimeDynamicIDs(Util::Base64::Encode(body));
    BuiltinAnalytics::LogDynamicIdLoadFinished(true);
}

// For example, {"a":"x","b":null,"c":5} gives a to "x" and c to "5"; b is skipped because null
// reads as empty text.
StringIdDictionary RerozevavAppSettingUtils::ParseAdUnitDictionary(const engine::Json* token) {
    StringIdDictionary out;
    if (!token || !token->is_object()) return out;
    for (const auto& [name, value] : token->items()) {
        std::string id = TokenText(&value);
        if (name.empty() || id.empty()) continue;
        out[name] = std::move(id);
    }
    return out;
}

// The result points into the object, so it is valid only while that JSON value lives unchanged.
const engine::Json* RerozevavAppSettingUtils::Member(const engine::Json* object, const char* name) {
    if (!object || !object->is_object()) return nullptr;
    const auto it = object->find(name);
    return it == object->end() ? nullptr : &*it;
}

std::string RerozevavAppSettingUtils::MemberText(const engine::Json* object, const char* name) {
    return TokenText(Member(object, name));
}

std::string RerozevavAppSettingUtils::TokenText(const engine::Json* token) {
    if (!token || token->is_null()) return "";
    // Taken before dump(), which would put quotes around the text and escape it.
    if (token->is_string()) return token->get<std::string>();
    return token->dump();
}

} // namespace RerozevavFoundation::Config
