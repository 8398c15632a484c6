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

  private:
    static inline bool quitRequested_ = false;
};

}  // namespace vs
