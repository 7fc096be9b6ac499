#pragma once
// Reads a stand-in's scenario from JSON: every field is optional, a bad value rejects the whole
// scenario with an error naming the source and the field's path, and a field nobody asked for is a
// warning. Nested objects ("units": {"id": {...}}) are read by readers of their own that name their
// fields by path ("units.id.fill").
//
//   return ScenarioReader("Consent scenario", source).Read(text, out, [](ScenarioReader& r, auto& s) {
//       return r.Bool("formAvailable", s.formAvailable) && r.Int("latencyMs", s.latencyMs, 0, 600000);
//   });

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace sdk {

class ScenarioReader {
public:
    // `kind` starts every message ("Store update scenario"); `source` names where the text came from.
    ScenarioReader(std::string_view kind, std::string_view source);
    ScenarioReader(const ScenarioReader&) = delete;
    ScenarioReader& operator=(const ScenarioReader&) = delete;

    // Parses `text`, fills a copy of `out` with `read(reader, copy)` and hands the copy to `out` only
    // when every field was good; then warns about the fields nobody read.
    template <typename Scenario, typename ReadFields>
    bool Read(std::string_view text, Scenario& out, ReadFields read) {
        if (!Parse(text)) return false;
        Scenario result = out;
        if (!read(*this, result)) return false;
        WarnUnknown();
        out = std::move(result);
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

    // Each leaves `out` alone when the key is absent and returns false, with an error, for a bad value.
    bool Bool(const char* key, bool& out);
    bool Int(const char* key, int& out, int min, int max);
    bool Integer(const char* key, std::int64_t& out, std::int64_t min, std::int64_t max);
    bool Number(const char* key, double& out, double min, double max);
    bool Number(const char* key, float& out, float min, float max);
    bool Text(const char* key, std::string& out);
    bool TextSet(const char* key, std::set<std::string>& out);
    // A name from `names`, as written there (case-sensitive).
    template <typename E>
    bool Name(const char* key, E& out, std::initializer_list<std::pair<const char*, E>> names) {
        const nlohmann::json* value = Find(key);
        if (!value) return true;
        std::string known;
        for (const auto& [name, e] : names) {
            if (value->is_string() && value->get<std::string>() == name) {
                out = e;
                return true;
            }
            known += (known.empty() ? "" : ", ") + std::string(name);
        }
        return Fail(key, "must be one of " + known);
    }
    // An object of names from `names` by key ({"p": "Denied"}); when present it replaces `out`.
    template <typename E>
    bool NameMap(const char* key, std::map<std::string, E>& out,
                 std::initializer_list<std::pair<const char*, E>> names) {
        const nlohmann::json* object = nullptr;
        if (!Object(key, object)) return false;
        if (!object) return true;
        ScenarioReader members(*this, *object, key);
        std::map<std::string, E> result;
        for (const auto& [name, value] : object->items())
            if (!members.Name(name.c_str(), result[name], names)) return false;
        out = std::move(result);
        return true;
    }
    // A text that `parse` turns into a value, as the service's own parser reads it; `expected` says
    // what a good text is ("must be \"main\" or \"sdk\"").
    template <typename T>
    bool Parsed(const char* key, T& out, std::optional<T> (*parse)(std::string_view),
                std::string_view expected) {
        const nlohmann::json* value = Find(key);
        if (!value) return true;
        if (!value->is_string()) return Fail(key, expected);
        const std::optional<T> parsed = parse(value->get<std::string>());
        if (!parsed) return Fail(key, std::string(expected) + ", not \"" + value->get<std::string>() + "\"");
        out = *parsed;
        return true;
    }
    // Reads the object under `key`, when present, with `read(reader)`.
    template <typename ReadFields> bool Nested(const char* key, ReadFields read) {
        const nlohmann::json* object = nullptr;
        if (!Object(key, object)) return false;
        if (!object) return true;
        ScenarioReader nested(*this, *object, key);
        return nested.ReadAll(read);
    }
    // Reads every member of the object under `key`, each an object itself, with `read(name, reader)`.
    template <typename ReadMember> bool EachMember(const char* key, ReadMember read) {
        const nlohmann::json* object = nullptr;
        if (!Object(key, object)) return false;
        if (!object) return true;
        for (const auto& item : object->items()) {
            // Named, not a structured binding: clang 14 cannot capture a binding in the lambda below.
            const std::string& name = item.key();
            const nlohmann::json& value = item.value();
            const std::string path = std::string(key) + "." + name;
            if (!value.is_object()) return Fail(path, "must be an object");
            ScenarioReader member(*this, value, path);
            if (!member.ReadAll([&](ScenarioReader& reader) { return read(name, reader); })) return false;
        }
        return true;
    }

    // Logs an error about `field` (a path below this reader's object) and returns false.
    bool Fail(std::string_view field, std::string_view reason) const;

private:
    // False, with an error, when the text is not a JSON object.
    bool Parse(std::string_view text);
    // Warns about every key of this reader's object that was not read.
    void WarnUnknown() const;
    // A reader of `object`, a part of `parent`'s text at `path`.
    ScenarioReader(const ScenarioReader& parent, const nlohmann::json& object, std::string_view path);
    template <typename ReadFields> bool ReadAll(ReadFields&& read) {
        if (!read(*this)) return false;
        WarnUnknown();
        return true;
    }
    // The object under `key`, or null when absent; false, with an error, when it is not an object.
    bool Object(const char* key, const nlohmann::json*& out);
    // Marks `key` as read.
    const nlohmann::json* Find(const char* key);
    const nlohmann::json& Root() const { return _object ? *_object : _root; }

    std::string _kind;
    std::string _source;
    std::string _prefix;                     // the path of this reader's object, with a trailing "."
    nlohmann::json _root;                    // the parsed text, for the top-level reader
    const nlohmann::json* _object = nullptr; // the object a nested reader reads; null: _root
    std::set<std::string> _read;             // keys asked for
};

} // namespace sdk
