#include "core/data/CharacterDataJson.h"

#include "engine/core/Log.h"

#include <limits>

using Json = nlohmann::ordered_json;

namespace {
// Why the member's value cannot be read, or empty when it can.
std::string ReadRecord(const Json& value, CharacterData& out) {
    if (!value.is_object()) return "expected an object";
    if (auto it = value.find("unlocked"); it != value.end()) {
        if (!it->is_boolean()) return "\"unlocked\" is not a boolean";
        out.unlocked = it->get<bool>();
    }
    if (auto it = value.find("countAdsWatched"); it != value.end()) {
        if (!it->is_number_integer()) return "\"countAdsWatched\" is not an integer";
        if (it->is_number_unsigned()
                ? it->get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())
                : (it->get<int64_t>() < 0 || it->get<int64_t>() > std::numeric_limits<int>::max()))
            return "\"countAdsWatched\" is out of range";
        out.countAdsWatched = static_cast<int>(it->get<int64_t>());
    }
    return {};
}
} // namespace

CharacterDataJson::ReadResult CharacterDataJson::Read(const std::string& text, const std::string& source) {
    ReadResult result;
    if (text.empty()) return result;
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        result.parsed = false;
        result.error = root.is_discarded() ? "not valid JSON" : "not a JSON object";
        return result;
    }
    for (auto it = root.begin(); it != root.end(); ++it) {
        std::optional<CharacterKey> key = ParseCharacterKey(it.key());
        std::string problem = key ? "" : "names no skin";
        auto record = std::make_shared<CharacterData>();
        if (problem.empty()) problem = ReadRecord(it.value(), *record);
        if (!problem.empty()) {
            engine::Log::Warning(source, ": skin '", it.key(), "' skipped: ", problem);
            result.unread[it.key()] = it.value();
            continue;
        }
        result.table[*key] = record;
    }
    return result;
}

std::string CharacterDataJson::Write(const CharacterDataMap& table, const Json& unread) {
    Json root = Json::object();
    for (const auto& [key, data] : table) {
        if (!data) continue;
        Json member = Json::object();
        member["unlocked"] = data->unlocked;
        member["countAdsWatched"] = data->countAdsWatched;
        root[CharacterKeyName(key)] = std::move(member);
    }
    for (auto it = unread.begin(); it != unread.end(); ++it) {
        std::optional<CharacterKey> key = ParseCharacterKey(it.key());
        if (key && table.count(*key)) continue;
        if (!root.contains(it.key())) root[it.key()] = it.value();
    }
    return root.dump();
}
