/*
 * Keeps the table of component types and runs their operations by name. Add stores each
 * description once and indexes it by name and by C++ type. Call goes from a component's dynamic
 * type to its TypeInfo, finds the operation there, fits the argument to it and runs the stored
 * callable.
 */
#include "engine/content/TypeRegistry.h"

#include "engine/core/Log.h"

namespace vs {

// If a type inherits "radius" and then registers its own, the list holds both and the backward
// scan meets the second first. Inherit therefore has to come before the type's own fields. The
// result points into the vector, so adding a field can invalidate it.
const FieldInfo* TypeInfo::FindField(const std::string& field) const {
    // Later registrations of a name win, so a derived type can refine an inherited field.
    for (auto it = fields.rbegin(); it != fields.rend(); ++it) {
        if (it->name == field) return &*it;
    }
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(const std::string& op) const {
    for (auto it = operations.rbegin(); it != operations.rend(); ++it) {
        if (it->name == op) return &*it;
    }
    return nullptr;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(TypeInfo info) {
    if (auto it = byName_.find(info.name); it != byName_.end()) {
        Log::Error("Type registered twice: " + info.name);
        return *it->second;
    }
    // Each TypeInfo has its own heap allocation, so the pointers in both maps survive growth of
    // this vector.
    types_.push_back(std::make_unique<TypeInfo>(std::move(info)));
    TypeInfo* added = types_.back().get();
    byName_[added->name] = added;
    // emplace keeps the first entry if one C++ type is registered under two names, so TypeOf
    // reports the first name.
    byType_.emplace(added->type, added);
    return *added;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::string TypeRegistry::TypeNameOf(const Component& c) const {
    const TypeInfo* info = TypeOf(c);
    return info ? info->name : TypeNameForMessages(typeid(c));
}

// The one conversion between kinds is int to float: 3 fits a Float as 3.0, but 3.0 does not fit an
// Int. None accepts and drops whatever is given. On false, `out` is untouched.
bool ConvertArg(const OpArg& in, ArgKind kind, OpArg& out) {
    switch (kind) {
        case ArgKind::None: out = std::monostate{}; return true;
        case ArgKind::Int:
            if (auto* i = std::get_if<int>(&in)) { out = *i; return true; }
            return false;
        case ArgKind::Float:
            if (auto* f = std::get_if<float>(&in)) { out = *f; return true; }
            if (auto* i = std::get_if<int>(&in)) { out = static_cast<float>(*i); return true; }
            return false;
        case ArgKind::Bool:
            if (auto* b = std::get_if<bool>(&in)) { out = *b; return true; }
            return false;
        case ArgKind::String:
            if (auto* s = std::get_if<std::string>(&in)) { out = *s; return true; }
            return false;
        case ArgKind::Object:
            if (auto* o = std::get_if<Ref<GameObject>>(&in)) { out = *o; return true; }
            return false;
    }
    return false;
}

bool TypeRegistry::Call(Component& target, const std::string& op, const OpArg& arg) const {
    const TypeInfo* info = TypeOf(target);
    if (!info) return false;
    const OperationInfo* operation = info->FindOperation(op);
    if (!operation) return false;
    OpArg converted;
    if (!ConvertArg(arg, operation->arg, converted)) {
        // A call without an argument to an operation that takes one gets that type's zero value.
        if (!std::holds_alternative<std::monostate>(arg)) return false;
        // Only a missing argument gets here: a Float operation called with none receives 0, while
        // a string given to it has already returned false.
        switch (operation->arg) {
            case ArgKind::Int: converted = 0; break;
            case ArgKind::Float: converted = 0.f; break;
            case ArgKind::Bool: converted = false; break;
            case ArgKind::String: converted = std::string(); break;
            case ArgKind::Object: converted = Ref<GameObject>(); break;
            case ArgKind::None: break;
        }
    }
    operation->call(target, converted);
    return true;
}

}  // namespace vs
