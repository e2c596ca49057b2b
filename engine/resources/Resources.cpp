/*
 * Turns '/'-separated resource paths into files under one root folder and loads them as text,
 * bytes, sprites or audio clips. A load looks in its map first, then has Resolve check the path
 * and try extensions, and stores the result under the path as given. For sprites and clips only
 * header data is read here, never pixels or samples. The root, the maps and the scenes waiting for
 * a preloader share one static object without a lock, while the picture variants have their own
 * mutex. Preload hints go to callbacks installed from outside.
 */
#include "engine/resources/Resources.h"

#include <atomic>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

struct Cache {
    std::string root = "content/resources";
    // The transparent std::less<> lets find take a string_view, so a cache hit builds no temporary
    // string.
    std::map<std::string, std::shared_ptr<TextAsset>, std::less<>> texts;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    std::function<void(const std::string&, bool)> preloader;
    // Named before a preloader was installed, and whether being loaded.
    std::vector<std::pair<std::string, bool>> preloadLater;
};

constexpr size_t kPreloadKept = 4;

// A function-local static is built on first use, so a call made during another file's static
// initialisation still finds it ready.
Cache& C() {
    static Cache c;
    return c;
}

// Reads at most limit bytes, in pieces of up to 64 KB. Returns nullopt only when the file cannot
// be opened; an empty file gives an empty vector, so callers that need a header must check the
// size.
std::optional<std::vector<uint8_t>> ReadFile(const std::string& file, size_t limit = SIZE_MAX) {
    std::ifstream in(fs::u8path(file), std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes;
    char buf[65536];
    while (in && bytes.size() < limit) {
        in.read(buf, static_cast<std::streamsize>(std::min(sizeof buf, limit - bytes.size())));
        // The last read usually comes up short and fails the stream, yet gcount still tells how
        // many bytes arrived, and those must be kept.
        bytes.insert(bytes.end(), buf, buf + in.gcount());
    }
    return bytes;
}

// The casts come before the shifts because a byte promotes to signed int, where 0x80 or more
// shifted by 24 would not fit. Bytes 00 00 01 00 give 256.
uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
uint32_t Little32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Length of a PCM WAV in seconds, walking its chunks.
float ReadWavLength(const std::string& file) {
    // Only the first 64 KB are loaded, so a data chunk whose header starts beyond them leaves the
    // length unknown (0).
    auto bytes = ReadFile(file, 1 << 16);
    if (!bytes || bytes->size() < 12) return 0;
    const uint8_t* d = bytes->data();
    if (std::string(d, d + 4) != "RIFF" || std::string(d + 8, d + 12) != "WAVE") return 0;
    uint32_t byteRate = 0;
    size_t pos = 12;
    while (pos + 8 <= bytes->size()) {
        std::string id(d + pos, d + pos + 4);
        uint32_t size = Little32(d + pos + 4);
        // The byte rate lies 8 bytes into the chunk's content, which itself starts 8 bytes after
        // pos, hence pos + 16; the bound makes sure all four of its bytes were loaded.
        if (id == "fmt " && pos + 20 <= bytes->size()) byteRate = Little32(d + pos + 16);
        if (id == "data") {
            if (byteRate == 0) return 0;
            // A streaming writer may leave the size at 0xFFFFFFFF; use the file size then.
            if (size == 0xFFFFFFFFu) size = static_cast<uint32_t>(fs::file_size(fs::u8path(file)) - pos - 8);
            // Content size over bytes per second: 352800 bytes at 176400 per second last 2
            // seconds.
            return static_cast<float>(size) / static_cast<float>(byteRate);
        }
        pos += 8 + size + (size & 1);
    }
    return 0;
}

}  // namespace

// The first 24 bytes are enough: 8 of signature, 4 of chunk length, "IHDR" at 12, width at 16 and
// height at 20. w and h are written only on success. The returned reason starts with a verb
// because the caller puts the file name before it.
std::string Resources::ReadPictureSize(const std::string& file, int& w, int& h) {
    auto bytes = ReadFile(file, 24);
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!bytes || bytes->size() < 24 || !std::equal(sig, sig + 8, bytes->begin()) ||
        std::string(bytes->begin() + 12, bytes->begin() + 16) != "IHDR")
        return "is not a readable PNG";
    uint32_t width = BigEndian32(bytes->data() + 16), height = BigEndian32(bytes->data() + 20);
    if (width == 0 || height == 0) return "is not a readable PNG";
    // Compared while still unsigned: a width of 0x80000000 would turn negative as an int and pass
    // the limit. A side of 8192 is accepted, 8193 is not.
    if (width > kMaxPictureSide || height > kMaxPictureSide)
        return "is " + std::to_string(width) + "x" + std::to_string(height) +
               " pixels, larger than " + std::to_string(kMaxPictureSide) + " on a side";
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return "";
}

// Cache keys do not include the root, so entries kept from the old root would answer for files of
// the new one.
void Resources::SetRoot(std::string root) {
    C().root = std::move(root);
    ClearCache();
}

const std::string& Resources::root() { return C().root; }

// Drops only the maps' own references. Assets still held elsewhere live on, and the next load of
// the same path makes a separate object, with a new serial for a sprite.
void Resources::ClearCache() {
    C().texts.clear();
    C().sprites.clear();
    C().clips.clear();
}

// Why path gave nothing: a path that would leave the resource folder is refused, not missing.
static std::string NotFoundReason(std::string_view path) {
    // Both texts start with a space because callers append them straight after the quoted path.
    if (!Resources::IsSafePath(path)) return " refused: the path leaves the resource folder";
    return " not found under " + C().root;
}

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) return false;
    // Windows also takes a backslash as a separator, so "a\..\b" would pass the split on '/' below
    // as one harmless segment.
    if (path.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        // Only a whole segment counts: "a/../b" is refused, while "a..b" is an ordinary name.
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// The order of extensions is the priority: with both menu.json and menu.xml present,
// LoadText("menu") gets the .json. An empty extension tries the path exactly as written.
std::string Resources::Resolve(std::string_view path, std::initializer_list<const char*> extensions) {
    if (!IsSafePath(path)) return "";
    std::string base = C().root + "/" + std::string(path);
    std::error_code ec;
    for (const char* ext : extensions) {
        std::string file = base + ext;
        if (fs::is_regular_file(fs::u8path(file), ec)) return file;
    }
    return "";
}

void Resources::PreloadScene(const std::string& scene, bool loading) {
    Cache& c = C();
    if (c.preloader) return c.preloader(scene, loading);
    // Naming a scene again moves it to the newest place with its latest loading flag, so no scene
    // is held twice.
    std::erase_if(c.preloadLater, [&](const auto& named) { return named.first == scene; });
    c.preloadLater.emplace_back(scene, loading);
    // The oldest goes first: after five different scenes, the last four remain.
    if (c.preloadLater.size() > kPreloadKept) c.preloadLater.erase(c.preloadLater.begin());
}

void Resources::SetScenePreloader(
    std::function<void(const std::string& scene, bool loading)> preloader) {
    Cache& c = C();
    c.preloader = std::move(preloader);
    if (!c.preloader) return;
    // The list is emptied as it is taken, so each kept scene is handed over once, oldest first.
    // The preloader is already in place by now, so a PreloadScene call made from inside it goes
    // straight through and does not touch this list.
    for (const auto& [scene, loading] : std::exchange(c.preloadLater, {}))
        c.preloader(scene, loading);
}

namespace {
std::function<void(const std::string&)>& PicturePreloader() {
    static std::function<void(const std::string&)> preloader;
    return preloader;
}
}  // namespace

// Unlike scenes, a picture named before a preloader is installed is not kept for later.
void Resources::PreloadPicture(const std::string& file) {
    if (auto& preloader = PicturePreloader()) preloader(file);
}

void Resources::SetPicturePreloader(std::function<void(const std::string& file)> preloader) {
    PicturePreloader() = std::move(preloader);
}

namespace {
// One mutex covers both fields, so a reader cannot pair new endings with the old choice.
struct Variants {
    std::mutex mutex;
    std::vector<std::string> endings;
    std::string chosen;
};
Variants& PictureVariants() {
    static Variants v;
    return v;
}
}  // namespace

void Resources::SetPictureVariants(std::vector<std::string> endings, std::string chosen) {
    Variants& v = PictureVariants();
    std::lock_guard lock(v.mutex);
    v.endings = std::move(endings);
    v.chosen = std::move(chosen);
}

bool Resources::OtherVariant(std::string_view path) {
    Variants& v = PictureVariants();
    std::lock_guard lock(v.mutex);
    if (v.chosen.empty()) return false;
    // With endings "_Eng" and "_Rus" and "_Eng" chosen, "Shell/Logo_Rus" gives true, while
    // "Shell/Logo_Eng" and "Shell/Logo" give false. Empty endings are skipped because every path
    // ends with an empty string.
    for (const std::string& ending : v.endings)
        if (ending != v.chosen && !ending.empty() && path.ends_with(ending)) return true;
    return false;
}

std::shared_ptr<TextAsset> Resources::LoadText(std::string_view path) {
    auto& cache = C().texts;
    // A hit does not look at the disk, so an edited file shows up only after ClearCache. All
    // callers get the same object, and a change made by one is seen by the others.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::string file = Resolve(path, {".json", ".xml", ".txt", ""});
    std::optional<std::vector<uint8_t>> bytes;
    if (!file.empty()) bytes = ReadFile(file);
    // Covers both an unresolved path and a file that could not be opened. Failures are not cached,
    // so each new call tries and logs again.
    if (!bytes) {
        Log::Error("Resources: text resource '" + std::string(path) + "'" + NotFoundReason(path));
        return nullptr;
    }
    auto asset = std::make_shared<TextAsset>();
    asset->path = std::string(path);
    asset->text.assign(bytes->begin(), bytes->end());
    cache.emplace(std::string(path), asset);
    return asset;
}

// The exact name is tried before any extension is added. Nothing is cached: every call reads the
// whole file again and gives the caller its own copy.
std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) {
    std::string file = Resolve(path, {"", ".bytes", ".bin", ".json", ".png", ".wav", ".ogg"});
    if (file.empty()) {
        Log::Error("Resources: resource '" + std::string(path) + "'" + NotFoundReason(path));
        return std::nullopt;
    }
    return ReadFile(file);
}

uint64_t Sprite::NextSerial() {
    static std::atomic<uint64_t> next{0};
    // The atomic increment gives concurrent callers different numbers; the first is 1.
    return ++next;
}

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view path) {
    auto& cache = C().sprites;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::string file = Resolve(path, {".png"});
    if (file.empty()) {
        Log::Error("Resources: sprite '" + std::string(path) + "'" + NotFoundReason(path));
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->path = std::string(path);
    sprite->file = file;
    std::string why = ReadPictureSize(file, sprite->width, sprite->height);
    // A sprite with a bad header is still cached and returned, with valid false and size 0, so its
    // error is logged once rather than on each load. A missing file returns nullptr and is not
    // cached.
    sprite->valid = why.empty();
    if (!sprite->valid)
        Log::Error("Resources: sprite file " + file + " " + why + "; it is not drawn");
    cache.emplace(std::string(path), sprite);
    return sprite;
}

std::vector<std::string> Resources::ListFolder(std::string_view folder) {
    std::vector<std::string> out;
    if (!IsSafePath(folder)) return out;
    std::error_code ec;
    fs::path dir = fs::u8path(C().root) / fs::u8path(std::string(folder));
    // The error_code forms end the loop when the folder cannot be opened or read further, keeping
    // the names gathered so far.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        // Only the last extension is cut. Files that differ just in extension, such as Logo.png
        // and Logo.json, therefore list the same path twice.
        std::string name = it->path().stem().string();
        if (name.empty() || name[0] == '.') continue;
        out.push_back(std::string(folder) + "/" + name);
    }
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// Every call makes a new sprite with its own serial. A bad header is not logged here; the caller
// has to check valid.
std::shared_ptr<Sprite> Resources::SpriteFromFile(const std::string& file) {
    auto sprite = std::make_shared<Sprite>();
    sprite->path = file;
    sprite->file = file;
    sprite->valid = ReadPictureSize(file, sprite->width, sprite->height).empty();
    return sprite;
}

std::shared_ptr<AudioClip> Resources::LoadClip(std::string_view path) {
    auto& cache = C().clips;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::string file = Resolve(path, {".wav", ".ogg"});
    if (file.empty()) {
        Log::Error("Resources: audio clip '" + std::string(path) + "'" + NotFoundReason(path));
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->path = std::string(path);
    clip->file = file;
    clip->length = file.ends_with(".wav") ? ReadWavLength(file) : 0;
    // Means only that a file was found: an .ogg, or a .wav whose header gives no length, is valid
    // with length 0.
    clip->valid = true;
    cache.emplace(std::string(path), clip);
    return clip;
}

}  // namespace engine
