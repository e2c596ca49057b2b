#pragma once
// Container: the dependency-injection container of the engine. Services are declared once,
// at start-up, each as a single instance under one or more contracts:
//
//   container.BindInterfacesTo<BootStrapInstaller, IInitializable>().FromInstance(this);
//   container.BindInterfacesAndSelfTo<AdsService, IAdsService, IAdsDebugInfo>()
//            .FromComponentInNewPrefab("AdsService").NonLazy();
//   container.Bind<IMainThreadExecutor>().To<MainThreadDispatcher>().FromNewComponentOnNewGameObject();
//   container.Start();
//
// Every request for any contract of a binding returns the same instance. Eager (NonLazy)
// instances are made by Start in binding order; lazy ones on first request. Then Start calls
// Initialize once on every initializable binding made so far, in binding order. An
// initializable binding made later (lazily, or declared after Start) is initialized right
// after its creation, once the outermost request that made it returns.
//
// Injection: plain instances through their Construct method (see ConstructBinder); components
// through their registered Construct (Registry.h), before their Awake. Attached to the engine,
// the container also injects every component of every scene load. A Construct may request
// other contracts (made on the spot); a creation cycle is reported and answered with nullptr.
//
// Ownership: FromNew instances belong to the container and are deleted with it, in reverse
// order of creation; components belong to their game objects (which survive scene loads);
// FromInstance objects stay their owner's. A component instance destroyed by someone else
// resolves to nullptr from then on, with an error line.
//
// Errors never throw: unknown contracts, duplicate contracts (the first binding keeps the
// contract), failed creations and missing prefabs or components log one line and resolve to
// nullptr. Not thread-safe: main thread only, like the engine.

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/di/BinderHooks.h"
#include "engine/di/Binding.h"
#include "engine/di/ConcreteBinder.h"

namespace engine {
class Engine;
class GameObject;
class SceneLoader;
class Transform;
}  // namespace engine

namespace engine::di {

class Container : public IResolver {
public:
    // loader instantiates the prefabs of FromComponentInNewPrefab (may be set later).
    explicit Container(std::shared_ptr<SceneLoader> loader = nullptr);
    // Detaches from the engine, then deletes the owned instances, last created first.
    ~Container() override;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // The loader used for prefabs.
    void SetSceneLoader(std::shared_ptr<SceneLoader> loader) { _loader = std::move(loader); }
    // The loader used for prefabs (may be null).
    const std::shared_ptr<SceneLoader>& sceneLoader() const { return _loader; }

    // --- declaring bindings ---
    // A binding answering to Contract (and More); its class is Contract unless To<U>() says.
    template <class Contract, class... More>
    ConcreteBinder<Contract, Contract, More...> Bind() {
        Binding& b =
            AddBinding({std::type_index(typeid(Contract)), std::type_index(typeid(More))...},
                       std::type_index(typeid(void)), false);
        return ConcreteBinder<Contract, Contract, More...>(*this, b);
    }
    // A binding of T answering to the interfaces named (not to T itself).
    template <class T, class... Interfaces>
    ConcreteBinder<T, Interfaces...> BindInterfacesTo() {
        static_assert(sizeof...(Interfaces) > 0, "name the interfaces T is bound to");
        Binding& b =
            AddBinding({std::type_index(typeid(Interfaces))...}, std::type_index(typeid(T)), true);
        return ConcreteBinder<T, Interfaces...>(*this, b);
    }
    // A binding of T answering to T and to the interfaces named.
    template <class T, class... Interfaces>
    ConcreteBinder<T, T, Interfaces...> BindInterfacesAndSelfTo() {
        Binding& b =
            AddBinding({std::type_index(typeid(T)), std::type_index(typeid(Interfaces))...},
                       std::type_index(typeid(T)), true);
        return ConcreteBinder<T, T, Interfaces...>(*this, b);
    }

    // Makes the eager instances in binding order, then initializes (see above). Once only.
    void Start();
    // Whether Start has run.
    bool started() const { return _phase != Phase::Binding; }

    // --- resolving ---
    using IResolver::Resolve;
    // The instance bound to type (adjusted to that type), made if needed; the container itself
    // for Container and IResolver. nullptr with one error line when nothing is bound.
    void* Resolve(std::type_index type) override;
    // Whether some binding answers to type (makes nothing, logs nothing).
    bool HasBinding(std::type_index type) const;
    // Whether some binding answers to T.
    template <class T>
    bool HasBinding() const {
        return HasBinding(std::type_index(typeid(T)));
    }

    // --- engine integration ---
    // Becomes the engine's resolver: every component of every later scene load or prefab
    // instantiation gets its registered Construct from this container before its Awake.
    void AttachToEngine(Engine& engine);
    // Stops being the resolver of the engine it was attached to (if that engine still runs).
    void DetachFromEngine();
    // Runs the registered Construct of every component on obj and its descendants.
    void InjectGameObject(GameObject* obj);
    // Instantiates a prefab through the scene loader, its components injected by this
    // container before their Awake (under parent, or at the root of the active scene).
    GameObject* InstantiatePrefab(const std::string& name, Transform* parent = nullptr);

private:
    enum class Phase { Binding, CreatingEager, Initializing, Running };

    friend void detail::SetEager(Container&, Binding&, bool);
    friend void detail::AdoptInstance(Container&, Binding&, void*);

    Binding& AddBinding(std::vector<std::type_index> listed, std::type_index concrete,
                        bool interfaces);
    // The binding's instance (concrete type), made if needed; nullptr when there is none.
    void* Instance(Binding& b);
    void Create(Binding& b);
    void NoteReady(Binding& b);
    void RunInitialize(Binding& b);
    void FlushInitialize();
    void ReportCycle(const Binding& b) const;

    std::shared_ptr<SceneLoader> _loader;
    std::vector<std::unique_ptr<Binding>> _bindings;
    std::unordered_map<std::type_index, Binding*> _byContract;
    std::vector<Binding*> _creating;           // bindings being made, outermost first
    std::vector<Binding*> _created;            // in order of creation
    std::vector<Binding*> _pendingInitialize;  // made after the eager phase, not yet initialized
    bool _flushing = false;
    Phase _phase = Phase::Binding;
    Engine* _engine = nullptr;  // attached engine (compared with Engine::Current, never kept alive)
};

}  // namespace engine::di
