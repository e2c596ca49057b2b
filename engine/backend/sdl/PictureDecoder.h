#pragma once
// Decodes pictures (PNG, row by row: PngRows) into surfaces, now or ahead of need on a worker
// thread: a scene named as coming next has its pictures found in its document (and the
// prefabs it uses) and decoded in the background, so the frame that first shows it only
// makes textures. The renderer takes a picture from here when it needs one; a picture asked
// for while the worker decodes it is waited for, never decoded twice.
//
//   PictureDecoder::Get().WantScene("Hallway");           // any time; returns at once
//   auto d = PictureDecoder::Get().Take(file);             // the renderer, on first use
//   if (!d) d = PictureDecoder::Decode(file);
//
// Sizes: the renderer says the size of its output (Output) and the size it drew each large
// picture at in it (Drawn). The worker then hands over a large picture already scaled down to
// that size, or, for one never drawn at this output size, to the size that pictures of the
// same size were drawn at (a view's backgrounds share theirs), so the renderer's thread only
// makes a texture of the pixels it shows and no original larger than those is kept; a drawn
// size that comes with a part (what the output shows of a picture larger than it) is made in
// that part only, its rows and columns outside never made. A picture drawn larger than its
// own size waits at its own size (fewer bytes) until its scene is on screen, then is made at
// the drawn size (or scaled there: Rescale). A picture drawn at
// changing sizes, or at a size not known, comes at its own size. A new output size drops what
// was scaled for the old one and decodes the recent scenes' pictures again.
//
// Order and bounds: a picture asked for one by one (Want, Pending: one the renderer waits for, one
// a component draws next) goes before everything else; then the newest wish is looked at first, and
// the scene on screen (Showing) before all other scenes. Pictures its objects draw when a scene
// starts go first, then those its components name (a logo per language, a hint's picture), then
// those only under inactive objects (a dialog, the loading screen), which decode after every other
// wished picture, only for the scene on screen (a scene ahead starts without them) and only when
// small (a large one decodes when it is drawn); pictures of a language not shown are not decoded
// ahead at all. Decoded pictures waiting to be taken hold at most one and a half outputs' worth of
// pixels (at least kMinWaitingBytes), the pictures being decoded counted in; past that the oldest
// are dropped (before a decode that needs their room starts, not after it), never those the scene
// on screen or the scene being loaded draws, nor one asked for (Want) while its view shows; a
// picture that would not fit even then is not decoded, as if dropped. A dropped
// picture is decoded again once the scene on screen has changed, when its scene is being loaded, or
// when it is asked for (Pending, Want). Pictures the renderer holds or is decoding itself (Held)
// are not decoded here. A picture decoded ahead and never used costs nothing visible: errors are
// only reported when the renderer takes the picture.
// Thread-safe; the workers start on the first wish and stop with the process.

#include <SDL2/SDL.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/backend/sdl/PngRows.h"

namespace engine::sdl {

class PictureDecoder {
public:
    struct Size {
        Size() = default;
        Size(int w, int h, PngRows::Part p = {}) : width(w), height(h), part(p) {}
        int width = 0, height = 0;
        // Of a size a picture is made at: the part of it kept (what the output shows of a
        // picture larger than the output), whole for all of it.
        PngRows::Part part;
        auto operator<=>(const Size&) const = default;
    };
    struct Decoded {
        SDL_Surface* surface = nullptr;  // owned by the taker; nullptr: see error
        bool opaque = false;             // no pixel lets the background through
        int width = 0, height = 0;       // the file's own size (surface may be scaled)
        std::string error;               // why it could not be decoded
        // Made at a size other than its own and kept in part: that size and the part, which
        // is what the surface holds; otherwise unused (the surface is the whole picture).
        Size made;
        // The size the surface's picture was made at, with the part the surface holds (the
        // surface's own size, whole, when it is the whole picture); needs a surface.
        Size Made() const { return made.part.whole() ? Size{surface->w, surface->h} : made; }
    };
    static constexpr size_t kMinWaitingBytes = size_t(4) << 20;
    // Pictures at least this large (own or drawn size, 4 bytes a pixel) are handed over at
    // the size they are drawn at; smaller ones at their own.
    static constexpr size_t kScaleAheadBytes = size_t(1) << 20;
    static constexpr size_t kRecentScenes = 6;
    static constexpr int kWorkers = 2;  // a view's few large pictures decode side by side

    static PictureDecoder& Get();
    ~PictureDecoder();

    // Decodes file now, on the calling thread, after its header passed the size check; with a
    // width and height other than its own, scaled to that size on this thread too (averaged
    // down as its rows are read, linear up), and then only part of it when a part is given.
    static Decoded Decode(const std::string& file, int width = 0, int height = 0,
                          PngRows::Part part = {});
    // The picture files a scene's document and its prefabs name (quietly: "" for none), those
    // shown first. Pictures of a variant not shown (Resources::OtherVariant) are left out.
    static std::vector<std::string> ScenePictures(const std::string& scene);
    // The same under the resource folder root (any thread).
    static std::vector<std::string> ScenePictures(const std::string& scene,
                                                  const std::string& root);
    struct Pictures {
        std::vector<std::string> shown;  // drawn by objects active when the scene starts
        // Named by their components instead (a logo per language, a hint's picture): they may
        // show at once or only later.
        std::vector<std::string> picked;
        std::vector<std::string> hidden;  // only under inactive ones (dialogs, loading screen)
    };
    static Pictures ScenePictureSets(const std::string& scene, const std::string& root);

    // Decodes the pictures of the scene in the background; loading: the scene is being
    // loaded, it shows next.
    void WantScene(const std::string& scene, bool loading = false);
    // The window now shows scene: its pictures decode before any other scene's, and those
    // not yet taken are kept whatever the bound (a picture the view shows later, such as a
    // door that opens).
    void Showing(const std::string& scene);
    // Looks at the last few scenes wished for once more (the renderer let pictures go: those
    // of them that these scenes use decode again).
    void WishAgain();
    // The decoded picture of file when the worker has it (waiting while it decodes it); nullopt
    // when it has not come to it yet, was not wished for, or was dropped.
    std::optional<Decoded> Take(const std::string& file);
    // The decoded picture of file when the worker has finished it; nullopt otherwise (never
    // waits).
    std::optional<Decoded> TakeDone(const std::string& file);
    // Decodes file again at size on a worker, before anything else: the renderer holds it at
    // another size and lets that go when the new one is taken.
    void Remake(const std::string& file, Size size);
    // Whether the decoded picture of file is there to be taken.
    bool Done(const std::string& file) const;
    // Makes a picture taken from here (own size or another) at size on a worker, before
    // anything else: read again from its file when decoded has no surface, holds only part of
    // a picture, or is at its own size and size is smaller, else scaled from decoded; it can
    // be taken again when done.
    void Rescale(const std::string& file, Decoded decoded, Size size);
    // Whether the workers are decoding file or may be about to (it, or a scene not looked at
    // yet, is waiting for them): taking it now could wait for a decode. A file waiting its turn
    // is decoded next: it is wanted now.
    bool Pending(const std::string& file);
    // Decodes file on a worker before other wished pictures, and before the scenes wished but
    // not yet looked at (one drawn that no scene named, or left for later, or one a component
    // says it draws next): it can be taken when done, and it is kept whatever the bound until
    // then (it is being waited for, or drawn in a frame or two) or until another scene shows.
    // Whether it can be waited for (false: held by the renderer, or stopping).
    bool Want(const std::string& file);
    // The renderer holds or decodes file itself (true), or has let it go (false).
    void Held(const std::string& file, bool held);
    // A renderer's textures went from before to now bytes (the window's and a screenshot's
    // add up). Pictures decoded ahead and not kept (other scenes', and those the components
    // of the scene on screen pick) get only the room the textures leave under the pool's
    // share (the bound plus one output's worth): a view of several full-window layers takes
    // its neighbours' room rather than adding to it.
    void Holding(size_t before, size_t now);
    // Pictures decoded and not yet taken (tests, measurements).
    size_t waiting() const;
    // The window renderer's output has this size (every frame; cheap when unchanged).
    void Output(Size output);
    // A renderer with an output of that size drew file (own: its own size) plainly at drawn,
    // of which the output shows drawn.part; a drawn size of {-1, -1}: at changing sizes (an
    // animation). Ignored for another output. Pictures of one own size drawn at one size but
    // shown in different parts are made whole at that size.
    void Drawn(const std::string& file, Size output, Size own, Size drawn);
    // The size the worker makes file (own: its own size) at for the current output, with the
    // part it keeps: {0, 0} (its own size) unless it is large and the size it is drawn at is
    // known.
    Size Target(const std::string& file, Size own) const;

private:
    struct Entry {
        bool done = false;
        Decoded decoded;
        size_t bytes = 0;
        long long order = 0;
    };

    PictureDecoder() = default;
    void Work();
    void Drop(size_t upTo);
    // What the waiting pictures may take before those of other scenes are dropped (Drop), and
    // whether file is kept whatever that (the scene on screen's or being loaded's, or wanted).
    size_t RoomLocked() const;
    bool KeptLocked(const std::string& file) const;
    // Frees a decoded picture waiting, as dropped for the bound.
    void DropLocked(std::map<std::string, Entry>::iterator done);
    // Bytes of the decoded pictures waiting that no bound drops (KeptLocked).
    size_t KeptWaitingLocked() const;
    // Wishes again the recent scenes not waiting already (their pictures decode if missing).
    void WishRecentLocked();
    // file is wanted now: first in the queue, no longer held back as dropped or left for later.
    void FirstLocked(const std::string& file);
    Size TargetLocked(const std::string& file, Size own) const;

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    struct Wish {
        std::string scene, root;  // the resource root when it was wished for
        bool operator==(const Wish&) const = default;
    };
    std::deque<Wish> _scenes;        // wished, not yet looked at
    std::deque<Wish> _recent;        // the last scenes wished for
    std::deque<std::string> _files;  // pictures of scenes looked at, not yet decoded
    // Pictures wanted now (Want, Pending): decoded before the scenes not yet looked at.
    std::deque<std::string> _now;
    struct Job {
        std::string file;
        Decoded decoded;
        Size size;
    };
    std::deque<Job> _rescale;               // pictures to scale, first of all
    std::optional<Wish> _showing;           // the scene on screen
    std::set<std::string> _shown;           // its pictures
    std::set<std::string> _hidden;          // its pictures only under inactive objects
    std::optional<Wish> _loading;           // the scene being loaded (wished with loading)
    std::set<std::string> _loadingFiles;    // its pictures
    std::map<std::string, Entry> _entries;  // wished pictures: decoding or decoded
    std::set<std::string> _held;
    std::set<std::string> _wanted;  // asked for one by one (Want), until taken
    // Dropped for the bound since the scene on screen last changed: not decoded again for a
    // wish until it changes (each wish would otherwise decode them again, to drop them again).
    std::set<std::string> _dropped;
    Size _output;
    size_t _waitingLimit = kMinWaitingBytes;
    size_t _rendererBytes = 0;  // every renderer's textures (Holding)
    // Drawn sizes at the current output, by file and by own size ({-1, -1}: no one size).
    std::map<std::string, Size> _drawn;
    std::map<Size, Size> _drawnBySize;
    size_t _waitingBytes = 0;
    size_t _decodingBytes = 0;  // what the wished pictures being decoded will take
    long long _order = 0;
    bool _stop = false;
    std::vector<std::thread> _workers;
};

}  // namespace engine::sdl
