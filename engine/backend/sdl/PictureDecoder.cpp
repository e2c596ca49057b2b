#include "engine/backend/sdl/PictureDecoder.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/resources/Resources.h"

namespace engine::sdl {
namespace {

// Whether no pixel of a decoded picture lets the background through.
bool IsOpaque(SDL_Surface* s) {
    if (SDL_HasColorKey(s)) return false;
    const SDL_PixelFormat* f = s->format;
    if (f->Amask == 0) return f->palette == nullptr;  // a palette may carry alpha entries
    if (f->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return false;
    const Uint32 mask = f->Amask;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & mask) != mask) return false;
    }
    return true;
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

// Every string of a document that names a picture resource, prefabs followed.
void Collect(const nlohmann::json& j, const std::string& root, const std::string& content,
             std::set<std::string>& prefabs, std::vector<std::string>& files, int depth) {
    if (depth > 64) return;
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "prefab" && it->is_string()) {
                std::string name = it->get<std::string>();
                if (IsPlainName(name) && prefabs.insert(name).second)
                    if (auto doc = ReadQuietly(content + "/prefabs/" + name + ".json"))
                        Collect(*doc, root, content, prefabs, files, depth + 1);
            }
            Collect(*it, root, content, prefabs, files, depth + 1);
        }
    } else if (j.is_array()) {
        for (const auto& v : j) Collect(v, root, content, prefabs, files, depth + 1);
    } else if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s.find('/') == std::string::npos || !Resources::IsSafePath(s)) return;
        std::string file = root + "/" + s + ".png";  // as Resources::Resolve names it
        std::error_code ec;
        if (std::find(files.begin(), files.end(), file) == files.end() &&
            std::filesystem::is_regular_file(std::filesystem::u8path(file), ec))
            files.push_back(file);
    }
}

size_t Bytes(const SDL_Surface* s) {
    return s ? static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h) : 0;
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
}

PictureDecoder::Decoded PictureDecoder::Decode(const std::string& file) {
    Decoded d;
    int w = 0, h = 0;
    d.error = Resources::ReadPictureSize(file, w, h);
    if (!d.error.empty()) return d;
    d.surface = IMG_Load(file.c_str());
    if (!d.surface) {
        d.error = IMG_GetError();
        return d;
    }
    d.opaque = IsOpaque(d.surface);
    return d;
}

std::vector<std::string> PictureDecoder::ScenePictures(const std::string& scene) {
    return ScenePictures(scene, Resources::root());
}

std::vector<std::string> PictureDecoder::ScenePictures(const std::string& scene,
                                                       const std::string& root) {
    std::vector<std::string> files;
    if (!IsPlainName(scene)) return files;
    const std::string content = root + "/..";
    std::set<std::string> prefabs;
    if (auto doc = ReadQuietly(content + "/scenes/" + scene + ".json"))
        Collect(*doc, root, content, prefabs, files, 0);
    return files;
}

void PictureDecoder::WantScene(const std::string& scene) {
    {
        std::lock_guard lock(_mutex);
        if (_stop) return;
        // The resource root is read here, on the wishing thread, and travels with the wish.
        Wish wish{scene, Resources::root()};
        if (std::find(_scenes.begin(), _scenes.end(), wish) == _scenes.end())
            _scenes.push_back(wish);
        std::erase(_recent, wish);
        _recent.push_back(wish);
        if (_recent.size() > kRecentScenes) _recent.pop_front();
        while (_workers.size() < kWorkers) _workers.emplace_back([this] { Work(); });
    }
    _changed.notify_all();
}

void PictureDecoder::WishAgain() {
    {
        std::lock_guard lock(_mutex);
        if (_stop || _recent.empty()) return;
        for (const Wish& wish : _recent)
            if (std::find(_scenes.begin(), _scenes.end(), wish) == _scenes.end())
                _scenes.push_back(wish);
    }
    _changed.notify_all();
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
    return d;
}

void PictureDecoder::Held(const std::string& file, bool held) {
    std::lock_guard lock(_mutex);
    if (held) {
        _held.insert(file);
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

// Frees the oldest decoded pictures until the waiting ones take at most upTo bytes.
void PictureDecoder::Drop(size_t upTo) {
    while (_waitingBytes > upTo) {
        auto oldest = _entries.end();
        for (auto it = _entries.begin(); it != _entries.end(); ++it)
            if (it->second.done &&
                (oldest == _entries.end() || it->second.order < oldest->second.order))
                oldest = it;
        if (oldest == _entries.end()) return;
        if (oldest->second.decoded.surface) SDL_FreeSurface(oldest->second.decoded.surface);
        _waitingBytes -= oldest->second.bytes;
        _entries.erase(oldest);
    }
}

void PictureDecoder::Work() {
    std::unique_lock lock(_mutex);
    while (true) {
        _changed.wait(lock, [&] { return _stop || !_scenes.empty(); });
        if (_stop) return;
        Wish wish = std::move(_scenes.front());
        _scenes.pop_front();
        lock.unlock();
        std::vector<std::string> files = ScenePictures(wish.scene, wish.root);
        lock.lock();
        for (const std::string& file : files) {
            if (_stop) return;
            if (_held.contains(file) || _entries.contains(file)) continue;
            Entry& e = _entries[file];  // a taker now waits for it
            e.order = ++_order;
            lock.unlock();
            Decoded d = Decode(file);
            lock.lock();
            Entry& done = _entries[file];
            done.decoded = d;
            done.done = true;
            done.bytes = Bytes(d.surface);
            _waitingBytes += done.bytes;
            Drop(kWaitingBytes);
            _changed.notify_all();
        }
    }
}

}  // namespace engine::sdl
