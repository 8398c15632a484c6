#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/AppOptions.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace vs {

class SdlRenderer;
class SoftwareWindow;
class SoftwareMixer;
class World;

// The windowed game: one resizable, high-DPI aware window with a vsynced renderer (or, without a GPU, our
// software renderer, paced; see ChooseWindowRendering), the SDL event pump and the frame loop (pump events ->
// World::Frame(real frame time) -> draw -> present), until the window closes or --frames N frames have run.
// The window shows a first, empty frame before the first scene loads.
//
// Rendering is not a WorldService: the app draws through SdlRenderer after World::Frame returns, which is
// frame step 11. Presenting and its vsync wait belong to the window, and a world built without a window
// (tests, headless runs) then carries no renderer at all; a headless screenshot draws once, after its last
// frame, in the same way.
//
// Platform events: Escape (and Android's back key) reach the input service, which raises its back flag;
// F12 writes screenshot-<n>.png in the current folder; going to the background and an orderly quit call the
// suspend hook (connected to the save store by the entry point). A resize updates Screen and the input
// service's sizes at once.
//
// One per process, on the main thread. Owns the window, the renderer, the audio device and the World of its
// run. On the desktop they all live for the duration of Run. In the browser, Run returns once the first
// scene is loaded and the browser then runs the frames, so the app must outlive main (a static); a page
// cannot close its tab, so there the game's quit only saves.
class SdlApp final {
  public:
    SdlApp();
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // The hook runs on the main thread, at most once per background switch and once at quit.
    void SetOnSuspend(std::function<void()> hook) { onSuspend_ = std::move(hook); }

    // Opens the window, loads the scene and runs the frame loop (in the browser: hands it to the browser).
    // Exit code: 0, 1 when the window or the renderer cannot be made, 2 when no scene can be loaded.
    int Run(const AppOptions& options);
    // Ends the loop after the current frame (main thread).
    void RequestQuit() { quit_ = true; }

  private:
    bool OpenWindow(const AppOptions& options);
    void ShowFirstFrame();
    void MakeDrawer(World& world);
    SDL_Renderer* target() const;
    void Present();
    bool RunFrame();
    bool Finish();  // false when the run's sound could not be written
    bool SaveAudio();
    static void BrowserFrame(void* app);
    void OpenAudio(World& world);
    void CloseAll();
    void HandleEvent(const SDL_Event& event, World& world);
    void UpdateSizes(World& world);
    void Suspend();
    void PaceFrame(uint64_t frameStart);

    std::function<void()> onSuspend_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;          // the GPU's, when the window has one
    std::unique_ptr<SoftwareWindow> software_;  // else the software renderer's
    std::unique_ptr<SdlRenderer> drawer_;
    std::unique_ptr<World> world_;
    AppOptions options_;
    uint64_t lastFrameStart_ = 0;
    int frames_ = 0;
    std::string shownScene_;  // the browser page's last known scene
    bool sdlStarted_ = false;
    bool audioOpen_ = false;
    SoftwareMixer* recorder_ = nullptr;  // the run's own mixer, when --audio-out has no device to record
    bool vsync_ = false;
    bool quit_ = false;
    bool suspended_ = false;
    bool minimized_ = false;
    bool screenshotRequested_ = false;
    int refreshRate_ = 60;
};

}  // namespace vs
