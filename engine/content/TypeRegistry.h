#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/FieldCodec.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace vs {

// An operation's argument. An object argument ("#id" in a scene file) reaches a component-typed parameter
// as that object's first component of the parameter's type.
using OpArg = std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>>;
enum class ArgKind { None, Int, Float, Bool, String, Object };

struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const nlohmann::json&, LoadContext&)> read;
};

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const OpArg&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    std::function<Component*(GameObject&)> find;          // first component of this type on an object
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* FindField(const std::string& field) const;
    const OperationInfo* FindOperation(const std::string& op) const;
};

// Converts a scene file's argument to what an operation takes. Returns false on a kind mismatch.
bool ConvertArg(const OpArg& in, ArgKind kind, OpArg& out);

template <class T>
class TypeBuilder;

// Every type a scene file may name, with its fields and its operations callable by name (buttons, Invoke).
// Process-wide; filled once at start-up (RegisterEngineTypes, then the game's registration).
class TypeRegistry final {
public:
    static TypeRegistry& Instance();

    template <class T>
    TypeBuilder<T> Register(const std::string& name);

    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;
    // The registered type of a component's dynamic type.
    const TypeInfo* TypeOf(const Component& c) const { return Find(std::type_index(typeid(c))); }
    std::string TypeNameOf(const Component& c) const;
    // Calls operation `op` on a component; false when its type has no such operation or the argument
    // does not fit.
    bool Call(Component& target, const std::string& op, const OpArg& arg) const;

    TypeInfo& Add(TypeInfo info);

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

namespace detail {
template <class A>
constexpr ArgKind KindOf() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
    else if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
    else if constexpr (std::is_pointer_v<D>) return ArgKind::Object;
    else return ArgKind::String;
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A public data member read with its FieldCodec.
    template <class F, class C>
    TypeBuilder& Field(const std::string& name, F C::*member) {
        info_.fields.push_back({name, [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                                    return FieldCodec<F>::Read(j, static_cast<T&>(c).*member, ctx);
                                }});
        return *this;
    }
    // A value applied through a setter (for fields whose change has effects, like a collider's radius).
    template <class F, class C>
    TypeBuilder& Setter(const std::string& name, void (C::*setter)(F)) {
        using V = std::decay_t<F>;
        info_.fields.push_back({name, [setter](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                                    V value{};
                                    if (!FieldCodec<V>::Read(j, value, ctx)) return false;
                                    (static_cast<T&>(c).*setter)(value);
                                    return true;
                                }});
        return *this;
    }
    // The same, refusing the values `check` objects to: it returns why (the field is named with it), or "".
    template <class F, class C, class Check>
    TypeBuilder& Setter(const std::string& name, void (C::*setter)(F), Check check) {
        using V = std::decay_t<F>;
        info_.fields.push_back({name, [setter, check](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                                    V value{};
                                    if (!FieldCodec<V>::Read(j, value, ctx)) return false;
                                    if (std::string why = check(value); !why.empty()) {
                                        ctx.Fail(why + ", got " + DescribeJson(j));
                                        return false;
                                    }
                                    (static_cast<T&>(c).*setter)(value);
                                    return true;
                                }});
        return *this;
    }
    template <class R, class C>
    TypeBuilder& Op(const std::string& name, R (C::*fn)()) {
        info_.operations.push_back(
            {name, ArgKind::None, [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    template <class R, class C, class A>
    TypeBuilder& Op(const std::string& name, R (C::*fn)(A)) {
        using D = std::decay_t<A>;
        info_.operations.push_back({name, detail::KindOf<A>(), [fn](Component& c, const OpArg& arg) {
                                        if constexpr (std::is_pointer_v<D>) {
                                            using P = std::remove_pointer_t<D>;
                                            const auto* ref = std::get_if<Ref<GameObject>>(&arg);
                                            GameObject* go = ref ? ref->get() : nullptr;
                                            P* target = nullptr;
                                            if constexpr (std::is_same_v<P, GameObject>) target = go;
                                            else if (go) target = go->GetComponent<P>();
                                            (static_cast<T&>(c).*fn)(target);
                                        } else if (const D* v = std::get_if<D>(&arg)) {
                                            (static_cast<T&>(c).*fn)(*v);
                                        }
                                    }});
        return *this;
    }
    // Takes over the fields and operations registered for a base type.
    template <class B>
    TypeBuilder& Inherit() {
        const TypeInfo* base = TypeRegistry::Instance().Find(std::type_index(typeid(B)));
        if (base) {
            info_.fields.insert(info_.fields.end(), base->fields.begin(), base->fields.end());
            info_.operations.insert(info_.operations.end(), base->operations.begin(), base->operations.end());
        }
        return *this;
    }

private:
    TypeInfo& info_;
};

template <class T>
TypeBuilder<T> TypeRegistry::Register(const std::string& name) {
    TypeInfo info{name, std::type_index(typeid(T)), {}, {}, {}, {}};
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    info.find = [](GameObject& go) -> Component* { return go.GetComponent<T>(); };
    TypeInfo& added = Add(std::move(info));
    return TypeBuilder<T>(added);
}

// Registers the engine's own component types (Transform-less: Camera, colliders, UI ...). Idempotent.
void RegisterEngineTypes();

}  // namespace vs
