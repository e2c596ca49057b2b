/*
 * Owns the game objects and drives them through each frame: input and time, fixed steps, starts,
 * mouse presses, updates, delayed calls, routines, late updates, posted actions, rendering, then
 * cleanup and scene change. Callbacks may create, destroy or stop things while lists are being
 * walked, so destruction and cancelling set flags, and the entries are erased later at fixed
 * points. Loops that run callbacks over growing lists use indices for the same reason.
 * RefreshComponent is the gate through which components wake and switch between live and not live;
 * a component gets per-frame updates once it is both live and started.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/Taps.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine(EngineSettings settings) : _settings(settings) {
    assert(!g_current && "only one engine at a time");
    g_current = this;
    // Time, input and tap state live outside the engine object, so they are reset here to keep a
    // second engine in the same process from inheriting the first one's clock or presses.
    Time::S() = {};
    Time::S().fixedDeltaTime = settings.fixedDeltaTime;
    Time::S().maxDeltaTime = settings.maxDeltaTime;
    Input::Reset();
    Taps::ResetCovers();
}

Engine::~Engine() {
    // Tear down in reverse creation order; callbacks may still look objects up meanwhile.
    for (auto& obj : _objects) obj->_destroyed = true;
    for (auto it = _objects.rbegin(); it != _objects.rend(); ++it)
        for (auto& c : (*it)->_components) c->_destroyed = true;
    _routines.clear();
    _invokes.clear();
    _objects.clear();
    // Cleared after the objects are freed, so their destructors can still reach the engine. No
    // OnDisable or OnDestroy is called during this teardown.
    g_current = nullptr;
}

Engine& Engine::Get() {
    assert(g_current && "no engine is running");
    return *g_current;
}

Engine* Engine::Current() { return g_current; }

void Engine::ReportException(Component* c, const char* step, const char* what) {
    Log::Error("Exception in " + c->typeName() + " on '" + c->gameObject().name() + "' during " + step +
               (what ? std::string(": ") + what : std::string()));
}

// ---------------------------------------------------------------- objects

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    auto obj = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = obj.get();
    raw->_order = _nextOrder++;
    // A child belongs to its parent's scene, whichever scene is being created at the moment. The
    // index decides whether the object survives a scene load.
    raw->_sceneIndex = parent ? parent->gameObject()._sceneIndex : _creationSceneIndex;
    _objects.push_back(std::move(obj));
    raw->_transform = raw->AddComponent<Transform>();
    if (parent) raw->_transform->SetParent(parent, false);
    return raw;
}

GameObject* Engine::Find(std::string_view name, bool includeInactive) const {
    for (auto& obj : _objects) {
        if (obj->_destroyed || obj->_name != name) continue;
        // An inactive match does not end the search; a later active object of the same name can
        // still be returned.
        if (includeInactive || obj->activeInHierarchy()) return obj.get();
    }
    return nullptr;
}

// Unlike Find, this returns inactive objects too, but leaves out those with a negative scene
// index, such as the -1 objects that survive scene loads.
GameObject* Engine::FindInScenes(std::string_view name) const {
    for (auto& obj : _objects)
        if (!obj->_destroyed && obj->_sceneIndex >= 0 && obj->_name == name) return obj.get();
    return nullptr;
}

// Brings a component's live state in line with its flags, calling Awake, OnEnable or OnDisable as
// needed. Calling it again without a change does nothing. Awake depends on the object being active
// and not on the component's own switch, so a disabled component on an active object is woken but
// not enabled.
void Engine::RefreshComponent(Component* c) {
    if (c->_destroyed) return;
    GameObject& go = *c->_gameObject;
    if (go._destroyed) return;
    bool active = go.activeInHierarchy();
    if (active && !c->_awoken) {
        if (_instantiating) return;  // woken by EndInstantiation
        c->_awoken = true;
        SafeCall(c, "Awake", [c] { c->Awake(); });
        // Awake may have destroyed the component or its object, and then OnEnable must not follow.
        if (c->_destroyed || go._destroyed) return;
    }
    bool shouldLive = active && c->_enabled && c->_awoken;
    if (shouldLive && !c->_live) {
        // Set before the callback, so that a component disabling itself inside OnEnable is seen as
        // live and gets its OnDisable.
        c->_live = true;
        SafeCall(c, "OnEnable", [c] { c->OnEnable(); });
        // Switching off and on before the first Start queues the component twice; RunStarts sorts
        // that out.
        if (!c->_started) _pendingStart.push_back(c);
    } else if (!shouldLive && c->_live) {
        c->_live = false;
        SafeCall(c, "OnDisable", [c] { c->OnDisable(); });
        // Routines end when the object becomes inactive. Disabling just the component leaves them
        // running.
        if (!active) StopRoutines(c, {}, true);
    }
}

void Engine::BeginInstantiation() { ++_instantiating; }

void Engine::EndInstantiation(const std::vector<GameObject*>& created) {
    for (GameObject* obj : created) _toWake.emplace_back(obj);
    // Instantiations can nest. Inner ones add their objects to _toWake, and the outermost end
    // wakes them all, once the whole structure exists.
    if (--_instantiating > 0) return;
    std::vector<Ref<GameObject>> batch;
    // Taking the list away lets an Awake that instantiates something start a batch of its own,
    // without changing the one being walked here.
    batch.swap(_toWake);
    // Injection of every component first, then Awake/OnEnable in hierarchy order.
    for (auto& ref : batch)
        if (GameObject* obj = ref.Get())
            for (size_t i = 0; i < obj->_components.size(); ++i) Inject(*obj->_components[i]);
    for (auto& ref : batch) {
        // Looked up again for each object, since an earlier Awake in this batch may have destroyed
        // it.
        GameObject* obj = ref.Get();
        for (size_t i = 0; obj && i < obj->_components.size(); ++i) {
            if (obj->_destroyed) break;
            RefreshComponent(obj->_components[i].get());
        }
    }
}

void Engine::Inject(Component& component) {
    if (!_resolver) return;
    const TypeInfo* info = component.typeInfo();
    if (info && info->construct) SafeCall(&component, "Construct", [&] { info->construct(component, *_resolver); });
}

// Two passes, so all OnDisable calls on the object come before the first OnDestroy. Components
// that were never woken get neither.
void Engine::DestroyObjectNow(GameObject* obj) {
    // Called at removal time: OnDisable for live components, OnDestroy for woken ones.
    for (auto& c : obj->_components) {
        if (c->_live) {
            c->_live = false;
            Component* raw = c.get();
            bool was = raw->_destroyed;
            raw->_destroyed = false;  // let the component read itself during its last calls
            SafeCall(raw, "OnDisable", [raw] { raw->OnDisable(); });
            raw->_destroyed = was;
        }
    }
    for (auto& c : obj->_components) {
        if (c->_awoken) {
            Component* raw = c.get();
            SafeCall(raw, "OnDestroy", [raw] { raw->OnDestroy(); });
        }
    }
}

// ---------------------------------------------------------------- scenes

void Engine::LoadScene(std::string name) {
    Resources::PreloadScene(name, true);  // its pictures can decode while this frame ends
    // The switch happens in EndOfFrame. A second request in the same frame replaces the first.
    _pendingScene = std::move(name);
}

// Frees the old scene's objects before returning, so it must not be called from within a loop over
// the objects, such as an Update callback; LoadScene is the way from there.
bool Engine::LoadSceneImmediate(const std::string& name) {
    _pendingScene = name;
    ApplySceneLoad();
    RemoveDestroyed();
    return _lastLoadSucceeded;
}

void Engine::ApplySceneLoad() {
    if (_pendingScene.empty()) return;
    // Emptied before loading, so a failed load is not retried each frame, and a scene requested
    // while this one is being instantiated stays pending for the next pass.
    std::string name = std::exchange(_pendingScene, {});
    _lastLoadSucceeded = false;
    if (!_sceneProvider) {
        Log::Error("Scene '" + name + "' couldn't be loaded: no scene provider is set");
        _lastFailedLoad = name;
        ++_failedLoads;
        return;
    }
    // Preparation comes before unloading, so a failure leaves the current scene untouched.
    std::shared_ptr<void> prepared = _sceneProvider->Prepare(name);
    if (!prepared) {  // the provider logged why; the current scene stays
        _lastFailedLoad = name;
        ++_failedLoads;
        return;
    }
    // Unload everything that does not survive.
    for (auto& obj : _objects)
        if (obj->_sceneIndex != -1 && !obj->_destroyed) obj->MarkDestroyed();
    RemoveDestroyed();
    // Each load takes a new index, even for the same scene name. Both indices are set before
    // Instantiate so that root objects it creates belong to the new scene.
    _activeSceneIndex = ++_sceneLoads;
    _creationSceneIndex = _activeSceneIndex;
    _activeSceneName = name;
    _sceneProvider->Instantiate(name, prepared);
    _lastLoadSucceeded = true;
}

// ---------------------------------------------------------------- routines, invokes

void Engine::StartRoutine(Component* host, std::string name, Routine routine) {
    if (!host || host->_destroyed || !host->_gameObject->activeInHierarchy()) {
        Log::Error("Coroutine '" + name + "' couldn't be started because the game object '" +
                   (host ? host->_gameObject->name() : std::string("?")) + "' is inactive");
        return;
    }
    bool finished = false;
    SafeCall(host, "a routine", [&] {
        // Runs at once, before the routine is listed. One that ends without waiting is never
        // stored, and a StopAllCoroutines call made during this first stretch does not reach it.
        routine.Begin();
        finished = routine.done();
    });
    if (finished || !routine.valid()) return;
    if (routine.done()) return;
    _routines.push_back({host, std::move(name), std::move(routine)});
}

void Engine::StopRoutines(const Component* host, std::string_view name, bool all) {
    // Entries are marked and not erased, because this may be called from a routine while
    // RunRoutines is indexing the list.
    for (auto& r : _routines)
        if (r.host.Get() == host && (all || r.name == name)) r.stopped = true;
}

void Engine::RunRoutines() {
    // The count is fixed first, so routines started during this pass take their next step in the
    // following frame.
    size_t n = _routines.size();
    for (size_t i = 0; i < n; ++i) {
        RunningRoutine& r = _routines[i];
        if (r.stopped) continue;
        Component* host = r.host.Get();
        if (!host || !host->_gameObject->activeInHierarchy()) {
            r.stopped = true;
            continue;
        }
        // Stays true if Step throws, so a failed routine is dropped and not stepped again.
        bool finished = true;
        // The routine may start others (appending to _routines); step a moved-out copy.
        Routine routine = std::move(r.routine);
        SafeCall(host, "a routine", [&] { finished = routine.Step(); });
        // Fetched anew because starting another routine may have reallocated the vector and left r
        // dangling. A stop mark set during the step is kept.
        RunningRoutine& again = _routines[i];
        again.routine = std::move(routine);
        if (finished) again.stopped = true;
    }
    std::erase_if(_routines, [](const RunningRoutine& r) { return r.stopped; });
}

void Engine::AddInvoke(Component* host, std::string name, double delay, double repeat) {
    // Stored as an absolute game time: a delay of 2 asked for at time 10 is due at 12. A negative
    // delay counts as 0.
    _invokes.push_back({host, std::move(name), Time::timeAsDouble() + std::max(0.0, delay), repeat});
}

void Engine::CancelInvokes(const Component* host, std::string_view name, bool all) {
    for (auto& inv : _invokes)
        if (inv.host.Get() == host && (all || inv.name == name)) inv.cancelled = true;
}

bool Engine::HasInvoke(const Component* host, std::string_view name, bool any) const {
    for (auto& inv : _invokes)
        if (!inv.cancelled && inv.host.Get() == host && (any || inv.name == name)) return true;
    return false;
}

void Engine::RunInvokes() {
    double now = Time::timeAsDouble();
    size_t n = _invokes.size();
    for (size_t i = 0; i < n; ++i) {
        // An entry fires at most once per frame. With due 1.0, repeat 0.1 and a clock of 1.5, it
        // fires once and moves to 1.1, then catches up over the next frames.
        if (_invokes[i].cancelled || _invokes[i].due > now) continue;
        Component* host = _invokes[i].host.Get();
        // Copied because the called method may add invokes and move the vector's storage.
        std::string name = _invokes[i].name;
        if (!host) {
            _invokes[i].cancelled = true;
            continue;
        }
        // The entry is updated before the call, so a CancelInvoke inside the method takes effect
        // and IsInvoking no longer counts a one-time call. Adding to the due time, not to the
        // current time, keeps the rhythm from drifting with frame length.
        if (_invokes[i].repeat > 0)
            _invokes[i].due += _invokes[i].repeat;
        else
            _invokes[i].cancelled = true;
        host->CallMethod(name);  // may add or cancel invokes
    }
    std::erase_if(_invokes, [](const PendingInvoke& inv) { return inv.cancelled; });
}

// ---------------------------------------------------------------- main-thread queue

void Engine::Post(std::function<void()> action) {
    // The lock lets other threads queue work for the thread that runs Frame.
    std::lock_guard lock(_postMutex);
    _posted.push_back(std::move(action));
}

void Engine::DrainPosted() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(_postMutex);
        // The lock is held for the swap alone. Actions run without it, so they can call Post
        // themselves; what they add waits for the next drain.
        batch.swap(_posted);
    }
    for (auto& action : batch) {
        try {
            action();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a main-thread action: ") + e.what());
        }
    }
}

// ---------------------------------------------------------------- frame

void Engine::ForEachLive(const char* step, void (Component::*method)(), unsigned char skipBit) {
    // Objects added by a callback lie beyond the fixed count and are first visited in the next
    // pass. Growth may move the vector's storage, but the objects themselves stay where they are.
    size_t n = _objects.size();
    for (size_t i = 0; i < n; ++i) {
        GameObject* obj = _objects[i].get();
        if (obj->_destroyed || !obj->activeInHierarchy()) continue;
        size_t m = obj->_components.size();
        for (size_t k = 0; k < m; ++k) {
            Component* c = obj->_components[k].get();
            // The base versions of these callbacks set their skip bit, so a type without an
            // override costs one call and is then passed over.
            if ((c->_skip & skipBit) || !c->_live || c->_destroyed || !c->_started) continue;
            SafeCall(c, step, [c, method] { (c->*method)(); });
            if (obj->_destroyed) break;
        }
    }
}

void Engine::RunFixedSteps() {
    auto& t = Time::S();
    t.fixedAccumulator += t.deltaTime;
    int steps = 0;
    // With a step of 0.02 and a frame of 0.05, two steps run and 0.01 is carried over. The small
    // tolerance keeps rounding from delaying a step that is due.
    while (t.fixedAccumulator + 1e-9 >= t.fixedDeltaTime && steps < _settings.maxFixedStepsPerFrame) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        ++steps;
        ForEachLive("FixedUpdate", &Component::FixedUpdate, Component::kSkipFixedUpdate);
    }
    // Drops the backlog once the limit is reached, so a slow frame does not burden later ones.
    // With a limit of 3, a step of 0.02 and a frame of 0.1, the remaining 0.04 is discarded.
    if (steps == _settings.maxFixedStepsPerFrame) t.fixedAccumulator = 0;
}

void Engine::RunStarts() {
    // Repeats until the queue is empty, so components enabled by another's Start also start in
    // this frame.
    while (!_pendingStart.empty()) {
        std::vector<Ref<Component>> batch;
        batch.swap(_pendingStart);
        for (auto& ref : batch) {
            Component* c = ref.Get();
            // Skips duplicates and components disabled since they were queued; the latter are
            // queued again when next enabled.
            if (!c || c->_started || !c->_live) continue;
            c->_started = true;
            SafeCall(c, "Start", [c] { c->Start(); });
        }
    }
}

void Engine::DispatchMouseDown() {
    if (!Taps::PressedThisFrame()) return;  // mouse button or first finger, not on a covering window
    Vec3 world = Taps::PointerWorld();
    GameObject* best = nullptr;
    int bestOrder = 0;
    float bestZ = 0;
    for (auto& obj : _objects) {
        if (obj->_destroyed || !obj->activeInHierarchy()) continue;
        auto* col = obj->GetComponent<BoxCollider>();
        if (!col || !col->enabled()) continue;
        Bounds b = col->bounds();
        if (b.empty || world.x < b.min.x || world.x > b.max.x || world.y < b.min.y || world.y > b.max.y) continue;
        auto* sr = obj->GetComponent<SpriteRenderer>();
        // A collider without a sprite ranks as order 0, so it wins over a sprite at -1 and loses
        // to one at 1.
        int order = sr ? sr->sortingOrder : 0;
        float z = obj->transform().position().z;
        // Topmost: higher sorting order, then nearer the camera, then later in hierarchy order.
        if (!best || order > bestOrder || (order == bestOrder && z <= bestZ)) {
            best = obj.get();
            bestOrder = order;
            bestZ = z;
        }
    }
    if (!best) return;
    // Recorded for whichever collider was found, even if none of its components reacts to the
    // press.
    Taps::MarkHit();
    for (size_t k = 0; k < best->_components.size(); ++k) {
        Component* c = best->_components[k].get();
        if (c->_live && !c->_destroyed) SafeCall(c, "OnMouseDown", [c] { c->OnMouseDown(); });
    }
}

void Engine::Frame(double realDeltaSeconds) {
    // 1. input
    Input::BeginFrame();
    // 2. time
    auto& t = Time::S();
    ++t.frameCount;
    // A long stall is capped for game time but not for realtime: with a maximum of 0.1, a frame of
    // 0.5 advances the unscaled delta by 0.1 and realtime by 0.5.
    double dt = std::clamp(realDeltaSeconds, 0.0, t.maxDeltaTime);
    t.unscaledDeltaTime = dt;
    t.deltaTime = dt * t.timeScale;
    t.time += t.deltaTime;
    t.realtime += std::max(0.0, realDeltaSeconds);
    // 3. fixed steps
    RunFixedSteps();
    // 4. starts, pre-update systems, OnMouseDown
    RunStarts();
    for (auto& hook : _preUpdate) hook();
    DispatchMouseDown();
    // 5. update
    ForEachLive("Update", &Component::Update, Component::kSkipUpdate);
    // 6. deferred calls and routines
    RunInvokes();
    RunRoutines();
    // 7. late update, main-thread queue
    ForEachLive("LateUpdate", &Component::LateUpdate, Component::kSkipLateUpdate);
    DrainPosted();
    // 8. render
    if (_render) _render();
    // 9. end of frame
    EndOfFrame();
}

void Engine::RemoveDestroyed() {
    if (!_hasDestroyed) return;
    // Cleared before the callbacks run, so anything they destroy can raise it again and lead to
    // another round at the end.
    _hasDestroyed = false;
    for (auto& obj : _objects)
        if (obj->_destroyed) DestroyObjectNow(obj.get());
    // Components destroyed on their own (Destroy(component)) on objects that stay.
    for (auto& obj : _objects) {
        if (obj->_destroyed) continue;
        auto& comps = obj->_components;
        for (auto& c : comps)
            if (c->_destroyed && c->_awoken) {
                Component* raw = c.get();
                if (raw->_live) SafeCall(raw, "OnDisable", [raw] { raw->OnDisable(); });
                SafeCall(raw, "OnDestroy", [raw] { raw->OnDestroy(); });
            }
        std::erase_if(comps, [](const std::unique_ptr<Component>& c) { return c->_destroyed; });
    }
    // Detach destroyed children from surviving parents, then free.
    for (auto& obj : _objects) {
        if (!obj->_destroyed) continue;
        // This must precede the erase below, which frees the transforms. A parent that is itself
        // being destroyed needs no update to its child list.
        Transform* parent = obj->_transform->_parent;
        if (parent && !parent->_gameObject->_destroyed) std::erase(parent->_children, obj->_transform);
    }
    std::erase_if(_objects, [](const std::unique_ptr<GameObject>& o) { return o->_destroyed; });
    // Callbacks above may have destroyed more.
    if (_hasDestroyed) RemoveDestroyed();
}

void Engine::EndOfFrame() {
    RemoveDestroyed();
    // Placed between two removals: the first finishes this frame's destroyed objects, the second
    // whatever was destroyed during the load. The hooks after them already see the new scene.
    ApplySceneLoad();
    RemoveDestroyed();
    for (auto& hook : _endOfFrame) hook();
}

// ---------------------------------------------------------------- platform

void Engine::NotifyFocus(bool hasFocus) {
    for (size_t i = 0; i < _objects.size(); ++i) {
        GameObject* obj = _objects[i].get();
        for (size_t k = 0; k < obj->_components.size(); ++k) {
            Component* c = obj->_components[k].get();
            if (c->_live && !c->_destroyed) SafeCall(c, "OnApplicationFocus", [c, hasFocus] { c->OnApplicationFocus(hasFocus); });
        }
    }
    // Suspend hooks run on losing focus, after the components have had their callbacks.
    if (!hasFocus)
        for (auto& hook : _suspend) hook();
}

void Engine::RequestQuit() {
    if (_quitRequested) return;
    // Set before the callbacks, so a repeated request made from one of them returns at once. This
    // records the request and notifies; it does not end the current frame.
    _quitRequested = true;
    for (size_t i = 0; i < _objects.size(); ++i) {
        GameObject* obj = _objects[i].get();
        for (size_t k = 0; k < obj->_components.size(); ++k) {
            Component* c = obj->_components[k].get();
            if (c->_live && !c->_destroyed) SafeCall(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
        }
    }
    for (auto& hook : _suspend) hook();
}

void Engine::RegisterCamera(Camera* camera, bool add) {
    // Removing first keeps a camera from being listed twice and puts a re-enabled one last, which
    // affects the choice in Camera::main.
    std::erase(_cameras, camera);
    if (add) _cameras.push_back(camera);
}

}  // namespace engine
