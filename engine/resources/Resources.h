#pragma once
// Resources loaded by path from the content folder's "resources" tree, the way game code names
// them: without extension, '/'-separated, UTF-8 ("Chapter3/Sound/Сonnect3Item").
//
// Text (.json, .xml, .txt), binary (any file), sprites (.png) and audio clips (.wav, .ogg).
// Loads are cached per path; nothing is freed by hand. A missing resource logs one error line
// naming the path and returns nullptr; a path that tries to leave the root ("..", absolute)
// is refused the same way. Sprites and clips carry their file and size; the backend decodes
// pixels and samples on first use. A picture larger than kMaxPictureSide on a side is refused
// from its header, before anything decodes it: one error line naming the file, an invalid
// sprite, nothing drawn (as for a missing file).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Sprite {
    std::string path;  // resource path
    std::string file;  // file on disk
    int width = 0;     // pixels, from the PNG header
    int height = 0;
    bool valid = false;  // the header could be read
    // Unlike its address, which a sprite made after a freed one may get, never the same for
    // two sprites made in one run: what a frame's hash tells pictures apart by.
    uint64_t serial = NextSerial();

    static uint64_t NextSerial();
};

struct AudioClip {
    std::string path;
    std::string file;
    float length = 0;  // seconds (WAV header; 0 when unknown)
    bool valid = false;
};

struct TextAsset {
    std::string path;
    std::string text;
};

class Resources {
public:
    // The largest picture side accepted (pixels); a larger picture would decode to gigabytes.
    static constexpr int kMaxPictureSide = 8192;
    // Reads a PNG's size from its header. "" when it is a PNG of at most kMaxPictureSide on a
    // side, else why not (for a log line that names the file).
    static std::string ReadPictureSize(const std::string& file, int& width, int& height);
    // Sets the resource root (the content folder's "resources" directory). Clears caches.
    static void SetRoot(std::string root);
    static const std::string& root();
    // Text resource; nullptr (and an error line) when missing.
    static std::shared_ptr<TextAsset> LoadText(std::string_view path);
    // Raw bytes of a resource (any extension or exact file name); nullopt when missing.
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path);
    static std::shared_ptr<Sprite> LoadSprite(std::string_view path);
    // A sprite of a PNG file outside the resources (a downloaded picture), not cached; valid
    // only when the file has a readable PNG header.
    static std::shared_ptr<Sprite> SpriteFromFile(const std::string& file);
    static std::shared_ptr<AudioClip> LoadClip(std::string_view path);
    // The file a resource path names with one of the extensions, or "" when none exists.
    static std::string Resolve(std::string_view path, std::initializer_list<const char*> extensions);
    // Resource paths (without extension) of the files directly in a resource folder, sorted; empty
    // when the folder is missing or the path leaves the root.
    static std::vector<std::string> ListFolder(std::string_view folder);
    // Whether a path stays inside the root (no "..", not absolute, no NUL).
    static bool IsSafePath(std::string_view path);
    static void ClearCache();

    // Says that the scene will probably be shown soon, so a backend that draws can prepare its
    // pictures ahead of need. Before a preloader is installed the last few such scenes are
    // kept for it (so start-up can name the first scenes before the window opens). Never
    // logs, never fails.
    // With loading, the scene is being loaded now: it is the next on screen (a scene named
    // without it is one the player may go to).
    static void PreloadScene(const std::string& scene, bool loading = false);
    // Installs what PreloadScene calls, and hands it the scenes named meanwhile (nullptr:
    // none; scenes are kept again).
    static void SetScenePreloader(
        std::function<void(const std::string& scene, bool loading)> preloader);

    // Says that a picture file (set by code, such as a downloaded banner's) will probably be
    // drawn soon, so a backend that draws can prepare it ahead of need; nothing before a
    // picture preloader is installed. Never logs, never fails.
    static void PreloadPicture(const std::string& file);
    static void SetPicturePreloader(std::function<void(const std::string& file)> preloader);

    // Pictures made in variants of which one is shown (one per language: "Shell/Logo_Eng",
    // "Shell/Logo_Rus", ...): the variants' name endings and the one chosen. A backend that
    // prepares pictures ahead of need leaves the other variants until they are drawn.
    // Thread-safe (read by the decoding workers).
    static void SetPictureVariants(std::vector<std::string> endings, std::string chosen);
    // Whether a resource path ends in one of the variant endings other than the chosen one
    // (false for every path while no variant is chosen).
    static bool OtherVariant(std::string_view path);
};

}  // namespace engine
