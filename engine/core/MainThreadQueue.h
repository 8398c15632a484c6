#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace vs {

// Hands work from other threads (ad SDK callbacks) to the main thread. Post is safe from any thread;
// Drain runs on the main thread at the start of each frame, in posting order.
class MainThreadQueue final {
public:
    void Post(std::function<void()> work);
    // Runs what was posted before the call; work posted while draining waits for the next frame.
    int Drain();
    size_t Pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace vs
