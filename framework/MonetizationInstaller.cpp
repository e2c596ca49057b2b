/*
 * Declares to the dependency container which concrete class answers each framework interface,
 * where its object comes from and when it is built. Install only records bindings: three come from
 * plain construction, two from named prefab templates, and the rest are components placed on new
 * game objects of their own. Bindings marked NonLazy are built eagerly, the Lazy ones on first
 * request.
 */
#include "framework/MonetizationInstaller.h"

#include "ads/AdsService.h"
#include "consent/ConsentService.h"
#include "devtools/CheatService.h"
#include "engine/di/Container.h"
#include "framework/AppConfigProvider.h"
#include "framework/ExternalCmdsService.h"
#include "framework/ApplicationEventService.h"
#include "framework/GlobalCoroutinePlayer.h"
#include "framework/MainThreadDispatcher.h"
#include "framework/SignalService.h"

namespace VantaSubmodules::VantaCommon::Framework {

void MonetizationInstaller::Install(engine::di::Container& container, const std::string& adsService,
                                    const std::string& cheatService) {
    using namespace VantaSubmodules::VantaCommon;
    container.BindInterfacesAndSelfTo<Config::AppConfigProvider, Config::IAppConfigProvider>()
        .FromNew()
        .NonLazy();
    // One ads object answers for its own type and both interfaces, so gameplay calls and debug
    // readouts see the same state.
    container
        .BindInterfacesAndSelfTo<AdsService::AdsService, AdsService::IAdsService,
                                 AdsService::IAdsDebugInfo>()
        .FromComponentInNewPrefab(adsService)
        .NonLazy();
    // Listing IInitializable here exposes the consent service to whatever consumes that interface
    // from the container.
    container
        .BindInterfacesAndSelfTo<ConsentService::ConsentService, ConsentService::IConsentService,
                                 ConsentService::IConsentServiceDebug, engine::di::IInitializable>()
        .FromNew()
        .NonLazy();
    container.Bind<Vanta_common::Cheats::CheatService>().FromComponentInNewPrefab(cheatService).NonLazy();
    container.Bind<ApplicationEventService>().FromNewComponentOnNewGameObject().NonLazy();
    container.Bind<GlobalCoroutinePlayer>().FromNewComponentOnNewGameObject().Lazy();
    // Only the interface is bound, so a request for MainThreadDispatcher itself does not match
    // this binding.
    container.Bind<IMainThreadExecutor>()
        .To<MainThreadDispatcher>()
        .FromNewComponentOnNewGameObject()
        .Lazy();
    container.Bind<IExternalCmdsService>()
        .To<ExternalCmdsService>()
        .FromNewComponentOnNewGameObject()
        .Lazy();
    container.Bind<ISignalService>().To<SignalService>().FromNew().NonLazy();
}

}  // namespace VantaSubmodules::VantaCommon::Framework
