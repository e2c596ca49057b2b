#include "engine/backend/sdl/PictureDecoder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

#include "engine/backend/sdl/PngRows.h"
#include "engine/resources/Resources.h"

namespace engine::sdl {
namespace {

bool Queued(const std::deque<std::string>& queue, const std::string& file) {
    return std::find(queue.begin(), queue.end(), file) != queue.end();
}

std::optional<nlohmann::json> ReadQuietly(const std::string& file) {
    std::ifstream in(std::filesystem::u8path(file), std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded()) return std::nullopt;
    return doc;
}

bool IsPlainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find("..") == std::string::npos;
}

// The pictures a document names, prefabs followed: those active objects draw (an image's or a
// sprite's), those their components name otherwise (picked), and those under an object that
// starts inactive (a dialog, the loading screen), each apart; none of a variant not shown
// (another language's) unless an active image draws it. A picture named several ways counts
// as drawn, then as picked.
struct Collected {
    std::vector<std::string> shown, picked, hidden;
    std::map<std::string, bool> prefabs;  // read already, and whether hidden then
};

void Collect(const nlohmann::json& j, const std::string& root, const std::string& content,
             bool hidden, Collected& out, int depth, std::string_view key = {}) {
    if (depth > 64) return;
    if (j.is_object()) {
        if (auto active = j.find("active");
            active != j.end() && active->is_boolean() && !active->get<bool>())
            hidden = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "prefab" && it->is_string()) {
                std::string name = it->get<std::string>();
                auto seen = out.prefabs.find(name);
                // Read again when a prefab seen hidden turns up shown.
                if (IsPlainName(name) && (seen == out.prefabs.end() || (seen->second && !hidden))) {
                    out.prefabs[name] = hidden;
                    if (auto doc = ReadQuietly(content + "/prefabs/" + name + ".json"))
                        Collect(*doc, root, content, hidden, out, depth + 1);
                }
            }
            Collect(*it, root, content, hidden, out, depth + 1, it.key());
        }
    } else if (j.is_array()) {
        for (const auto& v : j) Collect(v, root, content, hidden, out, depth + 1, key);
    } else if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s.find('/') == std::string::npos || !Resources::IsSafePath(s)) return;
        // A picture an active image or sprite draws as it stands (one button per language)
        // is shown whatever its variant; one a component picks from (a logo per language) is
        // shown only in the language chosen.
        const bool drawn = !hidden && (key == "sprite" || key == "image");
        if (!drawn && Resources::OtherVariant(s)) return;
        std::string file = root + "/" + s + ".png";  // as Resources::Resolve names it
        auto has = [&](const std::vector<std::string>& v) {
            return std::find(v.begin(), v.end(), file) != v.end();
        };
        // Drawn outranks picked, which outranks hidden.
        if (has(out.shown) || (!drawn && has(out.picked)) || (hidden && has(out.hidden))) return;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(std::filesystem::u8path(file), ec)) return;
        if (drawn) std::erase(out.picked, file);
        if (!hidden) std::erase(out.hidden, file);
        (drawn ? out.shown : hidden ? out.hidden : out.picked).push_back(file);
    }
}

size_t Bytes(const SDL_Surface* s) {
    return s ? static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h) : 0;
}

size_t Bytes(PictureDecoder::Size s) {
    return s.width > 0 && s.height > 0
               ? static_cast<size_t>(s.width) * static_cast<size_t>(s.height) * 4
               : 0;
}

// What a picture made at s keeps: the part's pixels, or all of them.
size_t Kept(PictureDecoder::Size s) {
    return s.part.whole() ? Bytes(s) : Bytes(PictureDecoder::Size{s.part.width, s.part.height});
}

// The picture scaled (area averaging down, linear up; alpha as it is) to width x height as
// ARGB8888, the renderer's texture format, so making its texture is a plain copy, or the part
// of that; nullptr when that fails.
SDL_Surface* Scaled(SDL_Surface* s, int width, int height, PngRows::Part part) {
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888 && width <= s->w && height <= s->h &&
        !SDL_MUSTLOCK(s)) {
        // Smaller: averaged over the pixels each output pixel covers, as files are read.
        const PngRows::Part kept = PngRows::PartOf(part, width, height);
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, kept.width, kept.height, 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
        if (!out) return nullptr;
        PngRows::AreaScaler scaler(s->w, s->h, width, height, part, out);
        for (int y = 0; y < s->h; ++y)
            scaler.Feed(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                        y * s->pitch));
        return out;
    }
    SDL_Surface* source = s;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(s)) {
        source = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!source) return nullptr;
    }
    SDL_Surface* out = PngRows::ScaleLinear(source, width, height, part);
    if (source != s) SDL_FreeSurface(source);
    return out;
}

// d's surface made at size (in part) from the surface it holds, when that can be done.
void MakeAt(PictureDecoder::Decoded& d, PictureDecoder::Size size) {
    SDL_Surface* made = Scaled(d.surface, size.width, size.height, size.part);
    if (!made) return;  // the renderer scales it
    SDL_FreeSurface(d.surface);
    d.surface = made;
    d.made = {size.width, size.height, PngRows::Within(size.part, size.width, size.height)};
}

}  // namespace

PictureDecoder& PictureDecoder::Get() {
    static PictureDecoder decoder;
    return decoder;
}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _changed.notify_all();
    for (std::thread& w : _workers) w.join();
    for (auto& [file, e] : _entries)
        if (e.decoded.surface) SDL_FreeSurface(e.decoded.surface);
    for (Job& job : _rescale)
        if (job.decoded.surface) SDL_FreeSurface(job.decoded.surface);
}

PictureDecoder::Decoded PictureDecoder::Decode(const std::string& file, int width, int height,
                                               PngRows::Part part) {
    Decoded d;
    const bool sized = width > 0 && height > 0 && width <= Resources::kMaxPictureSide &&
                       height <= Resources::kMaxPictureSide;
    part = sized ? PngRows::Within(part, width, height) : PngRows::Part{};
    // Read row by row and scaled as it is read: no picture other than the pixels kept is ever
    // made whole.
    PngRows::Read r = sized ? PngRows::Load(file, width, height, part) : PngRows::Load(file);
    d.width = r.width;
    d.height = r.height;
    d.error = std::move(r.error);
    d.surface = r.surface;
    d.opaque = r.opaque;
    if (!d.surface || !sized || (width == d.width && height == d.height)) return d;
    if (!PngRows::MakesAt(d.width, d.height, width, height)) {
        // Larger than its own size on one side and smaller on the other: scaled from the
        // picture read whole. Failing that, the renderer scales it.
        MakeAt(d, {width, height, part});
    } else if (!part.whole()) {
        d.made = {width, height, part};
    }
    return d;
}

std::vector<std::string> PictureDecoder::ScenePictures(const std::string& scene) {
    return ScenePictures(scene, Resources::root());
}

std::vector<std::string> PictureDecoder::ScenePictures(const std::string& scene,
                                                       const std::string& root) {
    Pictures p = ScenePictureSets(scene, root);
    p.shown.insert(p.shown.end(), p.picked.begin(), p.picked.end());
    p.shown.insert(p.shown.end(), p.hidden.begin(), p.hidden.end());
    return p.shown;
}

PictureDecoder::Pictures PictureDecoder::ScenePictureSets(const std::string& scene,
                                                          const std::string& root) {
    if (!IsPlainName(scene)) return {};
    const std::string content = root + "/..";
    Collected out;
    if (auto doc = ReadQuietly(content + "/scenes/" + scene + ".json"))
        Collect(*doc, root, content, false, out, 0);
    return {std::move(out.shown), std::move(out.picked), std::move(out.hidden)};
}

void PictureDecoder::WantScene(const std::string& scene, bool loading) {
    {
        std::lock_guard lock(_mutex);
        if (_stop) return;
        // The resource root is read here, on the wishing thread, and travels with the wish.
        Wish wish{scene, Resources::root()};
        std::erase(_scenes, wish);
        _scenes.push_front(wish);
        if (loading && _loading != wish) {
            _loading = wish;
            _loadingFiles.clear();  // until the worker has read the scene
        }
        std::erase(_recent, wish);
        _recent.push_back(wish);
        if (_recent.size() > kRecentScenes) _recent.pop_front();
        while (_workers.size() < kWorkers) _workers.emplace_back([this] { Work(); });
    }
    _changed.notify_all();
}

void PictureDecoder::Showing(const std::string& scene) {
    {
        std::lock_guard lock(_mutex);
        if (_stop) return;
        Wish wish{scene, Resources::root()};
        _showing = wish;
        _shown.clear();  // until the worker has read the scene
        _hidden.clear();
        _dropped.clear();
        // What the view left asked for and never took (a loading screen gone before its
        // picture came) is no longer waited for; past the room it goes now, before the new
        // view's textures are made. The new view asks again for what it draws.
        const size_t room = RoomLocked();
        for (const std::string& file : _wanted) {
            if (_waitingBytes <= room) break;
            auto it = _entries.find(file);
            if (it != _entries.end() && it->second.done && !_loadingFiles.contains(file))
                DropLocked(it);
        }
        _wanted.clear();
        std::erase(_scenes, wish);
        _scenes.push_front(wish);
        while (_workers.size() < kWorkers) _workers.emplace_back([this] { Work(); });
    }
    _changed.notify_all();
}

void PictureDecoder::WishAgain() {
    {
        std::lock_guard lock(_mutex);
        if (_stop || _recent.empty()) return;
        WishRecentLocked();
    }
    _changed.notify_all();
}

void PictureDecoder::WishRecentLocked() {
    for (const Wish& wish : _recent)
        if (std::find(_scenes.begin(), _scenes.end(), wish) == _scenes.end())
            _scenes.push_back(wish);
}

std::optional<PictureDecoder::Decoded> PictureDecoder::Take(const std::string& file) {
    std::unique_lock lock(_mutex);
    auto it = _entries.find(file);
    if (it == _entries.end()) return std::nullopt;
    _changed.wait(lock, [&] {
        it = _entries.find(file);
        return it == _entries.end() || it->second.done;
    });
    if (it == _entries.end()) return std::nullopt;
    Decoded d = it->second.decoded;
    _waitingBytes -= it->second.bytes;
    _entries.erase(it);
    _wanted.erase(file);
    _held.insert(file);  // the renderer's now: not decoded again while it makes its texture
    return d;
}

std::optional<PictureDecoder::Decoded> PictureDecoder::TakeDone(const std::string& file) {
    std::lock_guard lock(_mutex);
    auto it = _entries.find(file);
    if (it == _entries.end() || !it->second.done) return std::nullopt;
    Decoded d = it->second.decoded;
    _waitingBytes -= it->second.bytes;
    _entries.erase(it);
    _wanted.erase(file);
    _held.insert(file);  // the renderer's now: not decoded again while it makes its texture
    return d;
}

void PictureDecoder::Remake(const std::string& file, Size size) {
    {
        std::lock_guard lock(_mutex);
        if (_stop || _entries.contains(file)) return;
        _held.erase(file);
        _entries[file].order = ++_order;  // a taker now waits for it
        _rescale.push_back({file, {}, size});
        while (_workers.size() < kWorkers) _workers.emplace_back([this] { Work(); });
    }
    _changed.notify_all();
}

void PictureDecoder::Rescale(const std::string& file, Decoded decoded, Size size) {
    if (decoded.surface &&
        (!decoded.made.part.whole() ||
         (decoded.surface->w == decoded.width && decoded.surface->h == decoded.height &&
          size.width <= decoded.width && size.height <= decoded.height))) {
        // Smaller than its own size: read again from its file, scaled as its rows come, rather
        // than scaled from the copy at its own size, so that the two are never held together
        // (a background's own size and its copy are 10.9 MB at 1280x720). A part of a picture
        // is no source for another size or part.
        SDL_FreeSurface(decoded.surface);
        decoded.surface = nullptr;
        decoded.made = {};
    }
    {
        std::lock_guard lock(_mutex);
        if (_stop || _entries.contains(file)) {
            if (decoded.surface) SDL_FreeSurface(decoded.surface);
            return;
        }
        _held.erase(file);                // given back until the scaled one is taken
        _entries[file].order = ++_order;  // a taker now waits for it
        _rescale.push_back({file, decoded, size});
        while (_workers.size() < kWorkers) _workers.emplace_back([this] { Work(); });
    }
    _changed.notify_all();
}

bool PictureDecoder::Done(const std::string& file) const {
    std::lock_guard lock(_mutex);
    auto it = _entries.find(file);
    return it != _entries.end() && it->second.done;
}

bool PictureDecoder::Pending(const std::string& file) {
    std::lock_guard lock(_mutex);
    if (auto it = _entries.find(file); it != _entries.end()) return !it->second.done;
    if (_held.contains(file)) return false;
    if (Queued(_now, file)) return true;
    if (Queued(_files, file)) {
        FirstLocked(file);
        return true;
    }
    return !_scenes.empty();
}

void PictureDecoder::FirstLocked(const std::string& file) {
    _dropped.erase(file);
    _hidden.erase(file);
    std::erase(_files, file);
    std::erase(_now, file);
    _now.push_front(file);
}

bool PictureDecoder::Want(const std::string& file) {
    {
        std::lock_guard lock(_mutex);
        if (_stop || _held.contains(file)) return false;
        _wanted.insert(file);  // kept until taken, whatever the bound
        if (_entries.contains(file)) return true;
        FirstLocked(file);
        while (_workers.size() < kWorkers) _workers.emplace_back([this] { Work(); });
    }
    _changed.notify_all();
    return true;
}

void PictureDecoder::Held(const std::string& file, bool held) {
    std::lock_guard lock(_mutex);
    if (held) {
        _held.insert(file);
        _wanted.erase(file);
        // Decoded meanwhile by both: the renderer's copy serves.
        if (auto it = _entries.find(file); it != _entries.end() && it->second.done) {
            if (it->second.decoded.surface) SDL_FreeSurface(it->second.decoded.surface);
            _waitingBytes -= it->second.bytes;
            _entries.erase(it);
        }
    } else {
        _held.erase(file);
    }
}

size_t PictureDecoder::waiting() const {
    std::lock_guard lock(_mutex);
    size_t n = 0;
    for (const auto& [file, e] : _entries) n += e.done ? 1 : 0;
    return n;
}

void PictureDecoder::Output(Size output) {
    {
        std::lock_guard lock(_mutex);
        if (output == _output) return;
        _output = output;
        _waitingLimit = std::max(kMinWaitingBytes, 3 * Bytes(output) / 2);
        _drawn.clear();
        _drawnBySize.clear();
        // What was scaled for the old output is of no use now; pictures at their own size are.
        bool dropped = false;
        for (auto it = _entries.begin(); it != _entries.end();) {
            const Decoded& d = it->second.decoded;
            if (it->second.done && d.surface &&
                (d.surface->w != d.width || d.surface->h != d.height || !d.made.part.whole())) {
                SDL_FreeSurface(d.surface);
                _waitingBytes -= it->second.bytes;
                it = _entries.erase(it);
                dropped = true;
            } else {
                ++it;
            }
        }
        if (dropped && !_stop) WishRecentLocked();
        Drop(RoomLocked());
    }
    _changed.notify_all();
}

void PictureDecoder::Drawn(const std::string& file, Size output, Size own, Size drawn) {
    std::lock_guard lock(_mutex);
    if (output != _output) return;
    if (drawn.width < 0 || drawn.height < 0) {
        _drawn[file] = {-1, -1};  // says nothing of other pictures of its size
        return;
    }
    drawn.part = PngRows::Within(drawn.part, drawn.width, drawn.height);
    _drawn[file] = drawn;
    if (Bytes(own) < kScaleAheadBytes && Bytes(drawn) < kScaleAheadBytes) return;
    // Pictures of one size (a view's backgrounds) are usually drawn at one size, and shown in
    // one part of it.
    auto [it, fresh] = _drawnBySize.try_emplace(own, drawn);
    if (fresh || it->second == drawn) return;
    if (it->second.width == drawn.width && it->second.height == drawn.height) {
        it->second.part = {};
    } else {
        it->second = {-1, -1};
    }
}

PictureDecoder::Size PictureDecoder::Target(const std::string& file, Size own) const {
    std::lock_guard lock(_mutex);
    return TargetLocked(file, own);
}

PictureDecoder::Size PictureDecoder::TargetLocked(const std::string& file, Size own) const {
    if (own.width <= 0 || own.height <= 0) return {};
    Size drawn;
    if (auto it = _drawn.find(file); it != _drawn.end()) {
        drawn = it->second;
    } else if (auto by = _drawnBySize.find(own); by != _drawnBySize.end()) {
        drawn = by->second;
    } else {
        return {};
    }
    if (drawn.width <= 0 || drawn.height <= 0 ||
        (drawn.width == own.width && drawn.height == own.height))
        return {};
    if (Bytes(own) < kScaleAheadBytes && Bytes(drawn) < kScaleAheadBytes) return {};
    if (Kept(drawn) > Bytes(own) && !_shown.contains(file)) return {};  // see Rescale
    return drawn;
}

// Frees the oldest decoded pictures until the waiting ones take at most upTo bytes. Those of
// the scene on screen and of the scene being loaded stay whatever the bound: a scene larger
// than the bound would otherwise lose its first pictures to its last ones while the frame that
// shows it waits for them. A scene the player may go to (a neighbour) has no such claim.
void PictureDecoder::Drop(size_t upTo) {
    while (_waitingBytes > upTo) {
        auto oldest = _entries.end();
        for (auto it = _entries.begin(); it != _entries.end(); ++it)
            if (it->second.done && !KeptLocked(it->first) &&
                (oldest == _entries.end() || it->second.order < oldest->second.order))
                oldest = it;
        if (oldest == _entries.end()) return;
        DropLocked(oldest);
    }
}

void PictureDecoder::DropLocked(std::map<std::string, Entry>::iterator done) {
    if (done->second.decoded.surface) SDL_FreeSurface(done->second.decoded.surface);
    _waitingBytes -= done->second.bytes;
    _dropped.insert(done->first);
    _entries.erase(done);
}

size_t PictureDecoder::KeptWaitingLocked() const {
    size_t bytes = 0;
    for (const auto& [file, e] : _entries)
        if (e.done && KeptLocked(file)) bytes += e.bytes;
    return bytes;
}

bool PictureDecoder::KeptLocked(const std::string& file) const {
    return _shown.contains(file) || _loadingFiles.contains(file) || _wanted.contains(file);
}

size_t PictureDecoder::RoomLocked() const {
    const size_t share = _waitingLimit + Bytes(_output);
    return std::min(_waitingLimit, share - std::min(share, _rendererBytes));
}

void PictureDecoder::Holding(size_t before, size_t now) {
    std::lock_guard lock(_mutex);
    _rendererBytes = _rendererBytes - std::min(_rendererBytes, before) + now;
    if (now > before) Drop(RoomLocked());
}

void PictureDecoder::Work() {
    std::unique_lock lock(_mutex);
    while (true) {
        _changed.wait(lock, [&] {
            return _stop || !_scenes.empty() || !_files.empty() || !_now.empty() ||
                   !_rescale.empty();
        });
        if (_stop) return;
        if (!_rescale.empty()) {
            Job job = std::move(_rescale.front());
            _rescale.pop_front();
            lock.unlock();
            if (!job.decoded.surface) {
                job.decoded = Decode(job.file, job.size.width, job.size.height, job.size.part);
            } else {
                MakeAt(job.decoded, job.size);
            }
            lock.lock();
            Entry& done = _entries[job.file];
            done.decoded = job.decoded;
            done.done = true;
            done.bytes = Bytes(job.decoded.surface);
            _waitingBytes += done.bytes;
            _changed.notify_all();
            continue;
        }
        // A picture wanted now goes before the scenes still to be looked at, whose pictures
        // would otherwise come before it.
        if (_now.empty() && !_scenes.empty()) {
            // The newest wish first (the scene being loaded comes after the views around the
            // one left); its pictures go before those of earlier wishes, shared by the workers.
            Wish wish = std::move(_scenes.front());
            _scenes.pop_front();
            lock.unlock();
            Pictures files = ScenePictureSets(wish.scene, wish.root);
            lock.lock();
            if (_showing == wish) _shown = {files.shown.begin(), files.shown.end()};
            if (_loading == wish) {
                _loadingFiles = {files.shown.begin(), files.shown.end()};
                for (const std::string& file : files.shown) _dropped.erase(file);  // wanted now
            }
            // The pictures it draws first, then those its components pick; only the drawn
            // ones are kept whatever the bound.
            for (const auto* set : {&files.picked, &files.shown})
                for (auto it = set->rbegin(); it != set->rend(); ++it) {
                    if (Queued(_now, *it)) continue;
                    std::erase(_files, *it);
                    _files.push_front(*it);
                }
            // Pictures under inactive objects (a dialog, the loading screen) can show at any
            // moment only in the scene on screen; a scene ahead starts without them.
            if (_showing == wish) {
                _hidden = {files.hidden.begin(), files.hidden.end()};
                for (const std::string& file : files.hidden)
                    if (!Queued(_now, file) && !Queued(_files, file)) _files.push_back(file);
            }
            _changed.notify_all();
            continue;
        }
        std::deque<std::string>& from = _now.empty() ? _files : _now;
        std::string file = std::move(from.front());
        from.pop_front();
        if (_held.contains(file) || _entries.contains(file) || _dropped.contains(file)) continue;
        if (!KeptLocked(file) && _waitingBytes >= RoomLocked()) {
            _dropped.insert(file);  // no room: as if decoded and dropped, without the work
            continue;
        }
        Entry& e = _entries[file];  // a taker now waits for it
        e.order = ++_order;
        lock.unlock();
        Size own;
        Resources::ReadPictureSize(file, own.width, own.height);  // Decode says what is wrong
        lock.lock();
        if (_hidden.contains(file) && Bytes(own) >= kScaleAheadBytes) {
            // A large picture only under inactive objects (a dialog's, the loading screen's)
            // waits until it is drawn: held ahead, it would be most of what the pool holds.
            _entries.erase(file);
            _changed.notify_all();
            continue;
        }
        const Size output = _output, target = TargetLocked(file, own);
        // Older pictures make way before the decode rather than after it, so that they and
        // the new one are never held together past the room; a picture that would not fit
        // even then is not decoded (it would be dropped as soon as it was made).
        const size_t expected = Kept(target.width > 0 ? target : own), room = RoomLocked();
        if (!KeptLocked(file) && KeptWaitingLocked() + _decodingBytes + expected > room) {
            _entries.erase(file);
            _dropped.insert(file);
            _changed.notify_all();
            continue;
        }
        Drop(room - std::min(room, _decodingBytes + expected));
        _decodingBytes += expected;
        lock.unlock();
        Decoded d = Decode(file, target.width, target.height, target.part);
        lock.lock();
        _decodingBytes -= expected;
        if (output != _output && target.width > 0 && d.surface) {
            // Scaled for an output that has changed meanwhile: decoded again when needed.
            SDL_FreeSurface(d.surface);
            _entries.erase(file);
            _changed.notify_all();
            continue;
        }
        Entry& done = _entries[file];
        done.decoded = d;
        done.done = true;
        done.bytes = Bytes(d.surface);
        _waitingBytes += done.bytes;
        Drop(RoomLocked());
        _changed.notify_all();
    }
}

}  // namespace engine::sdl
