// The game's window on a scene, booted as the executable boots: the runtime on build/content,
// the scene, then the SDL backend's loop. For measure.sh until the executable's own window
// mode takes its place.
//
//   startup_game [SCENE] [--animate] [--screenshot FILE]     (default scene FirstLook)
//
// --animate moves one object every frame, so every frame is drawn and presented (the cost of
// a moving picture rather than a still one); --screenshot writes the fifth frame and exits. With
// CELLBREAK_MARK_FIRST_FRAME=1 the backend prints "first-frame <ns>" after its first present.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/backend/headless/Runtime.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/Time.h"

namespace {

// Swings its object left and right.
struct Swing : engine::Component {
    float x0 = 0;
    void Start() override { x0 = transform().position().x; }
    void Update() override {
        engine::Vec3 p = transform().position();
        p.x = x0 + std::sin(engine::Time::time() * 2) * 0.5f;
        transform().SetPosition(p);
    }
};

}  // namespace

int main(int argc, char** argv) {
    engine::sdl::PrepareWindowStart();  // as the game does
    std::string scene = "FirstLook";
    bool animate = false;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--animate") == 0) {
            animate = true;
        } else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            screenshot = argv[++i];
        } else {
            scene = argv[i];
        }
    }
    std::string data =
        (std::filesystem::temp_directory_path() / "cellbreak-startup-bench").string();
    engine::RuntimeOptions ro;
    ro.contentDir = CELLBREAK_CONTENT_DIR;
    ro.dataDir = data;
    ro.logToFile = false;
    engine::Runtime runtime(ro);
    if (!runtime.LoadScene(scene)) {
        std::fprintf(stderr, "startup_game: cannot load scene %s\n", scene.c_str());
        return 2;
    }
    if (animate) {
        for (auto& obj : runtime.engine().objects())
            if (obj->GetComponent<engine::SpriteRenderer>()) {
                obj->AddComponent<Swing>();
                break;
            }
    }
    engine::sdl::SdlOptions options;
    options.screenshotFile = screenshot;
    options.iconFile = std::string(CELLBREAK_CONTENT_DIR) + "/resources/fixture/Icon.png";
    return engine::sdl::RunWindowed(runtime.engine(), options);
}
