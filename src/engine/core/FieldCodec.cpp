#include "engine/core/FieldCodec.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

#include <algorithm>
#include <mutex>
#include <sstream>
#include <string_view>
#include <unordered_map>

namespace engine {

std::string ReadContext::Where() const {
    std::string where = source.empty() ? std::string("data") : source;
    where += ": ";
    if (!objectPath.empty())
        where += "object '" + objectPath + "': ";
    else if (object)
        where += "object '" + object->Path() + "': ";
    return where;
}

std::string ReadContext::Below(const std::string& member) const {
    return field.empty() ? member : field + "." + member;
}

void ReadContext::Error(const std::string& reason) {
    std::string message = Where() + "field \"" + field + "\" " + reason;
    if (!consequence.empty()) message += "; " + consequence;
    if (!failed) firstError = message;
    failed = true;
    ++reports;
    Log::Error(message);
}

namespace detail {

bool ReadRecord(std::type_index type, void* self, const Json& value, ReadContext& ctx) {
    const TypeInfo* info = Registry::Instance().Find(type);
    if (!info) return ctx.Error("has a type that is not registered"), false;
    if (!value.is_object()) return ctx.Error("must be an object"), false;
    return ReadFields(*info, self, value, ctx);
}

namespace {

// The fields a member of a type's JSON may name: for a name declared again by a derived type, the
// derived declaration; each with its place in the base-first order the fields are read in and how
// many bases up it was declared.
struct FieldSlot {
    const FieldInfo* field = nullptr;
    int order = 0;
    int depth = 0;
};
struct FieldIndex {
    std::unordered_map<std::string, FieldSlot> byName;
    // The field lists it was built from, type by type; a registry made again (as tests do) or more
    // fields registered give other lists, and the index is built again.
    std::vector<std::pair<const FieldInfo*, size_t>> built;
};

std::vector<std::pair<const FieldInfo*, size_t>> FieldLists(const TypeInfo& info) {
    std::vector<std::pair<const FieldInfo*, size_t>> lists;
    for (const TypeInfo* t = &info; t; t = t->base)
        lists.emplace_back(t->fields.data(), t->fields.size());
    return lists;
}

// FieldLists(info) == built, without making the lists: records are read at every instance.
bool BuiltFrom(const TypeInfo& info, const std::vector<std::pair<const FieldInfo*, size_t>>& built) {
    size_t i = 0;
    for (const TypeInfo* t = &info; t; t = t->base, ++i)
        if (i == built.size() || built[i].first != t->fields.data() || built[i].second != t->fields.size())
            return false;
    return i == built.size();
}

// Built once per type, so a template's component costs a look-up per member it names rather than
// a search per field the type has.
const FieldIndex& IndexOf(const TypeInfo& info, bool rebuild) {
    static std::mutex mutex;
    static std::unordered_map<const TypeInfo*, FieldIndex> indices;
    std::lock_guard lock(mutex);
    FieldIndex& index = indices[&info];
    if (!rebuild && BuiltFrom(info, index.built)) return index;
    index.byName.clear();
    index.built = FieldLists(info);
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = &info; t; t = t->base)
        chain.push_back(t);
    int order = 0;
    for (size_t d = chain.size(); d-- > 0;)
        for (const FieldInfo& f : chain[d]->fields)
            index.byName[f.name] = {&f, order++, static_cast<int>(d)};
    return index;
}

} // namespace

FieldPlan PlanFields(const TypeInfo& info, const Json& object, std::initializer_list<const char*> reserved) {
    FieldPlan plan;
    if (!object.is_object()) return plan; // nothing names a field
    auto isReserved = [&](const std::string& key) {
        return std::any_of(reserved.begin(), reserved.end(), [&](const char* r) { return key == r; });
    };
    struct Found {
        const FieldSlot* slot;
        const Json* value;
    };
    std::vector<Found> found;
    std::vector<const std::string*> unknown;
    // False when the index names a field by a name it no longer has: the same lists refilled with
    // other fields, as a registry made again gives. A member it does not know is looked up once more
    // in an index built afresh before it is called unknown.
    auto match = [&](const FieldIndex& index) {
        found.clear();
        unknown.clear();
        for (auto it = object.begin(); it != object.end(); ++it) {
            const std::string& key = it.key();
            if (!key.empty() && key[0] == '$') continue;
            if (isReserved(key)) continue;
            auto slot = index.byName.find(key);
            if (slot == index.byName.end()) {
                unknown.push_back(&key);
                continue;
            }
            if (slot->second.field->name != key) return false;
            found.push_back({&slot->second, &it.value()});
        }
        return true;
    };
    if (!match(IndexOf(info, false)) || !unknown.empty()) match(IndexOf(info, true));
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.slot->order < b.slot->order; });
    plan.steps.reserve(found.size());
    for (const Found& f : found)
        plan.steps.push_back({f.slot->field, f.slot->depth, f.value, nullptr});
    for (const std::string* key : unknown)
        plan.unknown.push_back(*key);
    return plan;
}

bool ApplyFields(const TypeInfo& info, FieldPlan& plan, void* self, ReadContext& ctx, bool keep) {
    bool ok = true;
    const std::string outer = ctx.field;
    for (FieldPlan::Step& step : plan.steps) {
        // Each field is read with `self` as the type that declared it.
        void* typed = self;
        const TypeInfo* t = &info;
        for (int d = 0; d < step.depth && t; ++d, t = t->base)
            if (t->base && t->toBase) typed = t->toBase(typed);
        const FieldInfo& field = *step.field;
        if (keep && step.kept) {
            field.assignKept(typed, step.kept.get());
            continue;
        }
        if (outer.empty())
            ctx.field = field.name;
        else
            ctx.field = outer + "." + field.name;
        const int reports = ctx.reports;
        const bool read = field.read(typed, *step.value, ctx);
        ok = read && ok;
        if (keep && read && ctx.reports == reports && field.keep) step.kept = field.keep(typed, *step.value);
    }
    ctx.field = outer;

    if (!ctx.warnUnknownFields) return ok;
    for (const std::string& key : plan.unknown) {
        ++ctx.reports;
        Log::Warning(ctx.Where(), "unknown ", info.isComponent ? info.name + " " : std::string(), "field \"",
                     ctx.Below(key), "\" ignored");
    }
    return ok;
}

bool ReadFields(const TypeInfo& info, void* self, const Json& object, ReadContext& ctx,
                std::initializer_list<const char*> reserved) {
    FieldPlan plan = PlanFields(info, object, reserved);
    return ApplyFields(info, plan, self, ctx);
}

Json WriteRecord(std::type_index type, const void* self) {
    const TypeInfo* info = Registry::Instance().Find(type);
    Json out = Json::object();
    for (const TypeInfo* t = info; t; t = t->base) {
        for (auto& f : t->fields)
            if (f.write) out[f.name] = f.write(self);
        if (t->base && t->toBase) self = t->toBase(const_cast<void*>(self));
    }
    return out;
}

bool EnumFromJson(std::type_index type, const Json& value, int& out, ReadContext& ctx) {
    const auto* names = Registry::Instance().EnumNames(type);
    if (value.is_number_integer()) {
        // A number must be one of the named values, when there are names.
        int number = 0;
        if (!ReadNumber(value, number, ctx, std::numeric_limits<int>::lowest(),
                        std::numeric_limits<int>::max()))
            return false;
        if (!names ||
            std::any_of(names->begin(), names->end(), [&](auto& n) { return n.second == number; })) {
            out = number;
            return true;
        }
    } else if (value.is_string() && names) {
        for (auto& [name, v] : *names)
            if (name == value.get<std::string>()) {
                out = v;
                return true;
            }
    }
    if (!names || names->empty()) return ctx.Error("must be a whole number"), false;
    std::string expected = "must be ";
    for (size_t i = 0; i < names->size(); ++i) {
        if (i > 0) expected += i + 1 == names->size() ? " or " : ", ";
        expected += "\"" + (*names)[i].first + "\"";
    }
    if (value.is_string()) expected += ", not \"" + value.get<std::string>() + "\"";
    return ctx.Error(expected), false;
}

Json EnumToJson(std::type_index type, int value) {
    if (auto* names = Registry::Instance().EnumNames(type))
        for (auto& [name, v] : *names)
            if (v == value) return name;
    return value;
}

bool ReadFloat(const Json& v, float& out, ReadContext& ctx) {
    return ReadNumber(v, out, ctx, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
}

bool ReadFloats(const Json& v, float* out, int count, ReadContext& ctx) {
    if (v.is_array() && static_cast<int>(v.size()) == count) {
        for (int i = 0; i < count; ++i)
            if (!ReadFloat(v[static_cast<size_t>(i)], out[i], ctx)) return false;
        return true;
    }
    if (v.is_object()) {
        static const char* names[] = {"x", "y", "z", "w"};
        for (int i = 0; i < count; ++i) {
            if (v.contains(names[i]) && !ReadFloat(v[names[i]], out[i], ctx)) return false;
        }
        return true;
    }
    return ctx.Error("must be an array of " + std::to_string(count) + " numbers"), false;
}

std::string RangeText(double min, double max) {
    std::ostringstream text;
    text << min << " to " << max;
    return text.str();
}

} // namespace detail

bool FieldCodec<Color>::Read(const Json& v, Color& out, ReadContext& ctx) {
    if (v.is_string()) {
        if (Color::FromHex(v.get<std::string>().c_str(), out)) return true;
        return ctx.Error("must be [r, g, b, a] or \"#RRGGBB\", not \"" + v.get<std::string>() + "\""), false;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i)
            if (!detail::ReadFloat(v[i], c[i], ctx)) return false;
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    return ctx.Error("must be [r, g, b, a] or \"#RRGGBB\""), false;
}

} // namespace engine
