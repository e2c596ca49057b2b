#include "engine/backend/sdl/SdlBackend.h"


#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <future>
#include <optional>

#include "engine/audio/AudioBackend.h"
#include "engine/backend/sdl/FirstFrameMemory.h"
#include "engine/backend/sdl/PictureDecoder.h"
#include "engine/backend/sdl/PngRows.h"
#include "engine/backend/sdl/SdlAudioBackend.h"
#include "engine/backend/sdl/SdlFonts.h"
#include "engine/backend/sdl/SdlMixer.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/Camera.h"
#include "engine/core/Cursor.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/StartupTrace.h"
#include "engine/net/WebRequest.h"
#include "engine/resources/Resources.h"

namespace engine::sdl {
namespace {

// A GPU shows up as a DRM render node (or the NVIDIA device); without one, OpenGL would be
// a software rasterizer.
bool HasGpuDevice() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return std::filesystem::exists("/dev/nvidia0", ec);
}

// At most this much memory is faulted in ahead for the first frame (a fullscreen window on a
// large display would ask for more than its menu draws).
constexpr size_t kFirstFrameMemoryCap = size_t(32) << 20;

// Whether CreateRenderer will start with SDL's software renderer: asked for by name, or no
// GPU to ask for another (a software rasterizer found later also ends there).
bool SoftwareRendererFirst() {
    const char* forced = SDL_getenv("SDL_RENDER_DRIVER");
    return forced && *forced ? std::strcmp(forced, "software") == 0 : !HasGpuDevice();
}

// Whether an OpenGL renderer's context is a software rasterizer (llvmpipe, softpipe, swrast).
bool IsSoftwareRasterizer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!glGetString) return false;
    const unsigned char* name = glGetString(0x1F01);  // GL_RENDERER
    if (!name) return false;
    std::string s(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (s.find(soft) != std::string::npos) return true;
    return false;
}

// XCOMPOSEFILE as it was before PrepareWindowStart replaced it: unset, or its value.
struct ComposeTable {
    bool replaced = false;
    std::optional<std::string> old;
};
ComposeTable& ReplacedComposeTable() {
    static ComposeTable table;
    return table;
}
constexpr const char* kComposeVariable = "XCOMPOSEFILE";

int DriverIndex(const char* name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) return i;
    }
    return -1;
}

long long MonotonicNanoseconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// The process's resident set now and at its peak (kB; 0 when unknown), from one read of
// /proc/self/status.
struct Resident {
    long long now = 0, peak = 0;
};
Resident ResidentKb() {
    Resident r;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            if (std::strncmp(line, "VmHWM:", 6) == 0) r.peak = std::atoll(line + 6);
            if (std::strncmp(line, "VmRSS:", 6) == 0) {
                r.now = std::atoll(line + 6);
                break;  // after VmHWM in the file
            }
        }
        std::fclose(status);
    }
    return r;
}

double Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

template <class T>
void Mix(uint64_t& h, const T& v) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
}

// The list's hash with what else changes the picture: background, window size, text style.
uint64_t PictureHash(const std::vector<DrawItem>& items, Color background, int w, int h) {
    uint64_t hash = RenderList::Hash(items);
    Mix(hash, background);
    Mix(hash, w);
    Mix(hash, h);
    for (const DrawItem& d : items)
        if (d.kind == DrawItem::Kind::Text) {
            Mix(hash, d.bold);
            Mix(hash, d.wrap);
        }
    return hash;
}

struct Offscreen {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> draw;
    int width = 0, height = 0;

    void Release() {
        draw.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        renderer = nullptr;
        surface = nullptr;
        width = height = 0;
    }
    ~Offscreen() { Release(); }
};

}  // namespace

Color BackgroundColor() {
    Camera* cam = Camera::main();
    return cam ? cam->backgroundColor : Color::black();
}

bool InstallAudio() {
    auto backend = SdlAudioBackend::Open();
    if (!backend) return false;
    AudioBackend::Set(std::move(backend));
    return true;
}

void PrepareWindowStart() {
    // The game reads no typed text, yet SDL's X11 start opens an input method, and Xlib's own
    // one parses the locale's whole compose table (thousands of lines read a byte at a time:
    // most of SDL's video start). Until the video has started Xlib is pointed at an empty one.
    // Adding a variable may move the environment's array, hence before any thread runs.
    ComposeTable& compose = ReplacedComposeTable();
    if (compose.replaced) return;
    compose.replaced = true;
    if (const char* old = std::getenv(kComposeVariable)) compose.old = old;
    setenv(kComposeVariable, "/dev/null", 1);
    FirstFrameMemory::Install();
    // SDL_ttf and fontconfig load, fontconfig starts and the fonts open on a thread of their
    // own while the settings load and the window opens.
    SdlFonts::WarmUp();
}

SdlBackend::SdlBackend() = default;

SdlBackend::~SdlBackend() {
    if (_frameLog) {
        std::fprintf(_frameLog, "peak-rss %lld\n", ResidentKb().peak);
        std::fclose(_frameLog);
    }
    // A window that never presented still gives back what was faulted in for it.
    FirstFrameMemory::Retire();
    if (_videoStarted) Resources::SetScenePreloader(nullptr);  // wishes are kept again
    _draw.reset();
    for (SDL_Cursor*& cursor : _cursors)
        if (cursor) SDL_FreeCursor(cursor);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    if (_audio && &AudioBackend::Get() == _audio) AudioBackend::Set(nullptr);
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlBackend::Init(const SdlOptions& options) {
    _options = options;
    if (_options.fps <= 0) _options.fps = 60;
    const char* mark = SDL_getenv("CELLBREAK_MARK_FIRST_FRAME");
    // "1" marks the first presented frame; a scene name marks the first one showing that scene.
    _markFirstFrame = mark && *mark && std::strcmp(mark, "0") != 0;
    _markScene = _markFirstFrame && std::strcmp(mark, "1") != 0 ? mark : "";
    const char* pace = SDL_getenv("CELLBREAK_PLAY_PACE");
    _paced = pace && std::strcmp(pace, "1") == 0;
    if (const char* log = SDL_getenv("CELLBREAK_FRAME_LOG"); log && *log && !_frameLog) {
        _frameLog = std::fopen(log, "w");
        if (!_frameLog) Log::Error(std::string("SDL: cannot write the frame log ") + log);
    }
#ifdef __GLIBC__
    // Pictures come and go in blocks of megabytes, decoded on one thread and freed on another.
    // glibc would raise its mmap threshold past them after the first free and keep the freed
    // blocks in its arenas; a fixed threshold gives every such block back when it is freed.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Scenes named as coming next (the start scene's next one already) have their pictures
    // decoded on workers from now on, while the window and the renderer start. Beside an
    // OpenGL driver's start this slows the driver a little (about 2 ms with a software
    // rasterizer) but the first frame, which no longer waits for them, gains more.
    Resources::SetScenePreloader([](const std::string& scene, bool loading) {
        PictureDecoder::Get().WantScene(scene, loading);
    });
    Resources::SetPicturePreloader(
        [](const std::string& file) { PictureDecoder::Get().Want(file); });
    // Without a display SDL falls back to its offscreen driver: a window nobody sees and a
    // game that sits silent. Unless a driver was asked for by name (SDL_VIDEODRIVER), such a
    // machine gets one clear line and the caller's exit status instead.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool driverChosen = asked && *asked;
#ifdef __linux__
    // No X11 or Wayland display named: only the console is left, so SDL is not sent probing
    // the others (the Wayland probe writes its own complaint to stderr).
    auto named = [](const char* var) {
        const char* v = SDL_getenv(var);
        return v && *v;
    };
    const bool consoleOnly = !driverChosen && !named("DISPLAY") && !named("WAYLAND_DISPLAY");
    if (consoleOnly) SDL_SetHint(SDL_HINT_VIDEODRIVER, "kmsdrm");
#endif
    // The first frame's textures (about two windows' worth) are faulted in meanwhile.
    if (SoftwareRendererFirst()) {
        const size_t window =
            size_t(4) * std::max(1, _options.width) * std::max(1, _options.height);
        FirstFrameMemory::Prepare(std::min(kFirstFrameMemoryCap, 2 * window));
    }
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // The compose table has been read (or not): programs the game starts get their own again.
    // Overwriting or removing an entry leaves the environment's array where it is, so threads
    // reading it meanwhile are safe.
    if (ComposeTable& compose = ReplacedComposeTable(); compose.replaced) {
        compose.replaced = false;
        if (compose.old) {
            setenv(kComposeVariable, compose.old->c_str(), 1);
        } else {
            unsetenv(kComposeVariable);
        }
    }
#ifdef __linux__
    if (consoleOnly) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
#endif
    if (!started) {
        Resources::SetScenePreloader(nullptr);
        Log::Error(std::string("SDL: cannot open a window, no video device (") + SDL_GetError() +
                   "); run with --headless or under a display");
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driverChosen && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        Log::Error(std::string("SDL: cannot open a window, no display (only the '") + driver +
                   "' video driver started); run with --headless or under a display");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Resources::SetScenePreloader(nullptr);
        return false;
    }
    _videoStarted = true;
    StartupTrace::Mark("sdl-video");
    // Pictures are drawn in list order, never by depth: an OpenGL window needs no depth
    // buffer (SDL asks for one of 16 bits by default, which the driver keeps window-sized).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    if (!RecreateWindow()) return false;
    StartupTrace::Mark("window");
    if (!CreateRenderer()) return false;
    StartupTrace::Mark("renderer");
    // The network library loads, when a request needs it, on a worker once the first frame
    // is on screen: loaded sooner, its dozens of libraries would hold the dynamic loader while
    // SDL's video loads its own, and the first frame's calls into libraries not yet bound
    // would wait for them. Requests wait for the library without holding a frame; sounds wait
    // for the device, which opens after the first frame too (DeferredSdlAudioBackend).
    {
        std::shared_future<void> onScreen = _firstPresent.get_future().share();
        WebRequests::LoadLibraryInBackground(
            std::async(std::launch::deferred, [onScreen] { onScreen.wait(); }).share());
    }
    if (!_options.iconFile.empty()) {
        PngRows::Read icon = PngRows::Load(_options.iconFile);
        if (icon.surface) {
            SDL_SetWindowIcon(_window, icon.surface);
            SDL_FreeSurface(icon.surface);
        } else {
            Log::Error("SDL: cannot read the window icon " + _options.iconFile + ": " + icon.error);
        }
    }
    SyncScreenSize();
    if (_options.audio) {
        auto audio = std::make_unique<DeferredSdlAudioBackend>();
        _audio = audio.get();
        AudioBackend::Set(std::move(audio));
    }
    StartupTrace::Mark("init");
    return true;
}

bool SdlBackend::RecreateWindow() {
    if (_window) SDL_DestroyWindow(_window);
    Uint32 flags = SDL_WINDOW_RESIZABLE | (_options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    if (_options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    _window =
        SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, _options.width), std::max(1, _options.height), flags);
    if (!_window) Log::Error(std::string("SDL: cannot create the window: ") + SDL_GetError());
    return _window != nullptr;
}

SDL_Renderer* SdlBackend::CreateSoftwareRenderer() {
    // The window surface must stay a plain X framebuffer: SDL would otherwise present it
    // through an OpenGL texture, which is what the software path avoids.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(_window, DriverIndex("software"), 0);
}

bool SdlBackend::CreateRenderer() {
    Uint32 vsync = _options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    const char* forced = SDL_getenv("SDL_RENDER_DRIVER");
    if (SoftwareRendererFirst()) {
        _renderer = CreateSoftwareRenderer();
    } else if (forced && *forced) {
        _renderer = SDL_CreateRenderer(_window, -1, vsync);  // SDL reads the same variable
    } else {
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | vsync);
        if (_renderer && IsSoftwareRasterizer(_renderer)) {
            SDL_DestroyRenderer(_renderer);
            _renderer = nullptr;
            if (RecreateWindow()) _renderer = CreateSoftwareRenderer();
        }
    }
    if (!_renderer && _window) _renderer = CreateSoftwareRenderer();
    if (!_renderer) {
        Log::Error(std::string("SDL: cannot create a renderer: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    _rendererName = SDL_GetRendererInfo(_renderer, &info) == 0 ? info.name : "unknown";
    _draw = std::make_unique<SdlRenderer>(_renderer);
    _dirty = true;
    return true;
}

void SdlBackend::SyncScreenSize() {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    Screen::SetSize(w, h);
    Screen::UpdateSafeArea();
    Screen::SetFullScreen((SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0);
}

void SdlBackend::ApplyFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SyncScreenSize();
    Screen::SetFullScreen(fullscreen);
    _dirty = true;
}

bool SdlBackend::RenderFrame(bool force) {
    if (!_draw) return false;
    // Before anything is on screen, a scene that is replaced at the end of this frame (the
    // start scene, which goes on to the first view) is not drawn: the first frame presented
    // is the first view's. Only at the start: a game that asked for a scene in every frame
    // would otherwise never be drawn.
    if (!force && _presented == 0 && _startSkipped < kStartSkips) {
        if (Engine* engine = Engine::Current(); engine && engine->loadPending()) {
            ++_startSkipped;
            return false;
        }
    }
    ++_renderCalls;
    std::vector<DrawItem> items = RenderList::Collect();
    Color background = BackgroundColor();
    uint64_t hash = PictureHash(items, background, Screen::width(), Screen::height());
    if (!force && !_dirty && hash == _lastHash) return false;
    double start = _frameLog ? Seconds() : 0;
    // The decoder makes the pictures ahead at the sizes they are drawn at in this window.
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(_renderer, &outputWidth, &outputHeight);
    PictureDecoder::Get().Output({outputWidth, outputHeight});
    // The first frame of another scene: the left one's pictures become idle, and those past
    // the renderer's budget go before the new pictures load. The views ahead may include one
    // whose pictures went: they decode again, off this thread, while the player looks at
    // this one.
    if (Engine* engine = Engine::Current(); engine && engine->activeSceneName() != _drawnScene) {
        _drawnScene = engine->activeSceneName();
        _draw->LeaveView(items);
        PictureDecoder::Get().Showing(_drawnScene);
        PictureDecoder::Get().WishAgain();
    }
    // A picture the workers are still decoding is not waited for on this thread: the window
    // keeps what it shows (a frame or two, at most kPictureWaitSeconds) and the game goes on.
    // The first frames after the window opens (the start scene, then the first view) have
    // nothing worth keeping on screen: they wait for them, so the first view shows soonest.
    if (!force && _renderCalls >= kSteadyFrames && !_draw->Ready(items)) {
        const double now = Seconds();
        if (_picturesWaited < 0) _picturesWaited = now;
        if (now - _picturesWaited < kPictureWaitSeconds) {
            _dirty = true;
            return false;
        }
    }
    _picturesWaited = -1;
    if (_presented == 0) StartupTrace::Mark("first-update");
    _draw->Draw(items, background);
    SDL_RenderPresent(_renderer);
    if (_presented == 0) StartupTrace::Mark("first-frame");
    if (_frameLog) _renderMs = (Seconds() - start) * 1000;
    _lastHash = hash;
    _dirty = false;
    if (++_presented == 1) FirstFrameMemory::Retire();
    if (_markFirstFrame) {
        Engine* engine = Engine::Current();
        if (_markScene.empty() || (engine && engine->activeSceneName() == _markScene)) {
            StartupTrace::Mark("marked-frame");
            StartupTrace::Write();
            std::printf("first-frame %lld\n", MonotonicNanoseconds());
            std::fflush(stdout);
            _markFirstFrame = false;
        }
    } else if (_presented == 1) {
        StartupTrace::Write();
    }
    return true;
}

bool SdlBackend::Screenshot(const std::string& file) {
    if (!_draw) return false;
    std::vector<DrawItem> items = RenderList::Collect();
    Color background = BackgroundColor();
    _draw->Draw(items, background);
    bool ok = _draw->SavePng(file);
    SDL_RenderPresent(_renderer);
    _lastHash = PictureHash(items, background, Screen::width(), Screen::height());
    _dirty = false;
    return ok;
}

void SdlBackend::ApplyCursor() {
    // System cursors are made once, on first use, and set only when the shape changes.
    const CursorShape shape = Cursor::shape();
    if (shape == _cursorShown) return;
    const auto index = static_cast<std::size_t>(shape);
    if (!_cursors[index])
        _cursors[index] = SDL_CreateSystemCursor(
            shape == CursorShape::Hand ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW);
    if (_cursors[index]) SDL_SetCursor(_cursors[index]);
    _cursorShown = shape;
}

int SdlBackend::Run(Engine& engine) {
    if (!_window) return 2;
    engine.SetRenderHook([this] { RenderFrame(); });
    const double period = 1.0 / _options.fps;
    double last = Seconds() - period, next = Seconds();
    int frames = 0;
    int status = 0;
    while (!engine.quitRequested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            SdlInput::Outcome out = _input.Handle(e, engine, Screen::width(), Screen::height());
            if (out.redraw) _dirty = true;
            if (out.toggleFullscreen) ApplyFullscreen(!Screen::fullScreen());
        }
        if (engine.quitRequested()) break;
        bool windowFull = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0;
        if (Screen::fullScreen() != windowFull)
            ApplyFullscreen(Screen::fullScreen());  // the game asked

        double now = Seconds();
        TimedFrame(engine, now - last);
        last = now;
        ApplyCursor();
        ++frames;
        if (!_options.screenshotFile.empty() && frames >= std::max(1, _options.screenshotFrames)) {
            status = Screenshot(_options.screenshotFile) ? 0 : 1;
            break;
        }
        // Sleep to the next frame on a fixed schedule; after a long stall, start afresh. Until
        // a frame is on screen, the next one comes at once (for the first few frames).
        next += period;
        now = Seconds();
        if (next < now - period || (_presented == 0 && frames < kSteadyFrames)) next = now;
        if (next > now) SDL_Delay(static_cast<Uint32>((next - now) * 1000));
    }
    engine.SetRenderHook({});
    _input.Reset();
    return status;
}

void SdlBackend::StepScripted(Engine& engine, double seconds) {
    if (!_window) return engine.Frame(seconds);
    if (!_scripted) {
        engine.SetRenderHook([this] { RenderFrame(); });
        _scripted = true;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_MOUSEMOTION: case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: case SDL_MOUSEWHEEL:
            case SDL_FINGERDOWN: case SDL_FINGERUP: case SDL_FINGERMOTION: case SDL_KEYDOWN: case SDL_KEYUP:
            case SDL_TEXTINPUT:
                continue;  // the script is the only player
            default:
                break;
        }
        SdlInput::Outcome out = _input.Handle(e, engine, Screen::width(), Screen::height());
        if (out.redraw) _dirty = true;
    }
    if (_paced) {
        double now = Seconds();
        _nextFrame = std::max(_nextFrame + 1.0 / _options.fps, now - 1.0 / _options.fps);
        if (_nextFrame > now) SDL_Delay(static_cast<Uint32>((_nextFrame - now) * 1000));
    }
    TimedFrame(engine, seconds);
}

// Large pictures are given back as they are freed (the fixed mmap threshold in Init), but what
// comes and goes with them (small pictures, rows being read, a view's objects and texts) is
// kept by the C library for later allocations, where much of it never fits again: a frame in
// which pictures came or went gives the whole free pages back. A still view changes nothing
// and pays nothing.
void SdlBackend::GiveBackFreedPages() {
#ifdef __GLIBC__
    const size_t pictures = (_draw ? _draw->pictureBytes() : 0) + PictureDecoder::Get().waiting();
    if (pictures == _picturesAtTrim) return;
    _picturesAtTrim = pictures;
    malloc_trim(0);
#endif
}

void SdlBackend::TimedFrame(Engine& engine, double seconds) {
    double start = _frameLog ? Seconds() : 0;
    _renderMs = -1;
    engine.Frame(seconds);
    // The first frame is on screen: the library left for now loads (see Init), and the sound
    // device opens.
    if (_presented > 0 && !_librariesLoading) {
        _librariesLoading = true;
        if (_options.audio) AllowSoundDevice();
        _firstPresent.set_value();
    }
    if (_audio && !_audioOpened && _presented > 0 && SoundDeviceAllowed()) {
        _audioOpened = true;
        _audio->OpenNow();
    }
    GiveBackFreedPages();
    if (!_frameLog) return;
    double ms = (Seconds() - start) * 1000;
    const Resident resident = ResidentKb();
    std::fprintf(_frameLog, "frame %.3f %.3f %s %lld %lld\n", ms, _renderMs,
                 engine.activeSceneName().c_str(), resident.now, resident.peak);
}

int RunWindowed(Engine& engine, const SdlOptions& options) {
    SdlBackend backend;
    if (!backend.Init(options)) return 2;
    return backend.Run(engine);
}

bool RenderToPng(const std::vector<DrawItem>& items, int width, int height,
                 const std::string& file) {
    static Offscreen off;
    if (width <= 0 || height <= 0) {
        Log::Error("Screenshot: cannot render " + file + " at " + std::to_string(width) + "x" +
                   std::to_string(height));
        return false;
    }
    if (off.width != width || off.height != height) {
        off.Release();
        off.surface =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        off.renderer = off.surface ? SDL_CreateSoftwareRenderer(off.surface) : nullptr;
        if (!off.renderer) {
            Log::Error(std::string("Screenshot: cannot create an offscreen renderer: ") +
                       SDL_GetError());
            off.Release();
            return false;
        }
        off.draw = std::make_unique<SdlRenderer>(off.renderer);
        off.width = width;
        off.height = height;
    }
    off.draw->Draw(items, BackgroundColor());
    return off.draw->SavePng(file);
}

}  // namespace engine::sdl
