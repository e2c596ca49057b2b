#include "game/episodes/EpisodeMoveControll.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Taps.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/store/PlayerPrefs.h"
#include "game/episodes/EpisodeAds.h"

namespace cellbreak::episodes {

namespace {
constexpr float kDarkSeconds = 0.1f;
constexpr const char* kDarkEffectObject = "DarkEffect";
constexpr const char* kDarkParameter = "dark";
}  // namespace

void EpisodeMoveControll::Start() {
    if (engine::GameObject* dark = engine::GameObject::Find(kDarkEffectObject))
        DarkEffect = dark->GetComponent<engine::Animator>();
}

engine::Animator* EpisodeMoveControll::Dark() {
    // The overlay belongs to the view; the controller outlives it, so each view's is taken anew.
    if (!DarkEffect) Start();
    return DarkEffect.Get();
}

engine::Ref<engine::GameObject>& EpisodeMoveControll::Held(const std::string& object) {
    for (HeldArrow& a : _arrows)
        if (a.object == object) return a.ref;
    _arrows.push_back({object, {}});
    return _arrows.back().ref;
}

engine::GameObject* EpisodeMoveControll::Arrow(std::string_view objectName) const {
    for (const HeldArrow& a : _arrows)
        if (a.object == objectName) return a.ref.Get();
    return nullptr;
}

void EpisodeMoveControll::Update() {
    const NavigationGraph& graph = Graph();
    const std::string& scene = engine::SceneManager::GetActiveSceneName();
    if (_preparedFor != scene) {
        _preparedFor = scene;
        for (const NavigationArrow& arrow : graph.arrows)
            if (arrow.view == scene)
                if (const std::string* next = graph.SceneOf(arrow.target))
                    engine::Resources::PreloadScene(*next);
    }

    for (const NavigationArrow& arrow : graph.arrows) {
        if (arrow.view != scene) continue;
        engine::Ref<engine::GameObject>& ref = Held(arrow.object);
        if (!ref) ref = engine::GameObject::Find(arrow.object);
    }
    for (const KeyedArrowPlacement& p : graph.placements) {
        if (p.view != scene) continue;
        engine::Ref<engine::GameObject>& ref = Held(p.object);
        if (!ref) ref = engine::GameObject::Find(p.object);
        if (!ref) continue;
        int value = engine::PlayerPrefs::GetInt(p.key);
        if (value == 0) ref->transform().SetPosition(p.whenZero);
        if (value == 1) ref->transform().SetPosition(p.whenOne);
    }
    for (const NavigationArrow& arrow : graph.arrows) {
        if (arrow.view != scene) continue;
        engine::GameObject* obj = Held(arrow.object).Get();
        if (!obj) continue;
        if (arrow.condition && !arrow.condition()) continue;
        if (!engine::Taps::IsTapped(obj)) continue;
        currentLevel = arrow.target;
        StartCoroutine("LoadLevelWithDarkEffect");
    }
}

engine::Routine EpisodeMoveControll::LoadLevelWithDarkEffect() {
    if (engine::Animator* dark = Dark()) dark->SetBool(kDarkParameter, true);
    co_await engine::WaitForSeconds(kDarkSeconds);
    engine::Log::Info("Loading scene: " + std::to_string(currentLevel));
    if (Graph().loadWithoutInterstitial.contains(currentLevel)) {
        LoadBySwitch();
    } else {
        engine::Ref<EpisodeMoveControll> self(this);
        EpisodeAds::ShowInterstitialWithLoading([self] {
            // The ad may close after this controller has gone (the episode was left meanwhile).
            if (EpisodeMoveControll* c = self.Get()) c->LoadBySwitch();
        });
    }
    if (engine::Animator* dark = Dark()) dark->SetBool(kDarkParameter, false);
}

void EpisodeMoveControll::LoadBySwitch() {
    const std::string* scene = Graph().SceneOf(currentLevel);
    if (!scene) return;
    engine::SceneManager::LoadScene(*scene);
    currentLevel = 0;
}

static const engine::Register<EpisodeMoveControll> kEpisodeMoveControll(
    "EpisodeMoveControll", [](engine::TypeBuilder<EpisodeMoveControll>& t) {
        t.Field("currentLevel", &EpisodeMoveControll::currentLevel);
        t.Method("LoadBySwitch", &EpisodeMoveControll::LoadBySwitch);
        t.Routine("LoadLevelWithDarkEffect", &EpisodeMoveControll::LoadLevelWithDarkEffect);
    });

}  // namespace cellbreak::episodes
