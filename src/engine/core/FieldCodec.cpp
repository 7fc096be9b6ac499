#include "engine/core/FieldCodec.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

#include <algorithm>
#include <sstream>

namespace engine {

std::string ReadContext::Where() const {
    std::string where = source.empty() ? std::string("data") : source;
    where += ": ";
    if (!objectPath.empty()) where += "object '" + objectPath + "': ";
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
    Log::Error(message);
}

namespace detail {

bool ReadRecord(std::type_index type, void* self, const Json& value, ReadContext& ctx) {
    const TypeInfo* info = Registry::Instance().Find(type);
    if (!info) return ctx.Error("has a type that is not registered"), false;
    if (!value.is_object()) return ctx.Error("must be an object"), false;
    return ReadFields(*info, self, value, ctx);
}

bool ReadFields(const TypeInfo& info, void* self, const Json& object, ReadContext& ctx,
                std::initializer_list<const char*> reserved) {
    // The type and its bases, base first, each with `self` as that type.
    std::vector<std::pair<const TypeInfo*, void*>> chain;
    void* at = self;
    for (const TypeInfo* t = &info; t; t = t->base) {
        chain.emplace_back(t, at);
        if (t->base && t->toBase) at = t->toBase(at);
    }
    std::reverse(chain.begin(), chain.end());

    auto isReserved = [&](const std::string& key) {
        return std::any_of(reserved.begin(), reserved.end(), [&](const char* r) { return key == r; });
    };
    bool ok = true;
    const std::string outer = ctx.field;
    for (auto& [type, typed] : chain) {
        for (const FieldInfo& f : type->fields) {
            auto it = object.find(f.name);
            if (it == object.end() || isReserved(f.name)) continue;
            void* declaring = self;
            if (info.FindField(f.name, declaring) != &f) continue; // a derived type's field of that name
            ctx.field = outer.empty() ? f.name : outer + "." + f.name;
            ok = f.read(typed, *it, ctx) && ok;
        }
    }
    ctx.field = outer;

    if (!ctx.warnUnknownFields) return ok;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        if (!key.empty() && key[0] == '$') continue;
        if (isReserved(key)) continue;
        void* declaring = self;
        if (info.FindField(key, declaring)) continue;
        Log::Warning(ctx.Where(), "unknown ", info.isComponent ? info.name + " " : std::string(), "field \"",
                     ctx.Below(key), "\" ignored");
    }
    return ok;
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
