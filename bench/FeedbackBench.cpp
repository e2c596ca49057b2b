// What the tap feedback and the hotspot reveal add to a frame, headless, on the real content.
//   BM_FeedbackFrame/<on>/<effects>: one frame of the cell ("PrisonLock", the knife in the open
//     inventory and selected, so the use rules are walked too) with the picture collected, with
//     both components enabled (on = 1) or disabled (on = 0), the view still (effects = 0) or
//     with a reveal showing and a press on the bare wall every 20 frames, each with its ripple
//     and "nothing there" (effects = 1). The same presses reach the view either way, so the
//     difference between on and off is the components' own cost.

#include <benchmark/benchmark.h>

#include "engine/backend/headless/Runtime.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/RenderList.h"
#include "engine/core/Screen.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/store/PlayerPrefs.h"
#include "game/episodes/HotspotReveal.h"
#include "game/episodes/TapFeedback.h"

namespace {

namespace episodes = cellbreak::episodes;

engine::RuntimeOptions Options() {
    engine::RuntimeOptions o;
    o.contentDir = CELLBREAK_CONTENT_DIR;
    o.logToStderr = false;
    o.logToFile = false;
    return o;
}

void Tap(engine::Runtime& rt, engine::Vec2 at) {
    engine::Input::QueuePointerMove(at);
    engine::Input::QueuePointerButton(true, at);
    rt.Step();
    engine::Input::QueuePointerButton(false, at);
}

void TapObject(engine::Runtime& rt, const char* name) {
    engine::GameObject* obj = engine::GameObject::Find(name);
    auto* sr = obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr;
    engine::Camera* cam = engine::Camera::main();
    if (!sr || !cam) return;
    engine::Vec3 s = cam->WorldToScreenPoint(sr->bounds().center());
    Tap(rt, {s.x, s.y});
}

void BM_FeedbackFrame(benchmark::State& state) {
    const bool on = state.range(0) != 0;
    const bool effects = state.range(1) != 0;
    engine::Runtime rt(Options());
    engine::PlayerPrefs::SetInt("Item2Picked", 1);
    rt.LoadScene("PrisonLock");
    rt.Step();
    for (int i = 0; i < 200; ++i) rt.Step();  // the remark said and gone
    TapObject(rt, "Inventory");
    for (int i = 0; i < 40; ++i) rt.Step();
    TapObject(rt, "Item2");
    for (int i = 0; i < 10; ++i) rt.Step();

    engine::GameObject* controller = engine::GameObject::Find("PauseController");
    auto* reveal = controller ? controller->GetComponent<episodes::HotspotReveal>() : nullptr;
    auto* feedback = controller ? controller->GetComponent<episodes::TapFeedback>() : nullptr;
    if (!reveal || !feedback) {
        state.SkipWithError("no reveal or feedback on the pause controller");
        return;
    }
    reveal->SetEnabled(on);
    feedback->SetEnabled(on);
    // The bare wall high up in the cell.
    const engine::Vec2 wall{engine::Screen::width() / 2.0f, engine::Screen::height() * 0.78f};
    long long frame = 0;
    for (auto _ : state) {
        if (effects) {
            if (on && !reveal->revealing()) reveal->Reveal();
            if (++frame % 20 == 0) {
                engine::Input::QueuePointerMove(wall);
                engine::Input::QueuePointerButton(true, wall);
            } else if (frame % 20 == 1) {
                engine::Input::QueuePointerButton(false, wall);
            }
        }
        rt.Step();
        benchmark::DoNotOptimize(engine::RenderList::Collect());
    }
    state.SetLabel(std::string(on ? "on" : "off") + (effects ? ", effects playing" : ", still"));
}
BENCHMARK(BM_FeedbackFrame)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
