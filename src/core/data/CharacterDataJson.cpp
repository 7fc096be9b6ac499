/*
 * Converts the skin table to and from JSON text without losing entries it cannot read. Read puts
 * good records into the table and keeps the rest as raw JSON in unread; Write takes both and joins
 * them again. Pass the unread part from Read on to Write, or those entries vanish at the next
 * save.
 */
#include "core/data/CharacterDataJson.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"

engine::Result<CharacterDataJson::Table> CharacterDataJson::Read(const std::string& text,
                                                                 const std::string& source) {
    Table table;
    // Empty text counts as no save yet and gives an empty table, not a failure.
    if (text.empty()) return table;
    engine::Result<engine::OrderedJson> root = engine::ParseOrderedJson(text, source);
    if (!root) return engine::Failure{root.Error()};
    if (!root->is_object()) return engine::Failure{source + ": not a JSON object"};
    // From here on a bad entry costs only itself: it is set aside and the loop goes on. Only text
    // that does not parse or is not an object fails the whole read.
    for (auto it = root->begin(); it != root->end(); ++it) {
        const std::string skipped = "skin '" + it.key() + "' skipped";
        std::optional<CharacterKey> key = ParseCharacterKey(it.key());
        if (!key) {
            engine::Log::Warning(source, ": ", skipped, ": names no skin");
            table.unread[it.key()] = it.value();
            continue;
        }
        engine::ReadContext ctx;
        ctx.source = source;
        ctx.field = it.key();
        ctx.consequence = skipped;
        engine::Result<CharacterData> record =
            engine::ReadRecord<CharacterData>(engine::Json(it.value()), ctx);
        if (!record) {
            // The key is known but its record is not readable, so the raw value is kept under the
            // same name.
            table.unread[it.key()] = it.value();
            continue;
        }
        table.records[*key] = std::make_shared<CharacterData>(std::move(*record));
    }
    return table;
}

std::string CharacterDataJson::Write(const CharacterDataMap& table, const engine::OrderedJson& unread) {
    engine::OrderedJson root = engine::OrderedJson::object();
    for (const auto& [key, data] : table) {
        if (!data) continue;
        engine::OrderedJson member = engine::OrderedJson::object();
        member["unlocked"] = data->unlocked;
        member["countAdsWatched"] = data->countAdsWatched;
        root[CharacterKeyName(key)] = std::move(member);
    }
    for (auto it = unread.begin(); it != unread.end(); ++it) {
        std::optional<CharacterKey> key = ParseCharacterKey(it.key());
        // A record in the table wins over raw data for the same skin, so a skin that was
        // unreadable and has since been given a new record is saved with the new one.
        if (key && table.count(*key)) continue;
        // Other raw entries go back unchanged after the known skins, without replacing a member
        // already written.
        if (!root.contains(it.key())) root[it.key()] = it.value();
    }
    return root.dump();
}
