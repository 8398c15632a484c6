#pragma once

#include <functional>
#include <tuple>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace vs {

// Wraps a handler so that calling it from any thread posts the call, with copies of its arguments, to the
// world's MainThreadQueue: it runs at the start of the next frame, in the order the calls were made, and
// only if `owner` still exists then. This is how ad network callbacks reach behaviours, which may only be
// touched on the main thread. Make the wrapper on the main thread; the owner's World must outlive every
// thread that may still call it (the ad services join their threads before the World goes).
template <class... Args, class F>
std::function<void(Args...)> OnMainThread(Behaviour* owner, F handler) {
    MainThreadQueue* queue = &owner->world().mainThread();
    Ref<Behaviour> alive = owner;
    return [queue, alive, handler = std::move(handler)](Args... args) {
        queue->Post([alive, handler, tuple = std::make_tuple(std::move(args)...)]() mutable {
            if (alive) std::apply(handler, std::move(tuple));
        });
    };
}

}  // namespace vs
