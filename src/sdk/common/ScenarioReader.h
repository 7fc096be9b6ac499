#pragma once
// Reads a stand-in's scenario from JSON. A scenario is a record registered with the engine's registry
// and read through its field codec: every field is optional, a bad value (a wrong type, a number
// outside the field's registered range) rejects the whole scenario with an error naming the source and
// the field's path ("units.id.fill"), and a field the record does not have is a warning.
//
//   void ConsentScenario::Register(engine::Registry& r) {
//       ENGINE_RECORD(r, ConsentScenario)
//           .Field("formAvailable", &ConsentScenario::formAvailable)
//           .Field("latencyMs", &ConsentScenario::latencyMs, 0, 600000);
//   }
//   return ScenarioReader::Read(text, "Consent scenario", source, out);

#include "engine/core/FieldCodec.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

class ScenarioReader {
public:
    // Reads `text` into a copy of `out` and hands the copy to `out` only when every field was good.
    // `kind` starts every message ("Store update scenario"); `source` names where the text came from.
    // Stand-ins run before and without the game's list of types, so a scenario type registers itself
    // (Scenario::Register) the first time one is read.
    template <typename Scenario>
    static bool Read(std::string_view text, std::string_view kind, std::string_view source, Scenario& out) {
        static const bool registered = (Scenario::Register(engine::Registry::Instance()), true);
        (void)registered;
        engine::ReadContext ctx;
        ctx.source = std::string(kind) + " " + std::string(source);
        ctx.consequence = NotApplied;
        const engine::Result<engine::Json> root = engine::ParseJson(text, ctx.source);
        if (!root) return engine::Log::Error(root.Error(), "; ", NotApplied), false;
        if (!root->is_object())
            return engine::Log::Error(ctx.source, ": expected a JSON object; ", NotApplied), false;
        engine::Result<Scenario> read = engine::ReadRecord<Scenario>(*root, ctx, out);
        if (!read) return false;
        out = std::move(*read);
        return true;
    }
    // Reads the file at `path` with Scenario::FromJson; false, with an error, when it cannot be read.
    template <typename Scenario>
    static bool LoadFile(const std::filesystem::path& path, std::string_view kind, Scenario& out) {
        const auto text = ReadFile(path, kind);
        return text && Scenario::FromJson(*text, path.string(), out);
    }

    // The text of a scenario file; none, with an error, when it cannot be read.
    static std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string_view kind);

private:
    static constexpr const char* NotApplied = "scenario not applied";
};

} // namespace sdk
