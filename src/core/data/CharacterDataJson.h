#pragma once
// The saved text form of the skin table: one compact JSON object whose member names are skin key
// names and whose values are {"unlocked": bool, "countAdsWatched": int}, in that order.
// Reading is defensive: a member with an unknown key or a bad value is skipped with a warning and
// kept aside, so the next save writes it back unchanged rather than losing it.

#include "core/data/CharacterData.h"

#include <nlohmann/json.hpp>

#include <string>

class CharacterDataJson {
public:
    struct ReadResult {
        CharacterDataMap table;
        // Members that could not be read, in their saved order.
        nlohmann::ordered_json unread = nlohmann::ordered_json::object();
        // False when the text is not a JSON object at all; the table is then empty.
        bool parsed = true;
        std::string error;
    };

    // `source` names where the text came from, for the log.
    static ReadResult Read(const std::string& text, const std::string& source);
    // Members of `unread` whose key the table now holds are left out.
    static std::string Write(const CharacterDataMap& table,
                             const nlohmann::ordered_json& unread = nlohmann::ordered_json::object());
};
