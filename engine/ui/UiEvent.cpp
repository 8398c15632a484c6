/*
 * Delivers an event to one scene-file listener, choosing between the event's value and the
 * argument stored with the call; a listener whose target is gone is skipped.
 */
#include "engine/ui/UiEvent.h"

namespace vs::detail {

void InvokePersistentCall(const PersistentCall& call, const OpArg& eventValue) {
    Component* target = call.target.get();
    if (!target) return;
    if (std::holds_alternative<std::monostate>(call.arg) &&
        !std::holds_alternative<std::monostate>(eventValue)) {
        const TypeInfo* info = TypeRegistry::Instance().TypeOf(*target);
        const OperationInfo* op = info ? info->FindOperation(call.operation) : nullptr;
        OpArg converted;
        // An unknown operation, one without an argument or a value that does not convert falls
        // through to the plain Invoke below.
        if (op && op->arg != ArgKind::None && ConvertArg(eventValue, op->arg, converted)) {
            TypeRegistry::Instance().Call(*target, call.operation, converted);
            return;
        }
    }
    call.Invoke();
}

}  // namespace vs::detail
