#pragma once
// The saved text form of the skin table: one compact JSON object whose member names are skin key
// names and whose values are {"unlocked": bool, "countAdsWatched": int}, in that order.
// Reading is defensive: a member with an unknown key or a bad value is skipped with a log line and
// kept aside, so the next save writes it back unchanged rather than losing it.

#include "core/data/CharacterData.h"
#include "engine/core/Json.h"
#include "engine/core/Result.h"

#include <string>

class CharacterDataJson {
public:
    struct Table {
        CharacterDataMap records;
        // Members that could not be read, in their saved order.
        engine::OrderedJson unread = engine::OrderedJson::object();
    };

    // `source` names where the text came from, for the log. An empty text is an empty table; a text
    // that is not a JSON object is an error.
    static engine::Result<Table> Read(const std::string& text, const std::string& source);
    // Members of `unread` whose key the table now holds are left out.
    static std::string Write(const CharacterDataMap& table,
                             const engine::OrderedJson& unread = engine::OrderedJson::object());
};
