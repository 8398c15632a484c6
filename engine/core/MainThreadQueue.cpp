/*
 * Collects callables under a mutex and runs them in batches on the thread that calls Drain.
 */
#include "engine/core/MainThreadQueue.h"

namespace vs {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

int MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Emptying the queue here lets the work run unlocked, so it can call Post without
        // deadlocking.
        batch.swap(queue_);
    }
    for (auto& work : batch) work();
    return static_cast<int>(batch.size());
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace vs
