#pragma once
// Decodes pictures (PNG, through SDL2_image) into surfaces, now or ahead of need on a worker
// thread: a scene named as coming next has its pictures found in its document (and the
// prefabs it uses) and decoded in the background, so the frame that first shows it only
// makes textures. The renderer takes a picture from here when it needs one; a picture asked
// for while the worker decodes it is waited for, never decoded twice.
//
//   PictureDecoder::Get().WantScene("Hallway");           // any time; returns at once
//   auto d = PictureDecoder::Get().Take(file);             // the renderer, on first use
//   if (!d) d = PictureDecoder::Decode(file);
//
// Bounds: decoded pictures waiting to be taken hold at most kWaitingBytes; past that the
// oldest are dropped (decoded again if they are needed after all). Pictures the renderer
// holds or is decoding itself (Held) are not decoded here. A picture decoded ahead and never used costs
// nothing visible: errors are only reported when the renderer takes the picture.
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
#include <vector>

namespace engine::sdl {

class PictureDecoder {
public:
    struct Decoded {
        SDL_Surface* surface = nullptr;  // owned by the taker; nullptr: see error
        bool opaque = false;             // no pixel lets the background through
        std::string error;               // why it could not be decoded
    };
    static constexpr size_t kWaitingBytes = size_t(32) << 20;
    static constexpr size_t kRecentScenes = 6;
    static constexpr int kWorkers = 2;  // a view's few large pictures decode side by side

    static PictureDecoder& Get();
    ~PictureDecoder();

    // Decodes file now, on the calling thread, after its header passed the size check.
    static Decoded Decode(const std::string& file);
    // The picture files a scene's document and its prefabs name (quietly: "" for none).
    static std::vector<std::string> ScenePictures(const std::string& scene);
    // The same under the resource folder root (any thread).
    static std::vector<std::string> ScenePictures(const std::string& scene,
                                                  const std::string& root);

    // Decodes the pictures of the scene in the background.
    void WantScene(const std::string& scene);
    // Looks at the last few scenes wished for once more (the renderer let pictures go: those
    // of them that these scenes use decode again).
    void WishAgain();
    // The decoded picture of file when the worker has it (waiting while it decodes it); nullopt
    // when it has not come to it yet, was not wished for, or was dropped.
    std::optional<Decoded> Take(const std::string& file);
    // The renderer holds or decodes file itself (true), or has let it go (false).
    void Held(const std::string& file, bool held);
    // Pictures decoded and not yet taken (tests, measurements).
    size_t waiting() const;

private:
    PictureDecoder() = default;
    void Work();
    void Drop(size_t upTo);

    struct Entry {
        bool done = false;
        Decoded decoded;
        size_t bytes = 0;
        long long order = 0;
    };
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    struct Wish {
        std::string scene, root;  // the resource root when it was wished for
        bool operator==(const Wish&) const = default;
    };
    std::deque<Wish> _scenes;               // wished, not yet looked at
    std::deque<Wish> _recent;               // the last scenes wished for
    std::map<std::string, Entry> _entries;  // wished pictures: decoding or decoded
    std::set<std::string> _held;
    size_t _waitingBytes = 0;
    long long _order = 0;
    bool _stop = false;
    std::vector<std::thread> _workers;
};

}  // namespace engine::sdl
