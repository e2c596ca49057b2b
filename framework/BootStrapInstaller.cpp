#include "framework/BootStrapInstaller.h"

#include <vector>

#include "ads/IAdsService.h"
#include "engine/core/Engine.h"
#include "engine/core/HostPage.h"
#include "engine/core/Registry.h"
#include "engine/di/Container.h"
#include "framework/AppContainer.h"
#include "framework/IExternalCmdsService.h"
#include "framework/MonetizationInstaller.h"

namespace VantaSubmodules::VantaCommon::Framework {

static const engine::Register<BootStrapInstaller> kBootStrapInstaller(
    "BootStrapInstaller", [](auto& t) {
        t.Field("_adsService", &BootStrapInstaller::_adsService);
        t.Field("_cheatService", &BootStrapInstaller::_cheatService);
    });

void BootStrapInstaller::Awake() {
    if (AppContainer::Get()) return;  // installed already: the container lives for the process

    // The objects of this scene woke without a container; remember them to inject afterwards.
    std::vector<engine::Ref<engine::GameObject>> sceneRoots;
    for (auto& obj : engine::Engine::Get().objects())
        if (!obj->IsDestroyed() && obj->sceneIndex() == gameObject().sceneIndex() &&
            !obj->transform().parent())
            sceneRoots.emplace_back(obj.get());

    engine::di::Container& container = AppContainer::Create();
    InstallBindings(container);
    container.Start();
    _container = nullptr;

    for (auto& root : sceneRoots)
        if (engine::GameObject* obj = root.Get()) container.InjectGameObject(obj);
}

void BootStrapInstaller::InstallBindings(engine::di::Container& container) {
    _container = &container;
    container.BindInterfacesTo<BootStrapInstaller, engine::di::IInitializable>().FromInstance(this);
    MonetizationInstaller::Install(container, _adsService, _cheatService);
}

void BootStrapInstaller::Initialize() {
    using AdsService::AdsType;
    if (AppContainer::StartupFailed()) return;  // start-up stops here; the error has been logged
    auto* ads = _container ? _container->Resolve<AdsService::IAdsService>() : nullptr;
    if (!ads) return;  // the container has logged why there is no ads service
    ads->Init({AdsType::Reward, AdsType::AppOpen, AdsType::Interstitial, AdsType::Banner});
    // Inside a hosting page the page may call the bridge at any time, so it exists from start;
    // elsewhere nothing asks for it.
    if (engine::HostPage::host()) _container->Resolve<IExternalCmdsService>();
}

}  // namespace VantaSubmodules::VantaCommon::Framework
