#pragma once
// The engine: owns every game object, runs one frame when the backend asks, applies structural
// changes (destroy, scene loads, survivors) at the end of the frame in one place.
//
// Frame order (Frame):
//   1. queued platform events become this frame's input;
//   2. time: unscaledDeltaTime = real frame time (capped), deltaTime = that x timeScale;
//   3. fixed steps of 0.02 s of scaled time (FixedUpdate), as many as the scaled time covers;
//   4. Start of every component that has not started; then pre-update systems (UI pointer
//      events, web-request polling) and OnMouseDown of the topmost collider under a press
//      (none when the press lands on a window that covers the game, see Taps.h);
//   5. Update of every live component in hierarchy order (load order, then creation order);
//   6. deferred calls (Invoke, scaled time) and routines resume;
//   7. LateUpdate; then the main-thread queue (Post) is drained;
//   8. render hook (SDL backend);
//   9. end of frame: destroyed objects are removed; a requested scene load takes effect
//      (everything not surviving is unloaded, the new scene is instantiated, Construct, then
//      Awake/OnEnable now, Start next frame); end-of-frame hooks (store flush) run.
// Nothing blocks inside a frame. Main thread only, except Post.

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {

class IResolver;
class Camera;

// How scenes are found: Prepare reads and checks a scene by name (nullptr when it cannot be
// loaded, after logging why); Instantiate builds it into the engine.
class ISceneProvider {
public:
    virtual ~ISceneProvider() = default;
    virtual std::shared_ptr<void> Prepare(const std::string& name) = 0;
    virtual void Instantiate(const std::string& name, const std::shared_ptr<void>& prepared) = 0;
};

struct EngineSettings {
    double fixedDeltaTime = 0.02;      // seconds of scaled time per FixedUpdate
    double maxDeltaTime = 1.0 / 3.0;   // cap of one frame's time
    int maxFixedStepsPerFrame = 20;
};

class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine. Asserts that one exists.
    static Engine& Get();
    static Engine* Current();

    // Runs one frame; realDeltaSeconds is the real (or simulated) time since the last frame.
    void Frame(double realDeltaSeconds);

    // --- objects ---
    // Creates an active object in the active (or loading) scene, under parent if given.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Every object in hierarchy order, destroyed ones included until the end of the frame.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return _objects; }
    GameObject* Find(std::string_view name, bool includeInactive) const;
    // First object of that name in the loaded scenes, the survivors left out, inactive included.
    GameObject* FindInScenes(std::string_view name) const;

    // --- scenes ---
    void SetSceneProvider(std::shared_ptr<ISceneProvider> provider) { _sceneProvider = std::move(provider); }
    // How scenes and prefabs are found (the headless runtime gives a SceneLoader); may be null.
    ISceneProvider* sceneProvider() const { return _sceneProvider.get(); }
    // Requests a load; it takes effect at the end of this frame (the last request wins).
    void LoadScene(std::string name);
    // Loads at once (start-up and tests, outside a frame).
    bool LoadSceneImmediate(const std::string& name);
    const std::string& activeSceneName() const { return _activeSceneName; }
    int activeSceneIndex() const { return _activeSceneIndex; }
    bool loadPending() const { return !_pendingScene.empty(); }
    // Number of scene loads done so far.
    int sceneLoadCount() const { return _sceneLoads; }
    // Name of the last scene whose load failed (not found, unreadable); "" when none failed.
    const std::string& lastFailedLoad() const { return _lastFailedLoad; }
    // Number of scene loads that failed so far (the current scene then stays).
    int failedLoadCount() const { return _failedLoads; }

    // --- instantiation (used by the scene loader) ---
    // While instantiating, new components get no Awake; the outermost EndInstantiation injects
    // every object created since the outermost Begin (nested ones included), then wakes them.
    void BeginInstantiation();
    void EndInstantiation(const std::vector<GameObject*>& created);
    // Begin/End as a scope, so an exception cannot leave the engine instantiating for good.
    // `created` is read when the scope ends, so what was built before a failure still wakes.
    class InstantiationScope {
    public:
        InstantiationScope(Engine& e, const std::vector<GameObject*>& created) : _e(e), _created(created) {
            _e.BeginInstantiation();
        }
        ~InstantiationScope() { _e.EndInstantiation(_created); }

    private:
        Engine& _e;
        const std::vector<GameObject*>& _created;
    };
    bool instantiating() const { return _instantiating > 0; }
    // Scene index that new objects get.
    int creationSceneIndex() const { return _creationSceneIndex; }

    // --- injection ---
    void SetResolver(IResolver* resolver) { _resolver = resolver; }
    IResolver* resolver() const { return _resolver; }
    // Runs the component's registered Construct with the resolver, if both exist.
    void Inject(Component& component);

    // --- routines and deferred calls (Component forwards here) ---
    void StartRoutine(Component* host, std::string name, Routine routine);
    void StopRoutines(const Component* host, std::string_view name, bool all);
    void AddInvoke(Component* host, std::string name, double delay, double repeat);
    void CancelInvokes(const Component* host, std::string_view name, bool all);
    bool HasInvoke(const Component* host, std::string_view name, bool any) const;

    // --- main-thread queue: thread-safe; drained after LateUpdate, in order ---
    void Post(std::function<void()> action);

    // --- hooks ---
    using Hook = std::function<void()>;
    // Runs after Start, before OnMouseDown and Update (UI pointer events, web polling).
    void AddPreUpdateHook(Hook hook) { _preUpdate.push_back(std::move(hook)); }
    // Runs at frame step 8.
    void SetRenderHook(Hook hook) { _render = std::move(hook); }
    // Runs last in the frame (store flush).
    void AddEndOfFrameHook(Hook hook) { _endOfFrame.push_back(std::move(hook)); }
    // Runs when the application loses focus and at quit (store flush).
    void AddSuspendHook(Hook hook) { _suspend.push_back(std::move(hook)); }

    // --- platform ---
    void NotifyFocus(bool hasFocus);
    // Calls OnApplicationQuit and the suspend hooks; the backend stops its loop.
    void RequestQuit();
    bool quitRequested() const { return _quitRequested; }

    // Cameras register themselves while enabled.
    void RegisterCamera(Camera* camera, bool add);
    const std::vector<Camera*>& cameras() const { return _cameras; }

    // Calls f, catching and logging what escapes, naming the component and the step.
    template <class F>
    void SafeCall(Component* c, const char* step, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            ReportException(c, step, e.what());
        } catch (...) {
            ReportException(c, step, nullptr);
        }
    }
    void ReportException(Component* c, const char* step, const char* what);

    // Component life (used by GameObject): wake/enable or disable as activation demands.
    void RefreshComponent(Component* c);
    void DestroyObjectNow(GameObject* obj);
    // Something was marked destroyed this frame; removal runs at the end of the frame.
    void NoteDestroyed() { _hasDestroyed = true; }

private:
    struct RunningRoutine {
        Ref<Component> host;
        std::string name;
        Routine routine;
        bool stopped = false;
    };
    struct PendingInvoke {
        Ref<Component> host;
        std::string name;
        double due;
        double repeat;
        bool cancelled = false;
    };

    void RunFixedSteps();
    void RunStarts();
    void DispatchMouseDown();
    void ForEachLive(const char* step, void (Component::*method)(), unsigned char skipBit);
    void RunInvokes();
    void RunRoutines();
    void DrainPosted();
    void EndOfFrame();
    void RemoveDestroyed();
    void ApplySceneLoad();

    EngineSettings _settings;
    std::vector<std::unique_ptr<GameObject>> _objects;
    unsigned long long _nextOrder = 1;
    std::shared_ptr<ISceneProvider> _sceneProvider;
    std::string _activeSceneName;
    int _activeSceneIndex = 0;
    int _creationSceneIndex = 0;
    int _sceneLoads = 0;
    std::string _pendingScene;
    int _instantiating = 0;
    std::vector<Ref<GameObject>> _toWake;
    bool _lastLoadSucceeded = false;
    std::string _lastFailedLoad;
    int _failedLoads = 0;
    IResolver* _resolver = nullptr;
    std::vector<Ref<Component>> _pendingStart;
    std::vector<RunningRoutine> _routines;
    std::vector<PendingInvoke> _invokes;
    std::mutex _postMutex;
    std::deque<std::function<void()>> _posted;
    std::vector<Hook> _preUpdate, _endOfFrame, _suspend;
    Hook _render;
    std::vector<Camera*> _cameras;
    bool _quitRequested = false;
    bool _hasDestroyed = false;
};

// Scene loading for game code.
class SceneManager {
public:
    // Requests the scene; it becomes active at the end of this frame.
    static void LoadScene(std::string name) { Engine::Get().LoadScene(std::move(name)); }
    static const std::string& GetActiveSceneName() { return Engine::Get().activeSceneName(); }
};

}  // namespace engine
