#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/content/PersistentCall.h"

namespace vs {

using ListenerId = uint64_t;

namespace detail {
// Runs a scene-file listener. A listener written without an argument whose operation takes one gets the
// event's value (a slider's float, a toggle's bool); one with an argument in the file gets that.
void InvokePersistentCall(const PersistentCall& call, const OpArg& eventValue);
}  // namespace detail

// A control's event (Button.onClick, Slider.onValueChanged, Toggle.onValueChanged): the listeners written in
// the scene file and those that code adds while the game runs. Invoking runs the scene-file ones first, then
// the run-time ones in the order they were added, over a copy of the list, so a listener may add or remove
// listeners. Main thread only.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // From the scene file ("onClick": [{"target": "#id", "call": "Type.Operation", "arg": ...}]).
    std::vector<PersistentCall> persistentCalls;

    // Returns an id for RemoveListener; ids are never 0.
    ListenerId AddListener(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    // Removes the run-time listeners only; the scene file's stay.
    void RemoveAllListeners() { listeners_.clear(); }
    int GetPersistentEventCount() const { return static_cast<int>(persistentCalls.size()); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        OpArg value = ToOpArg(args...);
        for (const PersistentCall& call : std::vector<PersistentCall>(persistentCalls)) {
            detail::InvokePersistentCall(call, value);
        }
        for (const Entry& e : std::vector<Entry>(listeners_)) e.listener(args...);
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    static OpArg ToOpArg() { return {}; }
    template <class A>
    static OpArg ToOpArg(A a) {
        return OpArg{a};
    }

    std::vector<Entry> listeners_;
    ListenerId lastId_ = 0;
};

template <class... Args>
struct FieldCodec<UiEvent<Args...>> {
    static bool Read(const nlohmann::json& j, UiEvent<Args...>& out, LoadContext& ctx) {
        return FieldCodec<std::vector<PersistentCall>>::Read(j, out.persistentCalls, ctx);
    }
};

}  // namespace vs
