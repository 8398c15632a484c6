/*
 * Reads a listener entry into a target component, an operation name and an argument, and later
 * runs it through the type registry. Reading checks key names, target object, type, operation,
 * component and then argument, stopping at the first failure. The target is resolved through the
 * ids in the load context, so the object it names must be registered before Read runs. Invoke
 * needs only the stored result, not the document.
 */
#include "engine/content/PersistentCall.h"

#include <limits>

#include "engine/content/JsonFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace vs {

bool PersistentCall::Invoke() const {
    Component* c = target.get();
    // A target that is gone is an ordinary case and is not logged; only a call the registry turns
    // down gives a warning.
    if (!c) return false;
    if (!TypeRegistry::Instance().Call(*c, operation, arg)) {
        Log::Warning("Listener " + TypeRegistry::Instance().TypeNameOf(*c) + "." + operation + " could not be called");
        return false;
    }
    return true;
}

bool FieldCodec<PersistentCall>::Read(const nlohmann::json& j, PersistentCall& out, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("target") || !j.contains("call") || !j["call"].is_string()) {
        ctx.Fail("expected a listener {\"target\": \"#id\", \"call\": \"Type.Operation\"}, got " + DescribeJson(j));
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "target" && it.key() != "call" && it.key() != "arg") {
            ctx.Fail("unknown listener field '" + ClipForMessage(it.key()) + "'");
            return false;
        }
    }
    if (!j["target"].is_string()) {
        ctx.Fail("expected a listener target \"#id\", got " + DescribeJson(j["target"]));
        return false;
    }
    GameObject* go = ctx.ResolveObject(j["target"].get<std::string>());
    if (!go) return false;
    std::string call = j["call"].get<std::string>();
    // Splits at the last dot, so "Ui.Button.Press" gives type "Ui.Button" and operation "Press".
    size_t dot = call.rfind('.');
    if (dot == std::string::npos) {
        ctx.Fail("expected \"Type.Operation\", got \"" + call + "\"");
        return false;
    }
    std::string typeName = call.substr(0, dot);
    std::string op = call.substr(dot + 1);
    const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
    if (!info) {
        ctx.Fail("unknown type \"" + typeName + "\" in listener");
        return false;
    }
    const OperationInfo* operation = info->FindOperation(op);
    if (!operation) {
        ctx.Fail(typeName + " has no operation \"" + op + "\"");
        return false;
    }
    Component* c = info->find(*go);
    if (!c) {
        ctx.Fail(j["target"].get<std::string>() + " has no " + typeName + " component");
        return false;
    }
    OpArg given;
    if (j.contains("arg")) {
        const auto& a = j["arg"];
        // Integers are tested before other numbers because is_number is true for both. An explicit
        // null reaches the last branch and fails, unlike a missing "arg".
        if (a.is_boolean()) given = a.get<bool>();
        else if (a.is_number_integer()) {
            auto value = IntegerIn(a, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
            if (!value) {
                ctx.Fail("listener argument out of range " + DescribeJson(a));
                return false;
            }
            given = static_cast<int>(*value);
        } else if (a.is_number()) {
            if (!FitsFloat(a)) {
                ctx.Fail("listener argument out of range " + DescribeJson(a));
                return false;
            }
            given = a.get<float>();
        }
        else if (a.is_string() && operation->arg == ArgKind::Object) {
            // Text is a reference only when the operation takes an object; for other operations
            // "#door" stays a plain string.
            GameObject* argObject = ctx.ResolveObject(a.get<std::string>());
            if (!argObject) return false;
            given = Ref<GameObject>(argObject);
        } else if (a.is_string()) given = a.get<std::string>();
        else {
            ctx.Fail("a listener argument is a number, a bool or a string, got " + DescribeJson(a));
            return false;
        }
    }
    OpArg converted;
    // A missing argument is accepted even when the operation expects one; an empty OpArg is then
    // stored.
    bool fits = ConvertArg(given, operation->arg, converted) ||
                (std::holds_alternative<std::monostate>(given) && operation->arg != ArgKind::None);
    if (!fits) {
        ctx.Fail("argument " + (j.contains("arg") ? DescribeJson(j["arg"]) : std::string("(none)")) +
                 " does not fit " + call);
        return false;
    }
    // Written only after the last check, so a failed read leaves `out` as it was.
    out.target = c;
    out.operation = op;
    out.arg = std::holds_alternative<std::monostate>(given) ? OpArg{} : converted;
    return true;
}

}  // namespace vs
