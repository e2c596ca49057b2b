/*
 * Maps contract types to single instances and makes each on first request, or in Start when eager.
 * Resolve finds the binding, Instance acts on its state, and Create runs the creation and
 * injection functions the binders stored. Instances that need Initialize are run by Start in
 * binding order, or queued by NoteReady and run by FlushInitialize once Start has reached that
 * phase. The _creating stack tracks nested creations: it exposes cycles and holds queued
 * Initialize calls back until the outermost creation ends.
 */
#include "engine/di/Container.h"

#include <exception>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/di/IInitializable.h"
#include "engine/di/TypeName.h"

namespace engine::di {

namespace {

// Runs f with resolver as the engine's resolver, restoring the previous one afterwards
// (unless someone else replaced it meanwhile).
template <class F>
auto WithResolver(Engine& engine, IResolver* resolver, F&& f) {
    IResolver* previous = engine.resolver();
    engine.SetResolver(resolver);
    auto result = f();
    if (engine.resolver() == resolver) engine.SetResolver(previous);
    return result;
}

// Prefers the registered type name and falls back to the short C++ name for types the registry
// doesn't know.
std::string ObjectNameFor(std::type_index type) {
    if (const TypeInfo* info = TypeRegistry::Get().Find(type)) return info->name;
    return ShortTypeName(type);
}

}  // namespace

Container::Container(std::shared_ptr<SceneLoader> loader) : _loader(std::move(loader)) {}

Container::~Container() {
    DetachFromEngine();
    // Reverse creation order deletes users before what they use. If A's Construct asks for B, B
    // enters _created first, because Create adds A only after its Construct returned; so A is
    // deleted first. Components have no destroy function and are skipped.
    for (auto it = _created.rbegin(); it != _created.rend(); ++it) {
        Binding& b = **it;
        if (!b.destroy || !b.instance) continue;
        void* instance = b.instance;
        // A destructor that asks for this binding again gets nothing.
        b.instance = nullptr;
        // Failed rather than Empty: an Empty binding would be created again by Instance in the
        // middle of the teardown.
        b.state = Binding::State::Failed;
        b.destroy(instance);
    }
}

// ---------------------------------------------------------------- bindings

Binding& Container::AddBinding(std::vector<std::type_index> listed, std::type_index concrete,
                               bool interfaces) {
    // Held by pointer so that its address survives growth of _bindings; _byContract, _creating,
    // _created and the Initialize queue all keep raw pointers to it.
    auto owned = std::make_unique<Binding>();
    Binding& b = *owned;
    b.index = _bindings.size();
    b.listed = std::move(listed);
    b.concrete = concrete;
    b.interfaces = interfaces;
    int resolvable = 0;
    for (std::type_index type : b.listed) {
        // Only noted, not registered as a contract, so many bindings can list IInitializable
        // without competing for it.
        if (type == std::type_index(typeid(IInitializable))) {
            b.listsInitializable = true;
            continue;
        }
        ++resolvable;
        if (type == std::type_index(typeid(Container)) ||
            type == std::type_index(typeid(IResolver))) {
            Log::Error("Container: " + TypeName(type) +
                       " is the container itself and cannot be bound (binding " + b.Label() + ")");
            continue;
        }
        if (b.FindContract(type)) continue;  // named twice in one binding
        if (auto it = _byContract.find(type); it != _byContract.end()) {
            Log::Error("Container: " + TypeName(type) + " is already bound by " +
                       it->second->Label() + "; the later binding " + b.Label() +
                       " is left out of it (the first binding wins)");
            continue;
        }
        b.contracts.push_back({type});
        _byContract.emplace(type, &b);
    }
    // Listing only IInitializable leaves resolvable at 0, so that binding stays usable although it
    // has no contracts. A binding whose single contract was taken earlier has resolvable 1 and no
    // contracts, and is dropped.
    b.dropped = resolvable > 0 && b.contracts.empty();
    _bindings.push_back(std::move(owned));
    return b;
}

bool Container::HasBinding(std::type_index type) const {
    return _byContract.count(type) > 0;
}

void detail::SetEager(Container& container, Binding& binding, bool eager) {
    binding.eager = eager;
    // In the earlier phases setting the flag is enough, because the creation loop in Start reads
    // it.
    bool pastEagerPhase = container._phase == Container::Phase::Initializing ||
                          container._phase == Container::Phase::Running;
    if (!eager || !pastEagerPhase || binding.dropped) return;
    // Declared after Start: made now, like Start would have.
    if (binding.state == Binding::State::Empty) container.Instance(binding);
}

// The instance never enters _created, so the destructor leaves it to its owner.
void detail::AdoptInstance(Container& container, Binding& binding, void* instance) {
    if (binding.dropped) return;
    binding.instance = instance;
    binding.state = Binding::State::Ready;
    container.NoteReady(binding);
    // Inside another creation the queued Initialize waits; the outermost Instance call flushes it.
    if (container._creating.empty()) container.FlushInitialize();
}

// ---------------------------------------------------------------- start

void Container::Start() {
    if (_phase != Phase::Binding) {
        Log::Error("Container: Start was called again; ignored");
        return;
    }
    _phase = Phase::CreatingEager;
    // Indices, not iterators: a Construct may declare more bindings.
    for (size_t i = 0; i < _bindings.size(); ++i) {
        Binding& b = *_bindings[i];
        // A failed creation only marks its own binding Failed, and the loop goes on with the next
        // one.
        if (b.eager && !b.dropped && b.state == Binding::State::Empty) Create(b);
    }
    _phase = Phase::Initializing;
    // Runs in binding order, whatever order the instances were made in, and includes lazy ones
    // that an eager binding pulled in. An Initialize that resolves a new binding has it created
    // and initialized at once through Instance; the initialized flag then keeps this loop from
    // running it twice.
    for (size_t i = 0; i < _bindings.size(); ++i) {
        Binding& b = *_bindings[i];
        if (b.initializable && !b.initialized && !b.dropped && b.state == Binding::State::Ready)
            RunInitialize(b);
    }
    _phase = Phase::Running;
    FlushInitialize();
}

void Container::NoteReady(Binding& b) {
    // Before the Initializing phase nothing is queued, since the scan in Start finds those
    // instances itself and keeps them in binding order.
    if (b.initializable && (_phase == Phase::Initializing || _phase == Phase::Running))
        _pendingInitialize.push_back(&b);
}

void Container::RunInitialize(Binding& b) {
    if (b.initialized) return;
    // Set before the call, so an Initialize that throws or leads back here is not run a second
    // time.
    b.initialized = true;
    if (!b.Alive()) {
        Log::Error("Container: Initialize of " + b.Label() +
                   " is skipped: its instance was destroyed");
        return;
    }
    IInitializable* target = b.initializable(b.instance);
    // An exception is logged and goes no further: the other bindings still get their Initialize,
    // and this instance stays Ready.
    try {
        target->Initialize();
    } catch (const std::exception& e) {
        Log::Error("Container: Initialize of " + b.Label() + " threw: " + e.what());
    } catch (...) {
        Log::Error("Container: Initialize of " + b.Label() + " threw");
    }
}

void Container::FlushInitialize() {
    if (_flushing) return;  // the outer flush picks up what an Initialize adds
    _flushing = true;
    while (!_pendingInitialize.empty()) {
        Binding* b = _pendingInitialize.front();
        // Removed before it runs, because Initialize may append to the queue. With [A] queued, if
        // A's Initialize resolves B, B is appended, the nested flush returns at once, and B runs
        // after A has finished.
        _pendingInitialize.erase(_pendingInitialize.begin());
        RunInitialize(*b);
    }
    _flushing = false;
}

// ---------------------------------------------------------------- resolving

void* Container::Resolve(std::type_index type) {
    // The container answers for these two types itself; AddBinding refuses them, so they are not
    // in _byContract.
    if (type == std::type_index(typeid(Container))) return this;
    // The result travels as void*, so it must already point to the IResolver part, which may have
    // a different address from the Container.
    if (type == std::type_index(typeid(IResolver))) return static_cast<IResolver*>(this);
    auto it = _byContract.find(type);
    if (it == _byContract.end()) {
        Log::Error("Container: nothing is bound to " + TypeName(type));
        return nullptr;
    }
    Binding& b = *it->second;
    void* instance = Instance(b);
    if (!instance) return nullptr;
    Binding::Contract* contract = b.FindContract(type);
    // The instance is a pointer to the concrete class; cast moves it to the requested base.
    // Skipping it could return a wrong address for a class with several bases.
    return contract && contract->cast ? contract->cast(instance) : nullptr;
}

void* Container::Instance(Binding& b) {
    switch (b.state) {
        case Binding::State::Ready:
            if (b.Alive()) return b.instance;
            Log::Error("Container: the instance of " + b.Label() +
                       " was destroyed; it resolves to nullptr");
            return nullptr;
        // Failure is final: later requests get nullptr and creation is not retried.
        case Binding::State::Failed:
            return nullptr;  // the failure was logged when it happened
        // The request came, directly or through other bindings, from this binding's own creation,
        // so there is no finished instance to give.
        case Binding::State::Creating:
            ReportCycle(b);
            return nullptr;
        case Binding::State::Empty:
            break;
    }
    Create(b);
    // Initialize waits until no creation is in progress, so it doesn't meet half-built objects. If
    // A's Construct resolves B, B is queued while A is still in _creating; when A is done the
    // queue is [B, A] and runs in that order.
    if (_creating.empty()) FlushInitialize();
    return b.state == Binding::State::Ready ? b.instance : nullptr;
}

void Container::Create(Binding& b) {
    if (!b.create) {
        Log::Error(
            "Container: binding " + b.Label() +
            " has no creation method (FromNew, FromInstance, FromNewComponentOnNewGameObject, "
            "FromComponentInNewPrefab)");
        b.state = Binding::State::Failed;
        return;
    }
    b.state = Binding::State::Creating;
    // Kept on the stack through both create and construct, since either may resolve other
    // bindings.
    _creating.push_back(&b);
    void* instance = nullptr;
    std::string failure;
    try {
        instance = b.create(*this, b);
        if (instance && b.construct) b.construct(instance, *this);
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown exception";
    }
    // Both handlers swallow the exception, so this pop is reached on failure too and the stack
    // stays balanced.
    _creating.pop_back();
    if (!failure.empty()) {
        Log::Error("Container: creating " + b.Label() + " (" + b.source + ") failed: " + failure);
        // A non-null instance here means create succeeded and construct threw; a container-owned
        // object is deleted now because it will not enter _created.
        if (instance && b.destroy) b.destroy(instance);
        instance = nullptr;
    }
    if (!instance) {
        b.state = Binding::State::Failed;
        return;
    }
    b.instance = instance;
    b.state = Binding::State::Ready;
    _created.push_back(&b);
    if (!b.Alive()) {
        Log::Error("Container: the instance of " + b.Label() +
                   " was destroyed while it was created");
        return;
    }
    NoteReady(b);
}

void Container::ReportCycle(const Binding& b) const {
    std::string chain;
    bool inCycle = false;
    for (const Binding* c : _creating) {
        // Outer creations that merely led to the cycle are left out: with [X, A, B] in progress
        // and A requested again, the chain reads A -> B -> A.
        if (c == &b) inCycle = true;
        if (inCycle) chain += c->Label() + " -> ";
    }
    chain += b.Label();
    Log::Error("Container: creation cycle: " + chain +
               "; the request made during the cycle gets nullptr");
}

// ---------------------------------------------------------------- engine

void Container::AttachToEngine(Engine& engine) {
    engine.SetResolver(this);
    _engine = &engine;
}

void Container::DetachFromEngine() {
    // Works through the current engine and only compares _engine with it, so a stored pointer to
    // an engine that is gone is not dereferenced. A resolver that someone else installed since is
    // left in place.
    if (Engine* e = Engine::Current(); e && e == _engine && e->resolver() == this)
        e->SetResolver(nullptr);
    _engine = nullptr;
}

void Container::InjectGameObject(GameObject* obj) {
    if (!obj) {
        Log::Error("Container: InjectGameObject was given nullptr");
        return;
    }
    // Everything is collected before the first Construct runs, so a Construct that adds components
    // or children can't disturb the walk; what it adds is not injected by this call.
    std::vector<Component*> components;
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        for (auto& c : g->components())
            if (!c->IsDestroyed()) components.push_back(c.get());
        auto& children = g->transform().children();
        // Pushed in reverse so that the first child is popped first: for children [A, B], A and
        // its whole subtree come before B, and parents come before their children.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(&(*it)->gameObject());
    }
    for (Component* c : components) {
        const TypeInfo* info = c->typeInfo();
        if (!info || !info->construct) continue;
        // Caught per component, so one failing Construct doesn't keep the others from being
        // injected.
        try {
            info->construct(*c, *this);
        } catch (const std::exception& e) {
            Log::Error("Exception in " + info->name + " on '" + c->gameObject().name() +
                       "' during Construct: " + e.what());
        } catch (...) {
            Log::Error("Exception in " + info->name + " on '" + c->gameObject().name() +
                       "' during Construct");
        }
    }
}

GameObject* Container::InstantiatePrefab(const std::string& name, Transform* parent) {
    Engine* engine = Engine::Current();
    if (!_loader || !engine) {
        Log::Error("Container: prefab '" + name + "' couldn't be instantiated: " +
                   (!_loader ? "no scene loader was given" : "no engine is running"));
        return nullptr;
    }
    // The container is the engine's resolver only during the loader call, so what the copy
    // resolves through the engine comes from here even if another resolver was installed.
    return WithResolver(*engine, this, [&] { return _loader->InstantiatePrefab(name, parent); });
}

// ---------------------------------------------------------------- creation of components

Component* detail::AddToNewObject(Container& container, Binding& binding,
                                  Component* (*add)(GameObject&)) {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error("Container: binding " + binding.Label() + ": " + binding.source +
                   " needs a running engine");
        return nullptr;
    }
    if (engine->instantiating())
        // The engine wakes only the objects of the outermost instantiation: this one would
        // get neither Construct nor Awake from it.
        Log::Error("Container: binding " + binding.Label() +
                   " is made while the engine is instantiating a scene or prefab; its component is "
                   "not woken");
    return WithResolver(*engine, &container, [&]() -> Component* {
        // Opens an instantiation that EndInstantiation closes, which delays Construct and Awake
        // until add has returned.
        engine->BeginInstantiation();
        GameObject* obj = engine->CreateObject(ObjectNameFor(binding.concrete));
        GameObject::DontDestroyOnLoad(obj);
        Component* added = nullptr;
        std::string failure;
        // Exceptions must not leave this block, or EndInstantiation would be skipped and the
        // engine would stay in the instantiating state.
        try {
            added = add(*obj);
        } catch (const std::exception& e) {
            failure = e.what();
        } catch (...) {
            failure = "unknown exception";
        }
        // Construct of the new component, then its Awake.
        engine->EndInstantiation({obj});
        if (!added) {
            Log::Error("Container: binding " + binding.Label() +
                       ": constructing the component failed: " + failure);
            // Without its component the new object has no use, and as a survivor it would outlast
            // scene loads.
            GameObject::Destroy(obj);
        }
        return added;
    });
}

GameObject* detail::InstantiatePrefabCopy(Container& container, Binding& binding,
                                          const std::string& prefab) {
    Engine* engine = Engine::Current();
    const auto& loader = container.sceneLoader();
    if (!loader || !engine) {
        Log::Error("Container: binding " + binding.Label() + ": prefab '" + prefab +
                   "' couldn't be instantiated: " +
                   (!loader ? "no scene loader was given" : "no engine is running"));
        return nullptr;
    }
    GameObject* copy =
        WithResolver(*engine, &container, [&] { return loader->InstantiatePrefab(prefab); });
    if (!copy) {
        // Adds the binding to the log, as the loader is given only the prefab name.
        Log::Error("Container: binding " + binding.Label() + ": prefab '" + prefab +
                   "' couldn't be instantiated");
        return nullptr;
    }
    GameObject::DontDestroyOnLoad(copy);
    return copy;
}

}  // namespace engine::di
