#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define VS_CALLBACK_THREAD 0
#else
#define VS_CALLBACK_THREAD 1
#endif

namespace vs {

// One worker thread that runs posted jobs in order: the thread on which the test networks deliver their
// callbacks, as real ad SDKs do. Post and Flush may be called from any thread but the worker's own.
// A browser build without threads has no worker: there Flush runs the queued jobs on the calling thread.
class CallbackThread final {
  public:
    CallbackThread();
    ~CallbackThread();  // runs what is still queued, then joins
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    void Post(std::function<void()> job);
    // Waits until every job posted before the call has run.
    void Flush();
    // Jobs run so far.
    long delivered() const;
    // In the child of a fork() only the forking thread goes on, so this copy has lost its worker. Gives it
    // a new one. The fork must come while the worker is idle (nothing queued, no job running), as it is
    // between frames; the lost worker's lock and wait state are dropped, not unwound.
    void RestartInForkedChild();

  private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    long delivered_ = 0;
#if VS_CALLBACK_THREAD
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
#endif
};

}  // namespace vs
