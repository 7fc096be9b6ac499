#pragma once
// The only reflection: each component and record type registers once, with its name, factory,
// authored fields, named methods and the interfaces it implements. Types register through the
// macros at the end of this file, which spell the class (and each enum value) once:
//
//   void HealthController::Register(engine::Registry& r) {
//       ENGINE_COMPONENT(r, HealthController)
//           .Field("maxHealth", &HealthController::maxHealth)
//           .Method("Die", &HealthController::Die);
//   }

#include "engine/core/Assert.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Json.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

struct FieldInfo {
    std::string name;
    // Reads the authored value into the field of `self` (a pointer to the registering type).
    std::function<bool(void* self, const Json& value, ReadContext& ctx)> read;
    // Writes the field's current value as JSON (for saving records); may be empty.
    std::function<Json(const void* self)> write;
    // For a field whose type keeps values (KeptValue): a copy of its current value, and setting it
    // from such a copy; empty for the rest.
    // Null when `value` did not set the whole field.
    std::function<std::shared_ptr<const void>(const void* self, const Json& value)> keep;
    std::function<void(void* self, const void* kept)> assignKept;
};

struct MethodInfo {
    std::string name;
    // Calls the method on `self`; `argument` is null for calls without one.
    std::function<void(void* self, const Json& argument)> call;
    int arity = 0;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool isComponent = false;
    const TypeInfo* base = nullptr;
    // Converts a pointer to this type into a pointer to the base type.
    std::function<void*(void*)> toBase;
    // Components: makes one; records: makes a default value behind a shared pointer.
    std::function<std::unique_ptr<Component>()> makeComponent;
    std::function<std::shared_ptr<void>()> makeRecord;
    // Components: from the component pointer to a pointer to this type.
    std::function<void*(Component*)> fromComponent;
    int executionOrder = 0;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<std::string> interfaces;

    // Searches this type and its bases; `self` is adjusted to the type that declared it.
    const FieldInfo* FindField(const std::string& field, void*& self) const;
    const MethodInfo* FindMethod(const std::string& method, void*& self) const;
    bool IsA(const std::string& typeName) const;
    bool Implements(const std::string& interfaceName) const;
};

template <typename T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    // Inherits the fields and methods registered for B (register B first).
    template <typename B> TypeBuilder& Base();
    template <typename F> TypeBuilder& Field(const char* name, F T::*member) {
        _info.fields.push_back(FieldInfo{
            name,
            [member](void* self, const Json& value, ReadContext& ctx) {
                return FieldCodec<F>::Read(value, static_cast<T*>(self)->*member, ctx);
            },
            [member](const void* self) { return FieldCodec<F>::Write(static_cast<const T*>(self)->*member); },
            nullptr, nullptr});
        Keeps(member);
        return *this;
    }
    // A number field that must lie within [min, max]; a value outside is an error like a wrong type.
    template <typename F>
    TypeBuilder& Field(const char* name, F T::*member, std::type_identity_t<F> min,
                       std::type_identity_t<F> max) {
        static_assert(std::is_arithmetic_v<F> && !std::is_same_v<F, bool>, "a range needs a number field");
        _info.fields.push_back(FieldInfo{
            name,
            [member, min, max](void* self, const Json& value, ReadContext& ctx) {
                return detail::ReadNumber(value, static_cast<T*>(self)->*member, ctx, min, max);
            },
            [member](const void* self) { return FieldCodec<F>::Write(static_cast<const T*>(self)->*member); },
            nullptr, nullptr});
        Keeps(member);
        return *this;
    }
    // A field read by `read(record, value, ctx)`, for the few whose reading needs the rest of the
    // record (fields are read in registration order); it is not written back.
    TypeBuilder& Field(const char* name, std::function<bool(T&, const Json&, ReadContext&)> read) {
        _info.fields.push_back(FieldInfo{name,
                                         [read](void* self, const Json& value, ReadContext& ctx) {
                                             return read(*static_cast<T*>(self), value, ctx);
                                         },
                                         nullptr, nullptr, nullptr});
        return *this;
    }
    template <typename R, typename... A> TypeBuilder& Method(const char* name, R (T::*method)(A...)) {
        static_assert(sizeof...(A) <= 1, "registered methods take at most one argument");
        MethodInfo m;
        m.name = name;
        m.arity = sizeof...(A);
        m.call = [method](void* self, const Json& arg) {
            CallWith<R, A...>(static_cast<T*>(self), method, arg);
        };
        _info.methods.push_back(std::move(m));
        return *this;
    }
    // Lower runs first in OnStart, OnFrame and OnLateFrame within a frame; default 0.
    TypeBuilder& Order(int order) {
        _info.executionOrder = order;
        return *this;
    }
    TypeBuilder& Implements(const char* interfaceName) {
        _info.interfaces.emplace_back(interfaceName);
        return *this;
    }
    const std::string& Name() const { return _info.name; }

private:
    template <typename F> void Keeps(F T::*member) {
        if constexpr (KeptValue<F>::value) {
            FieldInfo& field = _info.fields.back();
            field.keep = [member](const void* self, const Json& value) -> std::shared_ptr<const void> {
                if (!KeptValue<F>::Whole(value)) return nullptr;
                return std::make_shared<const F>(KeptValue<F>::Copy(static_cast<const T*>(self)->*member));
            };
            field.assignKept = [member](void* self, const void* kept) {
                static_cast<T*>(self)->*member = KeptValue<F>::Copy(*static_cast<const F*>(kept));
            };
        }
    }
    template <typename R, typename... A>
    static void CallWith(T* self, R (T::*method)(A...), const Json& arg) {
        if constexpr (sizeof...(A) == 0) {
            (void)arg;
            (self->*method)();
        } else {
            using Arg = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
            Arg value{};
            ReadContext ctx;
            if (!arg.is_null()) FieldCodec<Arg>::Read(arg, value, ctx);
            (self->*method)(value);
        }
    }
    TypeInfo& _info;
};

class Registry {
public:
    static Registry& Instance();

    template <typename T> TypeBuilder<T> Component(const std::string& name);
    template <typename T> TypeBuilder<T> Record(const std::string& name);
    // Enum names for authored data; values may also be written as numbers.
    template <typename E> void Enum(std::vector<std::pair<std::string, int>> names) {
        ++_revision;
        _enums[typeid(E)] = std::move(names);
    }
    // The names as one comma-separated list (the stringised values of ENGINE_ENUM), in the order
    // of `values`.
    template <typename E> void Enum(std::string_view names, const std::vector<E>& values) {
        std::vector<std::pair<std::string, int>> pairs;
        for (E value : values) {
            std::string_view name = names.substr(0, names.find(','));
            names.remove_prefix(std::min(names.size(), name.size() + 1));
            pairs.emplace_back(TrimmedName(name), static_cast<int>(value));
        }
        Enum<E>(std::move(pairs));
    }

    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <typename T> const TypeInfo* Find() const { return Find(typeid(T)); }
    const std::vector<std::pair<std::string, int>>* EnumNames(std::type_index type) const;
    std::vector<const TypeInfo*> Implementing(const std::string& interfaceName) const;
    std::vector<const TypeInfo*> All() const;

    std::unique_ptr<engine::Component> Create(const std::string& name) const;

    // Bumped by every registration: a field or method found before may have moved since.
    uint64_t Revision() const { return _revision; }

private:
    static std::string TrimmedName(std::string_view name);
    TypeInfo& Add(const std::string& name, std::type_index type);
    std::map<std::string, std::unique_ptr<TypeInfo>> _byName;
    uint64_t _revision = 0;
    // Hashed: every component added and every enum field read looks its type up here.
    std::unordered_map<std::type_index, TypeInfo*> _byType;
    std::unordered_map<std::type_index, std::vector<std::pair<std::string, int>>> _enums;
};

template <typename T> TypeBuilder<T> Registry::Component(const std::string& name) {
    TypeInfo& info = Add(name, typeid(T));
    info.isComponent = true;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info.makeComponent = [] { return std::unique_ptr<engine::Component>(std::make_unique<T>()); };
    info.fromComponent = [](engine::Component* c) -> void* { return static_cast<T*>(c); };
    return TypeBuilder<T>(info);
}

template <typename T> TypeBuilder<T> Registry::Record(const std::string& name) {
    TypeInfo& info = Add(name, typeid(T));
    info.makeRecord = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    return TypeBuilder<T>(info);
}

template <typename T> template <typename B> TypeBuilder<T>& TypeBuilder<T>::Base() {
    const TypeInfo* base = Registry::Instance().Find(typeid(B));
    // Without it the type would silently lose every field and method it inherits.
    ENGINE_ASSERT(base, "Base: register the base type (" + std::string(typeid(B).name()) + ") before '" +
                            _info.name + "'");
    _info.base = base;
    _info.toBase = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
    if (base && _info.executionOrder == 0) _info.executionOrder = base->executionOrder;
    return *this;
}

} // namespace engine

namespace engine::detail {
// A registered name is the class's own identifier; a qualified or templated spelling does not
// compile, so register inside the type's namespace.
consteval const char* PlainTypeName(const char* name) {
    for (const char* c = name; *c; ++c) {
        const bool letter = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z');
        const bool digit = *c >= '0' && *c <= '9';
        if (!letter && !digit && *c != '_') throw "register a type by its plain class name";
    }
    return name;
}
} // namespace engine::detail

// The registration form: the name registered is the class name as written.
#define ENGINE_COMPONENT(registry, Type) (registry).Component<Type>(::engine::detail::PlainTypeName(#Type))
#define ENGINE_RECORD(registry, Type) (registry).Record<Type>(::engine::detail::PlainTypeName(#Type))
// Each value's name is the enumerator as written: ENGINE_ENUM(r, ForceMode, Force, Impulse).
#define ENGINE_ENUM(registry, Type, ...)                                                                     \
    (registry).Enum<Type>(#__VA_ARGS__, [] {                                                                 \
        using enum Type;                                                                                     \
        return std::vector<Type>{__VA_ARGS__};                                                               \
    }())
