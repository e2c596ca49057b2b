#include "framework/AppContainer.h"

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneLoader.h"
#include "engine/di/Container.h"
#include "engine/resources/Resources.h"

namespace VantaSubmodules::VantaCommon::Framework {
namespace {

struct State {
    std::unique_ptr<engine::di::Container> container;
    // A survivor object made with the container: while it lives, the container belongs to the
    // running engine. Object handles are generation-checked, so a later engine never matches.
    engine::Ref<engine::GameObject> anchor;
    bool failed = false;
    std::string failure;
};

State& S() {
    static State state;
    return state;
}

// The content folder is the parent of the resource root; prefabs are found below it.
std::string ContentRoot() {
    std::filesystem::path root = engine::Resources::root();
    if (!root.has_filename()) root = root.parent_path();
    return root.parent_path().string();
}

}  // namespace

engine::di::Container* AppContainer::Get() {
    State& s = S();
    if (s.container && !s.anchor) s.container.reset();
    return s.container.get();
}

engine::di::Container& AppContainer::Create() {
    State& s = S();
    s.container.reset();
    s.failed = false;
    s.failure.clear();
    engine::Engine& engine = engine::Engine::Get();
    engine::GameObject* anchor = engine.CreateObject("AppContainer");
    engine::GameObject::DontDestroyOnLoad(anchor);
    s.anchor = anchor;
    s.container = std::make_unique<engine::di::Container>(
        std::make_shared<engine::SceneLoader>(ContentRoot()));
    s.container->AttachToEngine(engine);
    return *s.container;
}

void AppContainer::Reset() {
    State& s = S();
    s.container.reset();
    if (engine::GameObject* anchor = s.anchor.Get()) engine::GameObject::Destroy(anchor);
    s.anchor.Reset();
    s.failed = false;
    s.failure.clear();
}

void AppContainer::MarkStartupFailed(std::string reason) {
    State& s = S();
    if (s.failed) return;
    s.failed = true;
    s.failure = std::move(reason);
}

bool AppContainer::StartupFailed() {
    return S().failed;
}

const std::string& AppContainer::StartupFailure() {
    return S().failure;
}

bool StartupFailed() {
    return AppContainer::StartupFailed();
}

}  // namespace VantaSubmodules::VantaCommon::Framework
