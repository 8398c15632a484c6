/*
 * Picks the reader for a field by its C++ type at compile time. The concrete types only declare
 * Read here, while enums, component references and lists are templates and so carry their bodies.
 * The codecs build on each other: a component reference first reads an object reference, and a
 * list calls its element type's codec for each item. A type without a specialisation does not
 * compile, because the primary template has no definition.
 */
#pragma once

#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/JsonFile.h"
#include "engine/content/LoadContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vs {

// Names of an enum's values for scene files. Specialise with VS_ENUM_NAMES.
template <class E>
struct EnumNames;

// Use it inside namespace vs, since it specialises a template of that namespace, and end it with a
// semicolon. The list is variadic because the commas within its braces would otherwise split it
// into several macro arguments. The table is built once, on the first call to Get.
#define VS_ENUM_NAMES(E, ...)                                                  \
    template <>                                                                \
    struct EnumNames<E> {                                                      \
        static const std::vector<std::pair<std::string, E>>& Get() {           \
            static const std::vector<std::pair<std::string, E>> names = __VA_ARGS__; \
            return names;                                                      \
        }                                                                      \
    }

// Reads one field value from a scene file. Specialise for every type a behaviour exposes; Read reports
// problems through the context and returns false.
template <class T, class Enable = void>
struct FieldCodec;

bool ReadNumber(const nlohmann::json& j, double& out, LoadContext& ctx);

template <>
struct FieldCodec<int> {
    static bool Read(const nlohmann::json& j, int& out, LoadContext& ctx);
};
template <>
struct FieldCodec<float> {
    static bool Read(const nlohmann::json& j, float& out, LoadContext& ctx);
};
template <>
struct FieldCodec<bool> {
    static bool Read(const nlohmann::json& j, bool& out, LoadContext& ctx);
};
template <>
struct FieldCodec<std::string> {
    static bool Read(const nlohmann::json& j, std::string& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Vector2> {
    static bool Read(const nlohmann::json& j, Vector2& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Vector3> {
    static bool Read(const nlohmann::json& j, Vector3& out, LoadContext& ctx);
};
template <>
struct FieldCodec<Color> {
    static bool Read(const nlohmann::json& j, Color& out, LoadContext& ctx);
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const nlohmann::json& j, E& out, LoadContext& ctx) {
        const auto& names = EnumNames<E>::Get();
        // Names must match exactly, including case. If two names share a value, either is accepted
        // as text.
        if (j.is_string()) {
            for (const auto& [name, value] : names) {
                if (name == j.get<std::string>()) {
                    out = value;
                    return true;
                }
            }
        } else if (auto number = IntegerIn(j, std::numeric_limits<long long>::min(),
                                           std::numeric_limits<long long>::max())) {
            // A number counts only if the table lists its value, so a field never receives an enum
            // value without a name.
            for (const auto& [name, value] : names) {
                if (static_cast<long long>(value) == *number) {
                    out = value;
                    return true;
                }
            }
        }
        std::string allowed;
        // For names A and B the message reads "expected one of A, B".
        for (const auto& [name, value] : names) allowed += (allowed.empty() ? "" : ", ") + name;
        ctx.Fail("expected one of " + allowed + ", got " + DescribeJson(j));
        return false;
    }
};

template <>
struct FieldCodec<Ref<GameObject>> {
    static bool Read(const nlohmann::json& j, Ref<GameObject>& out, LoadContext& ctx);
};

std::string TypeNameForMessages(const std::type_info& type);

// A reference to a component: "#id" (its first component of that type) or "#id/Child".
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static bool Read(const nlohmann::json& j, Ref<T>& out, LoadContext& ctx) {
        Ref<GameObject> go;
        if (!FieldCodec<Ref<GameObject>>::Read(j, go, ctx)) return false;
        // Only a JSON null gets here with an empty reference; it clears the component reference
        // and succeeds.
        if (!go) {
            out = {};
            return true;
        }
        T* component = go->GetComponent<T>();
        if (!component) {
            // `j` must be a string by now, because a null returned above and other kinds failed in
            // the object codec, so this get cannot throw.
            ctx.Fail(j.get<std::string>() + " has no " + TypeNameForMessages(typeid(T)) + " component");
            return false;
        }
        out = component;
        return true;
    }
};

// Reads into a local list and moves it over `out` only when every item has succeeded. One bad item
// therefore fails the whole field and leaves the old list in place. Lists of lists work by
// recursion through FieldCodec<T>.
template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
        if (!j.is_array()) {
            ctx.Fail("expected a list, got " + DescribeJson(j));
            return false;
        }
        std::vector<T> values;
        values.reserve(j.size());
        for (const auto& item : j) {
            T value{};
            if (!FieldCodec<T>::Read(item, value, ctx)) return false;
            values.push_back(std::move(value));
        }
        out = std::move(values);
        return true;
    }
};

}  // namespace vs
