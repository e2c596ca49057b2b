#pragma once
// The SDL2 backend: a resizable window, its renderer, input, texts, sound output and
// screenshots around the engine's frame. Entry points for the executable:
//
//   engine::sdl::SdlOptions o;                            // 1280x720, 60 fps, "Cellbreak"
//   o.iconFile = content + "/resources/fixture/Icon.png";
//   int status = engine::sdl::RunWindowed(engine, o);    // runs until quit; 2 without a display
//   engine::sdl::RenderToPng(engine::RenderList::Collect(), engine::Screen::width(),
//                            engine::Screen::height(), "shot.png");  // needs no display
//   engine::sdl::InstallAudio();  // SDL mixer as the audio backend, opened now
//
// Start-up order in Init: SDL's video, the window and the renderer come first; the sound
// library then loads on a worker (the device opens after the first frame, or at the first
// sound), and libcurl only when a request needs it, after the sound library. The next scene's
// pictures decode meanwhile (before the video starts for the software renderer, after the
// renderer for OpenGL). CELLBREAK_STARTUP_TRACE=FILE writes the marks of these phases
// (engine/core/StartupTrace.h); bench/startup/measure.sh prints them.
//
// Checklist of what the window loop does, per frame: SDL events become engine input (mouse =
// primary pointer, first finger = pointer, keys, resize -> Screen::SetSize, focus ->
// NotifyFocus, close -> RequestQuit); engine.Frame(real seconds); the render hook draws
// RenderList::Collect() and presents only when the list's hash (with background and window
// size) changed or the window was exposed or resized, so a still view costs almost nothing
// (a picture still being decoded on a worker, or a large one to be scaled there, keeps the
// previous picture on screen for a frame or two, at most kPictureWaitSeconds, instead of
// stalling the frame); then it sleeps to the frame rate. F11 and Alt+Enter toggle fullscreen, as does a change of
// Screen::fullScreen by the game.
//
// Renderer: SDL_RENDER_DRIVER chooses when set. Otherwise, where the machine has no GPU (no
// DRM render node, or OpenGL turns out to be a software rasterizer) SDL's software renderer
// draws into the window surface without OpenGL; with a GPU SDL's accelerated renderer is used.
// On a GPU-less machine the software path costs a fraction of the CPU and memory of OpenGL on
// a software rasterizer; bench/startup/measure.sh measures both.
//
// Measurements: with CELLBREAK_FRAME_LOG=FILE every frame appends a line "frame TOTAL_MS
// RENDER_MS SCENE RSS_KB PEAK_KB" (RENDER_MS -1 when nothing was presented, SCENE the active
// scene after the frame, RSS_KB the resident memory after it, PEAK_KB the peak so far) and
// closing the window appends "peak-rss KB"; bench/startup/measure.sh reads them.
// CELLBREAK_PLAY_PACE=1 runs a scripted play's frames at the frame rate, as a player meets them,
// instead of as fast as they go.
//
// Fail soft: no display -> Init logs one line and returns false; no sound device -> one line
// when the device would open, silent headless audio; broken pictures, sounds or fonts -> one
// line each, left out.
// Does not: run headless frames or scripts (the executable drives those, with RenderToPng
// for their screenshots).

#include <SDL2/SDL.h>

#include <array>
#include <cstdio>
#include <memory>
#include <future>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlInput.h"
#include "engine/core/Cursor.h"
#include "engine/core/Math.h"
#include "engine/core/RenderList.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

class SdlRenderer;
class DeferredSdlAudioBackend;

struct SdlOptions {
    int width = 1280, height = 720;  // window size in pixels (ignored by fullscreen)
    bool fullscreen = false;         // start in desktop fullscreen
    int fps = 60;                    // frame cap of the loop
    bool vsync = true;               // wait for the display's refresh when the renderer can
    bool hidden = false;             // do not show the window (measurements, screenshots)
    std::string title = "Cellbreak";
    std::string iconFile;        // PNG for the window icon; "" for none
    std::string screenshotFile;  // when set: run screenshotFrames frames, write it, return
    int screenshotFrames = 5;
    bool audio = true;  // open the sound device as the audio backend
};

class SdlBackend {
public:
    SdlBackend();
    // Closes the window (and the sound device if Init opened it).
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Opens the window and its renderer. False (after one clear error line) without a display.
    bool Init(const SdlOptions& options);
    // Runs the loop until the engine is asked to quit (or the screenshot is taken). Returns 0,
    // or 1 when the screenshot could not be written.
    int Run(Engine& engine);
    // One frame of a scripted play in the window: window events (resize, focus, quit) are taken
    // but the player's own pointer and keys are not, the game advances by the script's simulated
    // seconds and the picture is drawn as in Run. So a play gives the same results as headless.
    void StepScripted(Engine& engine, double seconds);
    // Draws the current frame and writes it as PNG. False (and a log line) on failure.
    bool Screenshot(const std::string& file);
    // The render hook: draws and presents when the picture changed (always when force).
    // Returns whether it presented.
    bool RenderFrame(bool force = false);

    // The SDL renderer driver in use ("software", "opengl", ...).
    const std::string& rendererName() const { return _rendererName; }
    // Frames presented since Init.
    long long presentedFrames() const { return _presented; }
    SDL_Window* window() const { return _window; }

private:
    bool CreateRenderer();
    SDL_Renderer* CreateSoftwareRenderer();
    bool RecreateWindow();
    void ApplyFullscreen(bool fullscreen);
    void SyncScreenSize();
    void TimedFrame(Engine& engine, double seconds);
    void GiveBackFreedPages();
    // Shows the system cursor for the shape the game asks for (engine/core/Cursor.h).
    void ApplyCursor();

    SdlOptions _options;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlRenderer> _draw;
    SdlInput _input;
    std::string _rendererName;
    uint64_t _lastHash = 0;
    // The scene of the last frame drawn; before another is drawn, the pictures only the left
    // one used are freed.
    std::string _drawnScene;
    bool _dirty = true;
    // The sound output this window installed (the process's backend owns it), opened after the
    // first frame or when a sound plays first.
    DeferredSdlAudioBackend* _audio = nullptr;
    bool _audioOpened = false;
    size_t _picturesAtTrim = 0;  // pictures' bytes when freed pages were last given back
    bool _librariesLoading = false;  // the network library and the sound device, once on screen
    std::promise<void> _firstPresent;  // kept when the first frame is on screen
    bool _videoStarted = false;
    std::array<SDL_Cursor*, 2> _cursors{};
    CursorShape _cursorShown = CursorShape::Arrow;
    bool _scripted = false;
    bool _markFirstFrame = false;  // CELLBREAK_MARK_FIRST_FRAME: 1, or the scene to wait for
    std::string _markScene;
    long long _presented = 0;
    std::FILE* _frameLog = nullptr;  // CELLBREAK_FRAME_LOG
    double _renderMs = -1;           // time of this frame's draw and present
    double _picturesWaited = -1;     // since when a frame waits for pictures being decoded
    static constexpr double kPictureWaitSeconds = 0.25;
    static constexpr long long kSteadyFrames = 10;  // frames (RenderFrame calls) since Init
    static constexpr int kStartSkips = 2;  // start-scene frames left undrawn, at most
    int _startSkipped = 0;
    long long _renderCalls = 0;
    bool _paced = false;             // CELLBREAK_PLAY_PACE
    double _nextFrame = 0;           // when the next paced frame starts
};

// For a process that will open a window: call first in main(), before any thread starts and
// before SDL allocates anything. The window's Init then starts SDL's video without the X input
// method's compose table (the game reads no typed text; reading the table is most of the video
// start) and puts the environment back as it was right after; SDL's allocations go through the
// memory the first frame is faulted in ahead in (FirstFrameMemory.h); and the fonts' libraries
// load and the fonts open on a thread of their own (SdlFonts::WarmUp). Without it Init starts
// the video as SDL does by default, and texts load their fonts when first drawn.
void PrepareWindowStart();

// Opens the window and runs the engine in it until quit. Returns Run's status, or 2 when no
// window could be opened (after logging why).
int RunWindowed(Engine& engine, const SdlOptions& options);

// Draws items on an offscreen software surface of width x height pixels (the screen size the
// items were collected for) over the main camera's background and writes a PNG. Needs no
// display. False (and a log line) when the file cannot be written.
bool RenderToPng(const std::vector<DrawItem>& items, int width, int height,
                 const std::string& file);

// The colour a frame is cleared to: the main camera's background, black without a camera.
Color BackgroundColor();

// Makes SDL2_mixer the process's audio backend now (Init installs it opened on first use). False (one log line, the silent headless
// backend stays) when the machine has no sound device.
bool InstallAudio();

}  // namespace engine::sdl
