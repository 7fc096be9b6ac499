#pragma once
// How an authored JSON value becomes a field. Specialise FieldCodec<T> for new field types.
//   {"$ref": "Child/Path"}        an object (or a component on it) inside the same template;
//                                 "Child/Path#Type" picks a component by type name, "." is the root
//   {"$asset": "Skins/Basic"}     another resource, through Resources::Load<T>
// A value that does not fit its field (a text for a number, a number outside the field's type or its
// registered range) is an error naming the source, the object and the field, and leaves the field as
// it was.

#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Result.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

// Where a value is being read, for messages, and how references are resolved.
struct ReadContext {
    std::string source;     // the file or other origin: "assets/Levels/Level_1.json"
    std::string objectPath; // the object inside it, when there is one
    // Or the object itself, whose path is built only when a message needs it.
    const Transform* object = nullptr;
    std::string field; // the path of the field being read: "units.inter.loadSeconds"
    // What a failed read means for the whole, appended to each error ("scenario not applied").
    std::string consequence;
    // Data from a service may carry members this side does not know; they are not worth a warning.
    bool warnUnknownFields = true;
    // Resolves a "$ref" path; set while a template is instantiated, whose fields are read once
    // every object of it exists.
    std::function<SceneObject*(const std::string& path)> resolveObject;
    bool failed = false;
    std::string firstError; // the first error's message, for a Result
    int reports = 0;        // errors and warnings about the data so far

    // "<source>: object '<objectPath>': " (or without the object part).
    std::string Where() const;
    // The path of a member below the current field: "units" and "inter" give "units.inter".
    std::string Below(const std::string& member) const;
    // Logs "<where>field "<field>" <reason>[; <consequence>]" and marks the read failed.
    void Error(const std::string& reason);
};

struct TypeInfo;
struct FieldInfo;

// The members of one JSON object matched to the registered fields of a type, so that reading the
// object again (a template's component at each instance) costs only the reads themselves. It points
// into the JSON and into the registry, and holds while both stay as they are.
struct FieldPlan {
    struct Step {
        const FieldInfo* field = nullptr;
        int depth = 0; // how many bases up the field was declared
        const Json* value = nullptr;
        // What the first clean read of `value` gave, for a field whose type keeps values.
        std::shared_ptr<const void> kept;
    };
    std::vector<Step> steps;          // in registration order, base type first
    std::vector<std::string> unknown; // members that name no field
};

namespace detail {
bool ReadRecord(std::type_index type, void* self, const Json& value, ReadContext& ctx);
// Reads the members of `object` into the registered fields of `self`, in registration order, base
// type first; members named in `reserved` or starting with '$' are someone else's, any other member
// that names no field is warned about.
bool ReadFields(const TypeInfo& info, void* self, const Json& object, ReadContext& ctx,
                std::initializer_list<const char*> reserved = {});
// ReadFields in two halves: matching the members to fields, and reading them by that match.
FieldPlan PlanFields(const TypeInfo& info, const Json& object,
                     std::initializer_list<const char*> reserved = {});
// With `keep`, a field that keeps values takes the copy its step kept, or keeps what it read cleanly.
bool ApplyFields(const TypeInfo& info, FieldPlan& plan, void* self, ReadContext& ctx, bool keep = false);
Json WriteRecord(std::type_index type, const void* self);
bool EnumFromJson(std::type_index type, const Json& value, int& out, ReadContext& ctx);
Json EnumToJson(std::type_index type, int value);
bool ReadFloat(const Json& v, float& out, ReadContext& ctx);
bool ReadFloats(const Json& v, float* out, int count, ReadContext& ctx);
std::string RangeText(double min, double max);

// The one check of a number against its field: whole numbers for integer fields, and every value
// within [min, max] (the field's type, or a range registered with the field). `out` is written only
// when the value fits.
template <typename T> bool ReadNumber(const Json& v, T& out, ReadContext& ctx, T min, T max) {
    if constexpr (std::is_integral_v<T>) {
        // Made only for a message: numbers are read at every instance of a template.
        auto expected = [&] {
            return "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max);
        };
        // long double holds every 64-bit integer exactly, so the bounds compare without rounding.
        long double value = 0;
        if (v.is_number_unsigned())
            value = static_cast<long double>(v.get<uint64_t>());
        else if (v.is_number_integer())
            value = static_cast<long double>(v.get<int64_t>());
        else if (v.is_number_float() && std::trunc(v.get<double>()) == v.get<double>())
            value = static_cast<long double>(v.get<double>());
        else
            return ctx.Error(expected()), false;
        if (value < static_cast<long double>(min) || value > static_cast<long double>(max))
            return ctx.Error(expected()), false;
        out = v.is_number_unsigned()  ? static_cast<T>(v.get<uint64_t>())
              : v.is_number_integer() ? static_cast<T>(v.get<int64_t>())
                                      : static_cast<T>(value);
        return true;
    } else {
        if (!v.is_number()) return ctx.Error("must be a number"), false;
        const double value = v.get<double>();
        if (!(value >= static_cast<double>(min) && value <= static_cast<double>(max)))
            return ctx.Error("must be from " + RangeText(min, max)), false;
        out = static_cast<T>(value);
        return true;
    }
}
} // namespace detail

// Whether a value of T read from the same JSON is the same value wherever and over whatever it is
// read (not so for a $ref, nor for a record, which is read into what the field holds), so a template
// keeps the value its first instance read and gives each later instance a copy. Copy makes the copy
// an instance gets; a type whose values an instance may change in place makes a deep one.
template <typename T, typename Enable = void> struct KeptValue : std::false_type {};
template <typename T> struct PlainKeptValue : std::true_type {
    static T Copy(const T& value) { return value; }
    // Whether `value` sets the whole field (x, y, z written as an object set only those named).
    static bool Whole(const Json&) { return true; }
};
template <typename T> struct ArrayKeptValue : PlainKeptValue<T> {
    static bool Whole(const Json& value) { return value.is_array(); }
};
template <typename T>
struct KeptValue<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_enum_v<T>>> : PlainKeptValue<T> {};
template <> struct KeptValue<std::string> : PlainKeptValue<std::string> {};
template <> struct KeptValue<Vec2> : ArrayKeptValue<Vec2> {};
template <> struct KeptValue<Vec3> : ArrayKeptValue<Vec3> {};
template <> struct KeptValue<Quat> : PlainKeptValue<Quat> {};
template <> struct KeptValue<Color> : PlainKeptValue<Color> {};
template <> struct KeptValue<Rect> : ArrayKeptValue<Rect> {};
template <> struct KeptValue<Json> : PlainKeptValue<Json> {};
// A loaded resource is shared by every reader; a template drops what it kept when resources are
// cleared or their root changes.
template <typename T>
struct KeptValue<std::shared_ptr<const T>> : PlainKeptValue<std::shared_ptr<const T>> {};
// A list or table copies its items the way each item is copied.
template <typename T>
struct KeptValue<std::vector<T>, std::enable_if_t<KeptValue<T>::value>> : PlainKeptValue<std::vector<T>> {
    static std::vector<T> Copy(const std::vector<T>& items) {
        std::vector<T> copy;
        copy.reserve(items.size());
        for (const T& item : items)
            copy.push_back(KeptValue<T>::Copy(item));
        return copy;
    }
};
template <typename T>
struct KeptValue<std::set<T>, std::enable_if_t<KeptValue<T>::value>> : PlainKeptValue<std::set<T>> {
    static std::set<T> Copy(const std::set<T>& items) {
        std::set<T> copy;
        for (const T& item : items)
            copy.insert(KeptValue<T>::Copy(item));
        return copy;
    }
};
template <typename K, typename V>
struct KeptValue<std::map<K, V>, std::enable_if_t<KeptValue<K>::value && KeptValue<V>::value>>
    : PlainKeptValue<std::map<K, V>> {
    static std::map<K, V> Copy(const std::map<K, V>& items) {
        std::map<K, V> copy;
        for (const auto& [key, value] : items)
            copy.emplace(KeptValue<K>::Copy(key), KeptValue<V>::Copy(value));
        return copy;
    }
};

// Records registered with Registry::Record, read member by member.
template <typename T, typename Enable = void> struct FieldCodec {
    static bool Read(const Json& v, T& out, ReadContext& ctx) {
        return detail::ReadRecord(typeid(T), &out, v, ctx);
    }
    static Json Write(const T& value) { return detail::WriteRecord(typeid(T), &value); }
};

// Reads a registered record whole, starting from `start`: the record when every field was good,
// otherwise the first error (every error has been logged by then).
template <typename T> Result<T> ReadRecord(const Json& value, ReadContext& ctx, T start = T{}) {
    ctx.failed = false;
    ctx.firstError.clear();
    if (!FieldCodec<T>::Read(value, start, ctx) || ctx.failed) return Failure{ctx.firstError};
    return start;
}

template <> struct FieldCodec<bool> {
    static bool Read(const Json& v, bool& out, ReadContext& ctx) {
        if (!v.is_boolean()) return ctx.Error("must be true or false"), false;
        out = v.get<bool>();
        return true;
    }
    static Json Write(bool v) { return v; }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const Json& v, T& out, ReadContext& ctx) {
        return detail::ReadNumber(v, out, ctx, std::numeric_limits<T>::lowest(),
                                  std::numeric_limits<T>::max());
    }
    static Json Write(T v) { return v; }
};

template <> struct FieldCodec<std::string> {
    static bool Read(const Json& v, std::string& out, ReadContext& ctx) {
        if (!v.is_string()) return ctx.Error("must be a text"), false;
        out = v.get<std::string>();
        return true;
    }
    static Json Write(const std::string& v) { return v; }
};

template <typename T> struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static bool Read(const Json& v, T& out, ReadContext& ctx) {
        int value = 0;
        if (!detail::EnumFromJson(typeid(T), v, value, ctx)) return false;
        out = static_cast<T>(value);
        return true;
    }
    static Json Write(T v) { return detail::EnumToJson(typeid(T), static_cast<int>(v)); }
};

template <> struct FieldCodec<Vec2> {
    static bool Read(const Json& v, Vec2& out, ReadContext& ctx) {
        return detail::ReadFloats(v, &out.x, 2, ctx);
    }
    static Json Write(const Vec2& v) { return Json::array({v.x, v.y}); }
};
template <> struct FieldCodec<Vec3> {
    static bool Read(const Json& v, Vec3& out, ReadContext& ctx) {
        return detail::ReadFloats(v, &out.x, 3, ctx);
    }
    static Json Write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
};
// Authored as Euler angles in degrees.
template <> struct FieldCodec<Quat> {
    static bool Read(const Json& v, Quat& out, ReadContext& ctx) {
        Vec3 e;
        if (!detail::ReadFloats(v, &e.x, 3, ctx)) return false;
        out = Quat::Euler(e);
        return true;
    }
    static Json Write(const Quat& q) { return FieldCodec<Vec3>::Write(q.EulerAngles()); }
};
// [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <> struct FieldCodec<Color> {
    static bool Read(const Json& v, Color& out, ReadContext& ctx);
    static Json Write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
};
template <> struct FieldCodec<Rect> {
    static bool Read(const Json& v, Rect& out, ReadContext& ctx) {
        return detail::ReadFloats(v, &out.x, 4, ctx);
    }
    static Json Write(const Rect& r) { return Json::array({r.x, r.y, r.width, r.height}); }
};
template <> struct FieldCodec<Json> {
    static bool Read(const Json& v, Json& out, ReadContext&) {
        out = v;
        return true;
    }
    static Json Write(const Json& v) { return v; }
};

template <typename T> struct FieldCodec<std::vector<T>> {
    static bool Read(const Json& v, std::vector<T>& out, ReadContext& ctx) {
        if (!v.is_array()) return ctx.Error("must be an array"), false;
        out.clear();
        out.resize(v.size());
        bool ok = true;
        const std::string outer = ctx.field;
        for (size_t i = 0; i < v.size(); ++i) {
            ctx.field = outer + "[" + std::to_string(i) + "]";
            ok = FieldCodec<T>::Read(v[i], out[i], ctx) && ok;
        }
        ctx.field = outer;
        return ok;
    }
    static Json Write(const std::vector<T>& values) {
        Json a = Json::array();
        for (auto& x : values)
            a.push_back(FieldCodec<T>::Write(x));
        return a;
    }
};

// A set is authored as an array; repeats are one member.
template <typename T> struct FieldCodec<std::set<T>> {
    static bool Read(const Json& v, std::set<T>& out, ReadContext& ctx) {
        std::vector<T> items;
        if (!FieldCodec<std::vector<T>>::Read(v, items, ctx)) return false;
        out = std::set<T>(items.begin(), items.end());
        return true;
    }
    static Json Write(const std::set<T>& values) {
        return FieldCodec<std::vector<T>>::Write(std::vector<T>(values.begin(), values.end()));
    }
};

// Authored key-value tables: a JSON object, or an array of [key, value] pairs for non-text keys.
template <typename K, typename V> struct FieldCodec<std::map<K, V>> {
    static bool Read(const Json& v, std::map<K, V>& out, ReadContext& ctx) {
        if (!v.is_object() && !v.is_array())
            return ctx.Error("must be an object (or an array of [key, value] pairs)"), false;
        std::map<K, V> result;
        bool ok = true;
        const std::string outer = ctx.field;
        if (v.is_object()) {
            for (auto it = v.begin(); it != v.end(); ++it) {
                K key{};
                if constexpr (std::is_same_v<K, std::string>)
                    key = it.key();
                else
                    ok = FieldCodec<K>::Read(Json(it.key()), key, ctx) && ok;
                ctx.field = outer.empty() ? it.key() : outer + "." + it.key();
                ok = FieldCodec<V>::Read(it.value(), result[key], ctx) && ok;
                ctx.field = outer;
            }
        } else {
            for (size_t i = 0; i < v.size(); ++i) {
                const Json& pair = v[i];
                ctx.field = outer + "[" + std::to_string(i) + "]";
                if (!pair.is_array() || pair.size() != 2) {
                    ctx.Error("must be a [key, value] pair");
                    ok = false;
                } else {
                    K key{};
                    ok = FieldCodec<K>::Read(pair[0], key, ctx) && ok;
                    ok = FieldCodec<V>::Read(pair[1], result[key], ctx) && ok;
                }
                ctx.field = outer;
            }
        }
        out = std::move(result);
        return ok;
    }
    static Json Write(const std::map<K, V>& m) {
        Json a = Json::array();
        for (auto& [k, val] : m)
            a.push_back(Json::array({FieldCodec<K>::Write(k), FieldCodec<V>::Write(val)}));
        return a;
    }
};

template <typename T> struct FieldCodec<Ref<T>> {
    static bool Read(const Json& v, Ref<T>& out, ReadContext& ctx) {
        if (v.is_null()) {
            out = {};
            return true;
        }
        auto ref = v.is_object() ? v.find("$ref") : v.end();
        if (ref == v.end() || !ref->is_string()) return ctx.Error("must be {\"$ref\": \"path\"}"), false;
        if (!ctx.resolveObject)
            return ctx.Error("holds a $ref, which is only allowed inside a template"), false;
        const std::string& written = ref->get_ref<const std::string&>();
        const size_t hash = written.find('#');
        std::string cut; // the path without its "#Type"
        if (hash != std::string::npos) cut = written.substr(0, hash);
        const std::string& path = hash == std::string::npos ? written : cut;
        SceneObject* object = ctx.resolveObject(path);
        if (!object) return ctx.Error("names '" + path + "', which is no object"), false;
        if constexpr (std::is_same_v<T, SceneObject>) {
            out = Ref<T>(object);
        } else {
            const std::string_view typeName =
                hash == std::string::npos ? std::string_view() : std::string_view(written).substr(hash + 1);
            T* typed = typeName.empty() ? object->template GetComponent<T>()
                                        : dynamic_cast<T*>(object->GetComponent(typeName));
            if (!typed)
                return ctx.Error("names '" + path + "', which has no component of the field's type"), false;
            out = Ref<T>(typed);
        }
        return true;
    }
    static Json Write(const Ref<T>&) { return nullptr; }
};

template <typename T> struct FieldCodec<std::shared_ptr<const T>> {
    static bool Read(const Json& v, std::shared_ptr<const T>& out, ReadContext& ctx) {
        if (v.is_null()) {
            out.reset();
            return true;
        }
        if (!v.is_object() || !v.contains("$asset") || !v["$asset"].is_string())
            return ctx.Error("must be {\"$asset\": \"path\"}"), false;
        std::string path = v["$asset"].get<std::string>();
        auto loaded = Resources::Load<T>(path);
        if (!loaded) return ctx.Error("names the asset '" + path + "', which could not be loaded"), false;
        out = std::move(loaded);
        return true;
    }
    static Json Write(const std::shared_ptr<const T>&) { return nullptr; }
};

} // namespace engine
