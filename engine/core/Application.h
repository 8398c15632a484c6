#pragma once

namespace vs {

// The running application as game code sees it: a quit request that the platform's loop honours after the
// frame in which it was made. Process-wide, main thread only.
class Application final {
  public:
    Application() = delete;

    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    // The platform calls it when a run starts, so a quit of an earlier run (tests) does not carry over.
    static void ClearQuitRequest() { quitRequested_ = false; }
    // False where the platform owns the application's life: a page in a browser cannot close its tab, so
    // a quit control there would do nothing.
    static bool CanQuit() { return canQuit_; }
    static void SetCanQuitForTesting(bool canQuit) { canQuit_ = canQuit; }

  private:
    static inline thread_local bool quitRequested_ = false;  // per thread, like the worlds that ask
#ifdef __EMSCRIPTEN__
    static inline thread_local bool canQuit_ = false;
#else
    static inline thread_local bool canQuit_ = true;
#endif
};

}  // namespace vs
