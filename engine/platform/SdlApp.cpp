#include "engine/platform/SdlApp.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerBackend.h"
#include "engine/audio/SoftwareMixer.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/InputService.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/EngineServices.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/SdlCompanions.h"
#include "engine/platform/SoftwareWindow.h"
#include "engine/platform/WebPage.h"
#include "engine/platform/WindowRendering.h"
#include "engine/render/RasterDiskCache.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderer.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/SdlTextMeasurer.h"

namespace vs {

namespace {

constexpr const char* kTitle = "Veggie Sling";

// The requested scene, else the first of the build list: a broken scene file shows the menu, not a crash.
bool LoadFirstScene(World& world, const AppOptions& options) {
    std::string error;
    if (!world.scenes().LoadBuildList(&error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    std::string first = world.scenes().NameOf(0);
    std::string scene = options.scene.empty() ? first : options.scene;
    if (world.scenes().LoadSceneNow(scene, &error)) return true;
    Log::Error(error);
    if (scene == first || first.empty()) return false;
    if (world.scenes().LoadSceneNow(first, &error)) return true;
    Log::Error(error);
    return false;
}

}  // namespace

SdlApp::SdlApp() = default;

SdlApp::~SdlApp() {
    drawer_.reset();
    world_.reset();
    CloseAll();
}

int SdlApp::Run(const AppOptions& options) {
    options_ = options;
    quit_ = suspended_ = minimized_ = screenshotRequested_ = false;
    Application::ClearQuitRequest();
    if (!OpenWindow(options_)) {
        CloseAll();
        return 1;
    }
#ifndef __EMSCRIPTEN__
    ShowFirstFrame();  // a page shows its own loading cover instead
#endif
    if (!options_.saveFile.empty()) SaveStore::Open(options_.saveFile);
    Device::SetRecordOnly(false);

    world_ = std::make_unique<World>(WorldOptions{options_.assets, options_.seed});
    World& world = *world_;
    const bool servicesOk = InstallEngineServices(world, options_);
    OpenAudio(world);
    UpdateSizes(world);
    MakeDrawer(world);
    // A --input timeline or --ads script that cannot be used is bad content like a broken scene.
    if (!servicesOk || !LoadFirstScene(world, options_)) {
        drawer_.reset();  // textures go before the renderer
        world_.reset();
        CloseAll();
        return 2;
    }
    frames_ = 0;
    lastFrameStart_ = 0;
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: it calls the frame from each animation frame after Run (and main) return.
    emscripten_set_main_loop_arg(&SdlApp::BrowserFrame, this, 0, 0);
#else
    while (RunFrame()) {
        if (!vsync_ || minimized_) PaceFrame(lastFrameStart_);
    }
    if (!Finish()) return 1;
#endif
    return 0;
}

#ifdef __EMSCRIPTEN__
// The page hides its loading cover at the first frame and learns the scene shown (the browser test reads it). A page cannot close its own tab: the game's quit saves, and play goes on
// rather than leaving a dead page.
void SdlApp::BrowserFrame(void* app) {
    auto* self = static_cast<SdlApp*>(app);
    if (!self->RunFrame()) {
        if (self->onSuspend_) self->onSuspend_();
        self->quit_ = false;
        Application::ClearQuitRequest();
        return;
    }
    const std::string& scene = self->world_->scenes().activeName();
    if (scene != self->shownScene_) {
        self->shownScene_ = scene;
        WebPage::SceneShown(scene);
    }
}
#endif

// One frame, the same on every platform: pump events, run the world with the real time since the previous
// frame began, draw, present. False once the app should stop.
bool SdlApp::RunFrame() {
    const uint64_t frameStart = SDL_GetPerformanceCounter();
    const float frameTime =
        lastFrameStart_ == 0
            ? 1.f / static_cast<float>(refreshRate_)
            : static_cast<float>(static_cast<double>(frameStart - lastFrameStart_) /
                                 static_cast<double>(SDL_GetPerformanceFrequency()));
    lastFrameStart_ = frameStart;
    World& world = *world_;
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event, world);
    if (quit_) return false;
    world.Frame(frameTime);
    if (Application::quitRequested()) quit_ = true;
    // A software window's renderer follows its framebuffer, which a resize replaces; the drawer's textures
    // belong to the renderer and go first.
    bool drawable = !minimized_;
    if (drawable && software_ && !software_->Current()) {
        drawer_.reset();
        drawable = software_->Remake();
        if (drawable) MakeDrawer(world);
    }
    if (drawable && drawer_) {
        drawer_->Draw(world);
        if (screenshotRequested_) Screenshot::SaveRenderer(target(), Screenshot::NextFreePath());
        Present();
    }
    screenshotRequested_ = false;
    if (options_.frames >= 0 && ++frames_ >= options_.frames) quit_ = true;
    return !quit_;
}

// After the last frame: the orderly quit saves through the suspend hook, then everything closes.
bool SdlApp::Finish() {
    if (onSuspend_) onSuspend_();
    const bool saved = SaveAudio();
    drawer_.reset();  // textures go before the renderer
    world_.reset();
    CloseAll();
    return saved;
}

// The drawer of the window's current renderer, with the raster disk cache and the text measurer.
void SdlApp::MakeDrawer(World& world) {
    drawer_ = std::make_unique<SdlRenderer>(target(), software_ ? software_->surface() : nullptr);
#ifndef __EMSCRIPTEN__
    drawer_->textures().SetDiskCache(RasterDiskCache::DefaultFolder());  // later starts skip rasterising
#endif
    // Labels are laid out with the fonts they are drawn with.
    if (auto* events = world.GetService<EventSystem>()) {
        events->SetTextMeasurer(std::make_unique<SdlTextMeasurer>(drawer_->fonts()));
    }
}

SDL_Renderer* SdlApp::target() const { return software_ ? software_->renderer() : renderer_; }

void SdlApp::Present() {
    if (software_) {
        software_->Present();
    } else {
        SDL_RenderPresent(renderer_);
    }
}

// The window shows a frame at once, before the first scene and its assets are loaded.
void SdlApp::ShowFirstFrame() {
    SDL_Renderer* renderer = target();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    Present();
}

bool SdlApp::OpenWindow(const AppOptions& options) {
    // Windows scales unaware windows with a blur; ask for real pixels (other platforms ignore the hint).
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "Cannot start SDL video: %s\n", SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    SdlCompanions::image().Init(IMG_INIT_PNG);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.windowWidth,
                               options.windowHeight, flags);
    if (!window_) {
        std::fprintf(stderr, "Cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &mode) == 0 &&
        mode.refresh_rate > 0) {
        refreshRate_ = mode.refresh_rate;
    }
    if (ChooseWindowRendering(window_) == WindowRendering::Gpu) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) {
            Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() +
                         "); drawing in software");
        }
    }
    if (renderer_) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        Log::Info(std::string("Window renderer: ") + info.name + (vsync_ ? ", vsync" : ", paced") + " at " +
                  std::to_string(refreshRate_) + " Hz");
        return true;
    }
    software_ = std::make_unique<SoftwareWindow>(window_);
    if (!software_->Remake()) {
        std::fprintf(stderr, "Cannot make a renderer: %s\n", SDL_GetError());
        return false;
    }
    vsync_ = false;
    Log::Info("Window renderer: software, paced at " + std::to_string(refreshRate_) + " Hz");
    return true;
}

// The mixer only for a real device: the dummy and disk drivers (CI, SDL_AUDIODRIVER=dummy) keep the silent
// backend, whose timing is the same.
void SdlApp::OpenAudio(World& world) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("No audio (") + SDL_GetError() + "); sound is silent");
        return;
    }
    audioOpen_ = MixerBackend::InstallIfDeviceAvailable(world);
    if (!audioOpen_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (options_.audioOut.empty()) return;
    if (audioOpen_) {
        MixerBackend::StartRecording();  // what the device plays
    } else if (AudioSystem* audio = AudioSystem::Of(world)) {
        // No device to listen to: the run is mixed at its own pace, as a headless one is.
        auto mixer = std::make_unique<SoftwareMixer>(world.assetRoot());
        recorder_ = mixer.get();
        audio->SetBackend(std::move(mixer));
    }
}

bool SdlApp::SaveAudio() {
    if (options_.audioOut.empty()) return true;
    std::string error;
    bool saved = recorder_ ? recorder_->recording().Save(options_.audioOut, error)
                           : MixerBackend::SaveRecording(options_.audioOut, error);
    recorder_ = nullptr;
    if (!saved) Log::Error(error);
    return saved;
}

void SdlApp::CloseAll() {
    drawer_.reset();
    software_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (audioOpen_) {
        MixerBackend::CloseDevice();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioOpen_ = false;
    }
    if (sdlStarted_) {
        Device::Shutdown();
        SdlCompanions::image().Quit();
        SDL_Quit();
        sdlStarted_ = false;
    }
}

// Drawable pixels (what the renderer and screen positions use) and window units (what mouse events use)
// differ on high-DPI displays; the input service needs both to report pointer positions in pixels.
void SdlApp::UpdateSizes(World& world) {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    if (software_) {
        SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    } else {
        SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    }
    SDL_GetWindowSize(window_, &ww, &wh);
    Screen::SetSize(pw, ph);
    // Touch targets are sized in physical terms; a high-DPI drawable has more pixels per reported dot.
    float ddpi = 0.f;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ww > 0)
        Screen::SetDpi(ddpi * static_cast<float>(pw) / static_cast<float>(ww));
    if (auto* input = world.GetService<InputService>()) input->SetWindowSize(ww, wh);
}

void SdlApp::HandleEvent(const SDL_Event& event, World& world) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            return;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_TERMINATING:
            Suspend();
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            suspended_ = false;
            return;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    if (software_) software_->WindowResized();
                    UpdateSizes(world);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimized_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    minimized_ = false;
                    UpdateSizes(world);
                    break;
                default:
                    break;
            }
            return;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F12 && !event.key.repeat) {
                screenshotRequested_ = true;
                return;
            }
            break;
        default:
            break;
    }
    if (auto* input = world.GetService<InputService>()) input->FeedSdlEvent(event);
}

void SdlApp::Suspend() {
    if (suspended_) return;
    suspended_ = true;
    if (onSuspend_) onSuspend_();
}

// Without vsync (software renderer, minimised window) sleep out the rest of one display refresh.
void SdlApp::PaceFrame(uint64_t frameStart) {
    const double period = 1.0 / static_cast<double>(refreshRate_);
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
    if (elapsed < period) SDL_Delay(static_cast<Uint32>((period - elapsed) * 1000.0));
}

}  // namespace vs
