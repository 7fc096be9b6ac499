/*
 * Stores type descriptions by name and indexes the same objects by C++ type. Registration goes
 * through Add, which returns the description for a builder to fill; later lookups read it to
 * create components or find members. A description links to its base's, so member, type and
 * interface queries walk that chain from the derived type upwards.
 */
#include "engine/core/Registry.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

std::string Registry::TrimmedName(std::string_view name) {
    const auto first = name.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // " Impulse" has its first letter at 1 and its last at 7, so 7 characters are kept.
    return std::string(name.substr(first, name.find_last_not_of(' ') - first + 1));
}

Registry& Registry::Instance() {
    static Registry registry;
    return registry;
}

TypeInfo& Registry::Add(const std::string& name, std::type_index type) {
    ++_revision;
    auto it = _byName.find(name);
    if (it != _byName.end()) {
        // Registering twice (a second test world, say) starts the type's description afresh.
        TypeInfo& info = *it->second;
        // The description is overwritten in place, so pointers to it, such as a derived type's
        // base, stay valid. Pointers to its old fields and methods do not, which the raised
        // revision signals.
        info = TypeInfo{};
        info.name = name;
        info.type = type;
        _byType[type] = &info;
        return info;
    }
    // Each description has its own allocation, so its address stays fixed while the maps grow.
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    TypeInfo& ref = *info;
    _byName.emplace(name, std::move(info));
    _byType[type] = &ref;
    return ref;
}

const TypeInfo* Registry::Find(const std::string& name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

const std::vector<std::pair<std::string, int>>* Registry::EnumNames(std::type_index type) const {
    auto it = _enums.find(type);
    return it == _enums.end() ? nullptr : &it->second;
}

std::vector<const TypeInfo*> Registry::Implementing(const std::string& interfaceName) const {
    std::vector<const TypeInfo*> out;
    for (auto& [name, info] : _byName)
        if (info->Implements(interfaceName)) out.push_back(info.get());
    return out;
}

std::vector<const TypeInfo*> Registry::All() const {
    std::vector<const TypeInfo*> out;
    for (auto& [name, info] : _byName)
        out.push_back(info.get());
    return out;
}

std::unique_ptr<Component> Registry::Create(const std::string& name) const {
    const TypeInfo* info = Find(name);
    // Records and component types that are abstract or lack a default constructor have no factory,
    // so they yield null like an unknown name.
    if (!info || !info->makeComponent) return nullptr;
    return info->makeComponent();
}

const FieldInfo* TypeInfo::FindField(const std::string& field, void*& self) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        // The derived type is searched first, so its field hides a base field of the same name.
        for (auto& f : t->fields)
            if (f.name == field) return &f;
        if (!t->base) break;
        // The pointer moves along with the type, since a base part may lie at another address
        // within the object. After a failed search it is left at the root base, so callers should
        // not reuse it as the original.
        self = t->toBase ? t->toBase(self) : self;
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& method, void*& self) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (auto& m : t->methods)
            if (m.name == method) return &m;
        if (!t->base) break;
        self = t->toBase ? t->toBase(self) : self;
    }
    return nullptr;
}

bool TypeInfo::IsA(const std::string& typeName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t->name == typeName) return true;
    return false;
}

bool TypeInfo::Implements(const std::string& interfaceName) const {
    // An interface declared on a base counts for every type derived from it.
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& i : t->interfaces)
            if (i == interfaceName) return true;
    return false;
}

} // namespace engine
