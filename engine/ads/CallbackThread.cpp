#include "engine/ads/CallbackThread.h"

#include <new>

namespace vs {

#if VS_CALLBACK_THREAD
// thread_ is declared last, so the mutex, queue and flags that Run uses exist before it starts.
CallbackThread::CallbackThread() : thread_([this] { Run(); }) {}

CallbackThread::~CallbackThread() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}
#else
CallbackThread::CallbackThread() = default;

CallbackThread::~CallbackThread() { Flush(); }
#endif

void CallbackThread::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void CallbackThread::Flush() {
#if VS_CALLBACK_THREAD
    std::unique_lock lock(mutex_);
    // Run removes a job before running it, so an empty queue alone would miss the one still under
    // way.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
#else
    while (!jobs_.empty()) {
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        job();
        ++delivered_;
    }
#endif
}

// The old objects are written over, never destroyed: destroying a condition variable that a thread gone
// with the fork still waits on would wait for that thread, and a joinable thread object would terminate.
void CallbackThread::RestartInForkedChild() {
#if VS_CALLBACK_THREAD
    new (&mutex_) std::mutex;
    new (&wake_) std::condition_variable;
    new (&idle_) std::condition_variable;
    busy_ = false;
    stop_ = false;
    new (&thread_) std::thread([this] { Run(); });
#endif
}

long CallbackThread::delivered() const {
    std::lock_guard lock(mutex_);
    return delivered_;
}

#if VS_CALLBACK_THREAD
void CallbackThread::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, nothing left
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        job();
        job = nullptr;  // captured state goes on this thread, before the next wait
        lock.lock();
        busy_ = false;
        ++delivered_;
        if (jobs_.empty()) idle_.notify_all();
    }
}

#endif

}  // namespace vs
