#include "engine/core/FieldCodec.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace engine {

void ReadContext::Error(const std::string& message) {
    failed = true;
    Log::Error(source.empty() ? std::string("data") : source, ": object '", objectPath, "': field '", field,
               "': ", message);
}

namespace detail {

bool ReadRecord(std::type_index type, void* self, const Json& value, ReadContext& ctx) {
    const TypeInfo* info = Registry::Instance().Find(type);
    if (!info) return ctx.Error("its type is not registered"), false;
    if (!value.is_object()) return ctx.Error("expected an object for " + info->name), false;
    bool ok = true;
    std::string outer = ctx.field;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!it.key().empty() && it.key()[0] == '$') continue;
        void* target = self;
        const FieldInfo* f = info->FindField(it.key(), target);
        ctx.field = outer.empty() ? it.key() : outer + "." + it.key();
        if (!f) {
            Log::Warning(ctx.source, ": object '", ctx.objectPath, "': ", info->name, " has no field '",
                         it.key(), "'");
            continue;
        }
        ok = f->read(target, it.value(), ctx) && ok;
    }
    ctx.field = outer;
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
    if (value.is_number_integer()) {
        out = value.get<int>();
        return true;
    }
    if (value.is_string()) {
        if (auto* names = Registry::Instance().EnumNames(type)) {
            for (auto& [name, v] : *names)
                if (name == value.get<std::string>()) {
                    out = v;
                    return true;
                }
        }
        return ctx.Error("unknown value '" + value.get<std::string>() + "'"), false;
    }
    return ctx.Error("expected an enum name or number"), false;
}

Json EnumToJson(std::type_index type, int value) {
    if (auto* names = Registry::Instance().EnumNames(type))
        for (auto& [name, v] : *names)
            if (v == value) return name;
    return value;
}

bool ReadFloat(const Json& v, float& out, ReadContext& ctx) {
    if (!v.is_number()) return ctx.Error("expected a number"), false;
    out = v.get<float>();
    return true;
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
    return ctx.Error("expected an array of " + std::to_string(count) + " numbers"), false;
}

} // namespace detail

bool FieldCodec<Color>::Read(const Json& v, Color& out, ReadContext& ctx) {
    if (v.is_string()) {
        if (Color::FromHex(v.get<std::string>().c_str(), out)) return true;
        return ctx.Error("bad colour text '" + v.get<std::string>() + "'"), false;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i)
            if (!detail::ReadFloat(v[i], c[i], ctx)) return false;
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    return ctx.Error("expected [r, g, b, a] or \"#RRGGBB\""), false;
}

} // namespace engine
