#pragma once
// How an authored JSON value becomes a field. Specialise FieldCodec<T> for new field types.
//   {"$ref": "Child/Path"}        an object (or a component on it) inside the same template;
//                                 "Child/Path#Type" picks a component by type name, "." is the root
//   {"$asset": "Skins/Basic"}     another resource, through Resources::Load<T>

#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

// Where a value is being read, for messages, and how references are resolved.
struct ReadContext {
    std::string source;
    std::string objectPath;
    std::string field;
    // Resolves a "$ref" path; set while a template is instantiated.
    std::function<SceneObject*(const std::string& path)> resolveObject;
    // References are resolved after every object of the template exists.
    std::vector<std::function<void()>>* deferred = nullptr;
    bool failed = false;

    // Logs "<source>: object '<path>': field '<field>': <message>" and marks the read failed.
    void Error(const std::string& message);
};

namespace detail {
bool ReadRecord(std::type_index type, void* self, const Json& value, ReadContext& ctx);
Json WriteRecord(std::type_index type, const void* self);
bool EnumFromJson(std::type_index type, const Json& value, int& out, ReadContext& ctx);
Json EnumToJson(std::type_index type, int value);
bool ReadFloat(const Json& v, float& out, ReadContext& ctx);
bool ReadFloats(const Json& v, float* out, int count, ReadContext& ctx);
} // namespace detail

// Records registered with Registry::Record, read member by member.
template <typename T, typename Enable = void> struct FieldCodec {
    static bool Read(const Json& v, T& out, ReadContext& ctx) {
        return detail::ReadRecord(typeid(T), &out, v, ctx);
    }
    static Json Write(const T& value) { return detail::WriteRecord(typeid(T), &value); }
};

template <> struct FieldCodec<bool> {
    static bool Read(const Json& v, bool& out, ReadContext& ctx) {
        if (v.is_boolean())
            out = v.get<bool>();
        else if (v.is_number())
            out = v.get<double>() != 0.0;
        else
            return ctx.Error("expected a boolean"), false;
        return true;
    }
    static Json Write(bool v) { return v; }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const Json& v, T& out, ReadContext& ctx) {
        if (v.is_number_integer())
            out = static_cast<T>(v.get<int64_t>());
        else if (v.is_number())
            out = static_cast<T>(std::llround(v.get<double>()));
        else if (v.is_boolean())
            out = v.get<bool>() ? 1 : 0;
        else
            return ctx.Error("expected an integer"), false;
        return true;
    }
    static Json Write(T v) { return v; }
};

template <typename T> struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Read(const Json& v, T& out, ReadContext& ctx) {
        if (!v.is_number()) return ctx.Error("expected a number"), false;
        out = static_cast<T>(v.get<double>());
        return true;
    }
    static Json Write(T v) { return v; }
};

template <> struct FieldCodec<std::string> {
    static bool Read(const Json& v, std::string& out, ReadContext& ctx) {
        if (!v.is_string()) return ctx.Error("expected a text"), false;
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
        if (!v.is_array()) return ctx.Error("expected an array"), false;
        out.clear();
        out.resize(v.size());
        bool ok = true;
        for (size_t i = 0; i < v.size(); ++i)
            ok = FieldCodec<T>::Read(v[i], out[i], ctx) && ok;
        return ok;
    }
    static Json Write(const std::vector<T>& values) {
        Json a = Json::array();
        for (auto& x : values)
            a.push_back(FieldCodec<T>::Write(x));
        return a;
    }
};

// Authored key-value tables: a JSON object, or an array of [key, value] pairs for non-text keys.
template <typename K, typename V> struct FieldCodec<std::map<K, V>> {
    static bool Read(const Json& v, std::map<K, V>& out, ReadContext& ctx) {
        out.clear();
        bool ok = true;
        if (v.is_object()) {
            for (auto it = v.begin(); it != v.end(); ++it) {
                K key{};
                if constexpr (std::is_same_v<K, std::string>)
                    key = it.key();
                else
                    ok = FieldCodec<K>::Read(Json(it.key()), key, ctx) && ok;
                ok = FieldCodec<V>::Read(it.value(), out[key], ctx) && ok;
            }
            return ok;
        }
        if (!v.is_array()) return ctx.Error("expected an object or an array of pairs"), false;
        for (auto& pair : v) {
            if (!pair.is_array() || pair.size() != 2) return ctx.Error("expected [key, value] pairs"), false;
            K key{};
            ok = FieldCodec<K>::Read(pair[0], key, ctx) && ok;
            ok = FieldCodec<V>::Read(pair[1], out[key], ctx) && ok;
        }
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
        if (!v.is_object() || !v.contains("$ref") || !v["$ref"].is_string())
            return ctx.Error("expected {\"$ref\": \"path\"}"), false;
        if (!ctx.resolveObject || !ctx.deferred)
            return ctx.Error("a $ref is only allowed inside a template"), false;
        std::string path = v["$ref"].get<std::string>();
        std::string typeName;
        if (auto hash = path.find('#'); hash != std::string::npos) {
            typeName = path.substr(hash + 1);
            path = path.substr(0, hash);
        }
        auto resolve = ctx.resolveObject;
        ReadContext where = ctx;
        where.deferred = nullptr;
        Ref<T>* target = &out;
        ctx.deferred->push_back([target, path, typeName, resolve, where]() mutable {
            SceneObject* object = resolve(path);
            if (!object) return where.Error("$ref '" + path + "' names no object");
            if constexpr (std::is_same_v<T, SceneObject>) {
                *target = Ref<T>(object);
            } else {
                T* typed = typeName.empty() ? object->template GetComponent<T>()
                                            : dynamic_cast<T*>(object->GetComponent(typeName));
                if (!typed) return where.Error("$ref '" + path + "' has no component of the field's type");
                *target = Ref<T>(typed);
            }
        });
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
            return ctx.Error("expected {\"$asset\": \"path\"}"), false;
        std::string path = v["$asset"].get<std::string>();
        out = Resources::Load<T>(path);
        if (!out) return ctx.Error("asset '" + path + "' could not be loaded"), false;
        return true;
    }
    static Json Write(const std::shared_ptr<const T>&) { return nullptr; }
};

} // namespace engine
