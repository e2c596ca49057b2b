#include "game/episodes/EpisodeMoveControll.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/Taps.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/store/PlayerPrefs.h"
#include "game/episodes/EpisodeAds.h"
#include "game/episodes/EpisodeInventory.h"
#include "game/shell/LoadingScreenGlobalController.h"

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
    for (HeldArrowRef& a : _arrows)
        if (a.object == object) return a.ref;
    _arrows.push_back({object, {}});
    return _arrows.back().ref;
}

engine::GameObject* EpisodeMoveControll::Arrow(std::string_view objectName) const {
    for (const HeldArrowRef& a : _arrows)
        if (a.object == objectName) return a.ref.Get();
    return nullptr;
}

engine::GameObject* EpisodeMoveControll::HeldArrow(const std::string& objectName) {
    engine::Ref<engine::GameObject>& ref = Held(objectName);
    if (!ref) ref = engine::GameObject::Find(objectName);
    return ref.Get();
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

    for (const NavigationArrow& arrow : graph.arrows)
        if (arrow.view == scene) HeldArrow(arrow.object);
    for (const KeyedArrowPlacement& p : graph.placements) {
        if (p.view != scene) continue;
        engine::GameObject* ref = HeldArrow(p.object);
        if (!ref) continue;
        int value = engine::PlayerPrefs::GetInt(p.key);
        if (value == 0) ref->transform().SetPosition(p.whenZero);
        if (value == 1) ref->transform().SetPosition(p.whenOne);
    }
    BeforeArrows(scene);
    _tapped.clear();
    ForEachOpenArrow(scene, [this](const NavigationArrow& arrow, engine::GameObject* obj) {
        if (engine::Taps::IsTapped(obj)) _tapped.push_back(&arrow);
    });
}

template <typename Visit>
void EpisodeMoveControll::ForEachOpenArrow(const std::string& scene, Visit&& visit) const {
    for (const NavigationArrow& arrow : Graph().arrows) {
        if (arrow.view != scene) continue;
        engine::GameObject* obj = Arrow(arrow.object);
        if (!obj) continue;
        if (arrow.condition && !arrow.condition()) continue;
        visit(arrow, obj);
    }
}

void EpisodeMoveControll::OpenArrows(std::vector<engine::GameObject*>& out) const {
    ForEachOpenArrow(engine::SceneManager::GetActiveSceneName(),
                     [&out](const NavigationArrow&, engine::GameObject* obj) {
                         if (obj->activeInHierarchy()) out.push_back(obj);
                     });
}

void EpisodeMoveControll::LateUpdate() {
    // Decided after every Update, so a press that a use of the inventory took in this frame
    // (placing or lighting the bomb under an arrow) moves nowhere, whichever ran first.
    std::vector<const NavigationArrow*> tapped;
    tapped.swap(_tapped);
    if (auto* inventory = GetComponent<EpisodeInventory>();
        inventory && inventory->UsedPressThisFrame())
        return;
    if (tapped.empty()) return;
    // One press, one move: where targets lie on one another (an arrow drawn over the lower part
    // of a door on a wide screen), the one drawn in front takes the press, as the player sees
    // it; on a tie the first of the graph. Two moves at once would load twice, the later target
    // winning whatever the player aimed at.
    const NavigationArrow* chosen = nullptr;
    int front = 0;
    for (const NavigationArrow* arrow : tapped) {
        engine::GameObject* obj = Held(arrow->object).Get();
        auto* sprite = obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr;
        int order = sprite ? sprite->sortingOrder : 0;
        if (!chosen || order > front) {
            chosen = arrow;
            front = order;
        }
    }
    if (chosen->onTap) chosen->onTap();
    currentLevel = chosen->target;
    StartCoroutine("LoadLevelWithDarkEffect");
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
    if (Graph().openLoadingScreen.contains(currentLevel)) {
        if (auto* loading = shell::LoadingScreenGlobalController::instance())
            loading->OpenLoadingScreen();
        else
            engine::Log::Error("EpisodeMoveControll: no loading screen is registered");
    }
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
