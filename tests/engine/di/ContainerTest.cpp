// The DI container: one instance per binding under every contract, eager and lazy creation,
// Initialize order, injection before Awake (container-made and scene components), prefab
// copies that survive scene loads, ownership, cycles and the errors bad bindings give.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneLoader.h"
#include "engine/di/Container.h"
#include "engine/di/IInitializable.h"

using namespace engine;
using engine::di::Container;
using engine::di::IInitializable;

namespace {

// Collects, in order, the notes that the types below make when they are created, constructed,
// woken, initialized or deleted. The tests bind those types in a container, start it, resolve
// contracts and compare this list with the expected sequence, so the order of events is checked as
// well as the result. The list is shared by all tests, and the fixture empties it before each one.
// The fixture also supplies an engine, a scene loader over temporary prefabs and scenes, and a log
// capture for the error lines.
std::vector<std::string> g_events;
void Note(std::string event) {
    g_events.push_back(std::move(event));
}

// Two interfaces with virtual functions: the second one sits at a non-zero offset in a
// class deriving from both, so a wrong pointer conversion calls the wrong function.
struct IFirst {
    virtual ~IFirst() = default;
    virtual int First() const = 0;
};
struct ISecond {
    virtual ~ISecond() = default;
    virtual int Second() const = 0;
};

// A type the container creates and deletes itself, so both ends of its life are noted. The numbers
// 1 and 2 show which function a converted pointer really reached.
struct PlainBoth : IFirst, ISecond {
    PlainBoth() { Note("new PlainBoth"); }
    ~PlainBoth() override { Note("delete PlainBoth"); }
    int First() const override { return 1; }
    int Second() const override { return 2; }
};

// The component counterpart: both interfaces come after the Component base, so a pointer to either
// differs from the pointer to the component.
struct ComponentBoth : Component, IFirst, ISecond {
    void Awake() override { Note("awake ComponentBoth"); }
    int First() const override { return 1; }
    int Second() const override { return 2; }
};
// This name is what the prefab JSON uses, and a game object the container makes for the component
// is called by it too.
const Register<ComponentBoth> kComponentBoth("DiComponentBoth");

// Records injection and whether Awake saw it.
struct Consumer : Component {
    IFirst* first = nullptr;
    Container* container = nullptr;
    bool awakeSawInjection = false;
    // Takes one contract that the tests bind and the container itself, which needs no binding.
    void Construct(IFirst* f, Container* c) {
        Note("construct Consumer");
        first = f;
        container = c;
    }
    void Awake() override {
        Note("awake Consumer");
        // Both pointers start as null, so this stays false if Awake runs before Construct or
        // without it.
        awakeSawInjection = first != nullptr && container != nullptr;
    }
};
// Registering Construct lets components read from scenes and prefabs be injected, not just those
// bound in a container.
const Register<Consumer> kConsumer("DiConsumer", [](TypeBuilder<Consumer>& t) {
    t.Construct(&Consumer::Construct);
});

// In the AdsHost prefab this sits on an inactive child, so its Awake note is missing from the
// event lists expected below.
struct AdsService : Component {
    void Awake() override { Note("awake AdsService"); }
};
const Register<AdsService> kAdsService("DiAdsService");

// Plain services that log their creation and Initialize.
struct EagerA : IInitializable {
    EagerA() { Note("new EagerA"); }
    void Initialize() override { Note("init EagerA"); }
};
struct EagerB : IInitializable {
    EagerB() { Note("new EagerB"); }
    void Initialize() override { Note("init EagerB"); }
};
// LazyEarly and LazyLate are the same but for the time of their first request: one is resolved
// before Start, the other after it.
struct LazyEarly : IInitializable {
    LazyEarly() { Note("new LazyEarly"); }
    void Initialize() override { Note("init LazyEarly"); }
};
struct LazyLate : IInitializable {
    LazyLate() { Note("new LazyLate"); }
    void Initialize() override { Note("init LazyLate"); }
};
// Has an Initialize but is bound under its own type only, so "init Unmarked" must not turn up.
struct Unmarked : IInitializable {
    Unmarked() { Note("new Unmarked"); }
    void Initialize() override { Note("init Unmarked"); }
};
// The test makes this one itself and hands it over, so there is no creation note, only the one
// from Initialize.
struct Installer : IInitializable {
    void Initialize() override { Note("init Installer"); }
};
struct Lazy {
    Lazy() { Note("new Lazy"); }
};

// A creation cycle through plain Construct methods.
struct CycleB;
struct CycleA {
    CycleB* b = nullptr;
    void Construct(CycleB* other) { b = other; }
};
struct CycleB {
    CycleA* a = nullptr;
    // Tells a Construct that ran with nullptr from one that didn't run; the pointer alone is null
    // in both cases.
    bool constructed = false;
    void Construct(CycleA* other) {
        a = other;
        constructed = true;
    }
};

// Destruction order of owned instances.
struct First {
    ~First() { Note("delete First"); }
};
// Needs First for its whole life, so it has to be deleted before First is.
struct Second {
    First* first = nullptr;
    void Construct(First* f) { first = f; }
    ~Second() { Note("delete Second"); }
};

struct ThrowingConstruct {
    // Counts living instances over all containers: back at 0 means that the instance whose
    // Construct threw was deleted.
    static inline int alive = 0;
    ThrowingConstruct() { ++alive; }
    ~ThrowingConstruct() { --alive; }
    // The Lazy parameter makes the container resolve something successfully before the throw.
    void Construct(Lazy*) { throw std::runtime_error("no config"); }
};
// A reference can't be null, so with ISecond unbound the container has nothing to pass and must
// leave Construct uncalled.
struct NeedsReference {
    bool called = false;
    void Construct(ISecond&) { called = true; }
};

// A content directory of its own for each test, with the prefabs and scenes folders the loader
// reads; it is deleted with the object.
class TempContent {
public:
    TempContent() {
        std::random_device rd;
        // Two random numbers in the name keep test processes that run side by side out of each
        // other's files.
        _path = std::filesystem::temp_directory_path() /
                ("cellbreak-di-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(_path / "prefabs");
        std::filesystem::create_directories(_path / "scenes");
    }
    ~TempContent() {
        std::error_code ec;
        // The form with an error code doesn't throw, which matters inside a destructor.
        std::filesystem::remove_all(_path, ec);
    }
    std::string path() const { return _path.string(); }
    void Prefab(const std::string& name, const std::string& json) const {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before anything reads it.
        std::ofstream(_path / "prefabs" / (name + ".json")) << json;
    }
    void Scene(const std::string& name, const std::string& json) const {
        std::ofstream(_path / "scenes" / (name + ".json")) << json;
    }

private:
    std::filesystem::path _path;
};

// One fixture serves all groups; the aliases below merely give each group its own suite name.
// Containers are local to the test bodies, so they are gone before the engine and the loader are.
class ContainerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        g_events.clear();
        Log::AddSink(capture);
        // The root has a Consumer and the inactive child has the AdsService. A binding to this
        // prefab therefore has to search inactive children and also inject a component nobody
        // asked for.
        content.Prefab("AdsHost", R"({"name": "AdsHost", "components": [{"type": "DiConsumer"}],
            "children": [{"name": "Inner", "active": false, "components": [{"type": "DiAdsService"}]}]})");
        content.Prefab("Bare", R"({"name": "Bare"})");
        content.Prefab("Both", R"({"name": "Both", "components": [{"type": "DiComponentBoth"}]})");
        content.Scene("Level",
                      R"({"objects": [{"name": "Hero", "components": [{"type": "DiConsumer"}]}]})");
        loader = std::make_shared<SceneLoader>(content.path());
        engine.SetSceneProvider(loader);
    }
    // Log is shared by the process and would otherwise go on writing to this test's capture.
    void TearDown() override { Log::RemoveSink(capture); }

    int Errors() const {
        int n = 0;
        for (auto& line : capture->Lines()) n += line.level == LogLevel::Error;
        return n;
    }

    // Members are destroyed in reverse order: the loader pointer goes before the directory it
    // reads from, and the engine goes last.
    Engine engine;
    TempContent content;
    std::shared_ptr<SceneLoader> loader;
    std::shared_ptr<LogCapture> capture = std::make_shared<LogCapture>();
};

using ContainerBinding = ContainerFixture;
using ContainerLifetime = ContainerFixture;
using ContainerInjection = ContainerFixture;
using ContainerPrefab = ContainerFixture;
using ContainerErrors = ContainerFixture;

// ---------------------------------------------------------------- one instance per binding

TEST_F(ContainerBinding, EveryContractGivesTheSameCorrectlyAdjustedInstance) {
    // Made before any container, this is the object the FromInstance case has to hand back.
    ComponentBoth* existing = engine.CreateObject("Existing")->AddComponent<ComponentBoth>();
    struct Case {
        const char* name;
        std::function<void(Container&)> bind;
    };
    // Every way of getting an instance is put through the same checks, because each has to convert
    // the pointer for each contract.
    const Case cases[] = {
        {"FromNew",
         [](Container& c) { c.BindInterfacesAndSelfTo<PlainBoth, IFirst, ISecond>().FromNew(); }},
        {"FromInstance",
         [&](Container& c) {
             c.BindInterfacesAndSelfTo<ComponentBoth, IFirst, ISecond>().FromInstance(existing);
         }},
        {"FromNewComponentOnNewGameObject",
         [](Container& c) {
             c.BindInterfacesAndSelfTo<ComponentBoth, IFirst, ISecond>()
                 .FromNewComponentOnNewGameObject();
         }},
        {"FromComponentInNewPrefab",
         [](Container& c) {
             c.BindInterfacesAndSelfTo<ComponentBoth, IFirst, ISecond>().FromComponentInNewPrefab(
                 "Both");
         }},
        {"Bind<IFirst, ISecond>().To",
         [](Container& c) { c.Bind<IFirst, ISecond>().To<PlainBoth>().FromNew(); }},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        // A new container for each case, since a contract that is bound twice keeps its first
        // binding.
        Container container(loader);
        tc.bind(container);
        container.Start();
        auto* first = container.Resolve<IFirst>();
        auto* second = container.Resolve<ISecond>();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        // Asking again must return the same pointer, not a second instance.
        EXPECT_EQ(container.Resolve<IFirst>(), first);
        EXPECT_EQ(container.Resolve<ISecond>(), second);
        // Called through the right table: a reinterpreted pointer would answer 1 here.
        EXPECT_EQ(second->Second(), 2);
        EXPECT_EQ(first->First(), 1);
        // Both views are of one object.
        EXPECT_EQ(dynamic_cast<void*>(first), dynamic_cast<void*>(second));
        // dynamic_cast to void* gives the address of the whole object, while static_cast keeps the
        // address of the interface part. Equal in the first check and different in this one means
        // one object reached through properly shifted pointers.
        EXPECT_NE(static_cast<void*>(first), static_cast<void*>(second));
    }
    // The self contract of the component bindings is the object the interfaces came from.
    Container container(loader);
    container.BindInterfacesAndSelfTo<ComponentBoth, IFirst, ISecond>()
        .FromNewComponentOnNewGameObject();
    // Resolving works without Start; the binding is lazy and is made by this request.
    ComponentBoth* self = container.Resolve<ComponentBoth>();
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(container.Resolve<ISecond>(), static_cast<ISecond*>(self));
    EXPECT_EQ(self->gameObject().name(), "DiComponentBoth");
    // An index of -1 means that the object belongs to no scene.
    EXPECT_EQ(self->gameObject().sceneIndex(), -1);
    // Just the FromNew case and the Bind...To case create a PlainBoth; the other three work with
    // components.
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "new PlainBoth"),
              2);  // one per FromNew case
    EXPECT_EQ(Errors(), 0);
}

TEST_F(ContainerBinding, DuplicateContractKeepsTheFirstBinding) {
    Container container;
    container.Bind<IFirst>().To<PlainBoth>().FromNew();
    // Marked NonLazy so that Start would create it at once if the second binding had been kept.
    container.Bind<IFirst>().To<ComponentBoth>().FromNewComponentOnNewGameObject().NonLazy();
    container.Start();
    EXPECT_EQ(capture->Count("is already bound"), 1);
    EXPECT_NE(dynamic_cast<PlainBoth*>(container.Resolve<IFirst>()), nullptr);
    // The losing binding is not made either.
    EXPECT_EQ(engine.Find("DiComponentBoth", true), nullptr);
}

// ---------------------------------------------------------------- creation and Initialize

TEST_F(ContainerLifetime, EagerAtStartLazyOnFirstRequestOnly) {
    // The loader is passed in because the AdsService binding below instantiates a prefab.
    Container container(loader);
    container.Bind<Lazy>().FromNew();
    container.BindInterfacesAndSelfTo<EagerA>().FromNew().NonLazy();
    container.Bind<AdsService>().FromComponentInNewPrefab("AdsHost").NonLazy();
    EXPECT_TRUE(g_events.empty()) << "nothing is made before Start";
    container.Start();
    // Instances are made in binding order and initialized once all of them exist, which is why
    // "init EagerA" comes after the prefab copy's notes. Lazy isn't in the list yet.
    EXPECT_EQ(g_events, (std::vector<std::string>{"new EagerA", "construct Consumer",
                                                  "awake Consumer", "init EagerA"}));
    g_events.clear();
    Lazy* lazy = container.Resolve<Lazy>();
    EXPECT_EQ(container.Resolve<Lazy>(), lazy);
    EXPECT_EQ(g_events, (std::vector<std::string>{"new Lazy"}));
    // An eager binding declared after Start is made at once.
    g_events.clear();
    container.BindInterfacesAndSelfTo<EagerB>().FromNew().NonLazy();
    EXPECT_EQ(g_events, (std::vector<std::string>{"new EagerB", "init EagerB"}));
}

TEST_F(ContainerLifetime, InitializeOncePerBindingAfterEveryEagerInstance) {
    Installer installer;
    Container container;
    // The installer belongs to the test. It is declared before the container and so outlives it.
    container.BindInterfacesTo<Installer, IInitializable>().FromInstance(&installer);
    container.BindInterfacesAndSelfTo<EagerA>().FromNew().NonLazy();
    container.Bind<LazyEarly, IInitializable>().FromNew();
    container.Bind<Unmarked>().FromNew().NonLazy();  // not bound as IInitializable
    container.Bind<EagerB, IInitializable>().FromNew().NonLazy();
    container.BindInterfacesAndSelfTo<LazyLate>().FromNew();
    container.Resolve<LazyEarly>();  // made before Start: initialized by Start, in binding order
    container.Start();
    container.Start();  // a second Start changes nothing
    EXPECT_EQ(capture->Count("Start was called again"), 1);
    container.Resolve<LazyLate>();  // made after Start: initialized right away
    container.Resolve<LazyLate>();
    container.Resolve<LazyEarly>();
    // Initialize follows the order of the bindings, not of creation: LazyEarly was made first but
    // is initialized third, after Installer and EagerA. LazyLate appears once although it was
    // requested twice.
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"new LazyEarly", "new EagerA", "new Unmarked", "new EagerB",
                                        "init Installer", "init EagerA", "init LazyEarly",
                                        "init EagerB", "new LazyLate", "init LazyLate"}));
    // IInitializable is a marker, not something to resolve.
    EXPECT_EQ(container.Resolve<IInitializable>(), nullptr);
}

TEST_F(ContainerLifetime, OwnedInstancesDieWithTheContainerNewestFirst) {
    // Declared outside the block so that the component can still be looked at when the container
    // is gone.
    ComponentBoth* component = nullptr;
    {
        Container container;
        container.Bind<Second>().FromNew();
        container.Bind<First>().FromNew();
        container.BindInterfacesAndSelfTo<ComponentBoth, IFirst>()
            .FromNewComponentOnNewGameObject()
            .NonLazy();
        container.Start();
        // Neither plain binding is NonLazy, so Second is created by this request and not by Start.
        ASSERT_NE(container.Resolve<Second>()->first, nullptr);  // First made while Second is built
        component = container.Resolve<ComponentBoth>();
        // Emptied after the last request, so what follows is purely the container's destruction.
        g_events.clear();
    }
    // Second was made after First (its Construct finished later), so it goes first.
    EXPECT_EQ(g_events, (std::vector<std::string>{"delete Second", "delete First"}));
    // Components belong to their objects, not to the container.
    Ref<ComponentBoth> ref(component);
    // A frame lets any queued destruction happen; the reference would turn false if the container
    // had destroyed the object.
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(ref);
}

// ---------------------------------------------------------------- injection before Awake

TEST_F(ContainerInjection, ContainerMadeComponentsAreConstructedBeforeAwake) {
    Container container(loader);
    container.BindInterfacesTo<PlainBoth, IFirst>().FromNew();
    container.Bind<Consumer>().FromNewComponentOnNewGameObject().NonLazy();
    container.Bind<AdsService>().FromComponentInNewPrefab("AdsHost").NonLazy();
    container.Start();
    // Not attached: the engine's resolver was borrowed only for the creation.
    EXPECT_EQ(engine.resolver(), nullptr);
    Consumer* made = container.Resolve<Consumer>();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->awakeSawInjection);
    // The container passes itself without having been bound.
    EXPECT_EQ(made->container, &container);
    // The prefab copy's other components are injected too.
    Consumer* onCopy = container.Resolve<AdsService>()
                           ->transform()
                           .parent()
                           ->gameObject()
                           .GetComponent<Consumer>();
    ASSERT_NE(onCopy, nullptr);
    EXPECT_TRUE(onCopy->awakeSawInjection);
    // PlainBoth appears once: the first Consumer caused it to be made, and the one on the prefab
    // copy received the same instance.
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"new PlainBoth", "construct Consumer", "awake Consumer",
                                        "construct Consumer", "awake Consumer"}));
    EXPECT_EQ(Errors(), 0);
}

TEST_F(ContainerInjection, SceneComponentsAreConstructedBeforeAwakeWhileAttached) {
    {
        // The block ends the container's life early, so that the engine can be checked without it.
        Container container(loader);
        // The scene component's Construct makes this lazy service in the middle of the load.
        container.BindInterfacesTo<ComponentBoth, IFirst>().FromNewComponentOnNewGameObject();
        // Must come before the load, because scene components get their parameters from whichever
        // container is attached at that moment.
        container.AttachToEngine(engine);
        container.Start();
        ASSERT_TRUE(engine.LoadSceneImmediate("Level"));
        Consumer* hero = GameObject::Find("Hero")->GetComponent<Consumer>();
        EXPECT_TRUE(hero->awakeSawInjection);
        // The scene component holds the very instance that the container gives to others.
        EXPECT_EQ(hero->first, container.Resolve<IFirst>());
        // The service is made (and woken) while Hero's parameters are resolved, before Hero's
        // Awake.
        EXPECT_EQ(g_events, (std::vector<std::string>{"awake ComponentBoth", "construct Consumer",
                                                      "awake Consumer"}));

        // Documents built directly are injected the same way.
        g_events.clear();
        loader->InstantiateDocument(nlohmann::json::parse(R"({"objects": [{"name": "Extra",
            "components": [{"type": "DiConsumer"}]}]})"),
                                    "extra.json");
        EXPECT_TRUE(GameObject::Find("Extra")->GetComponent<Consumer>()->awakeSawInjection);
        EXPECT_EQ(g_events, (std::vector<std::string>{"construct Consumer", "awake Consumer"}));
    }
    // Destroying the container detaches it: later loads inject nothing.
    EXPECT_EQ(engine.resolver(), nullptr);
    ASSERT_TRUE(engine.LoadSceneImmediate("Level"));
    // Without a resolver the same scene still loads and wakes, and Construct is simply not called.
    // This isn't an error either, as the count below shows.
    EXPECT_EQ(GameObject::Find("Hero")->GetComponent<Consumer>()->first, nullptr);
    EXPECT_EQ(Errors(), 0);
}

// ---------------------------------------------------------------- prefabs

TEST_F(ContainerPrefab, TakesTheComponentFromACopyThatSurvivesSceneLoads) {
    Container container(loader);
    // AdsHost's root carries a Consumer whose Construct takes an IFirst, so one is bound although
    // AdsService needs nothing.
    container.BindInterfacesTo<PlainBoth, IFirst>().FromNew();
    container.Bind<AdsService>().FromComponentInNewPrefab("AdsHost").NonLazy();
    container.Start();
    AdsService* ads = container.Resolve<AdsService>();
    ASSERT_NE(ads, nullptr);
    // Found on the inactive child of the copy; the copy's root is a survivor.
    EXPECT_EQ(ads->gameObject().name(), "Inner");
    // The container takes the component as it is and doesn't activate the child to reach it.
    EXPECT_FALSE(ads->gameObject().activeSelf());
    GameObject& copy = ads->transform().parent()->gameObject();
    EXPECT_EQ(copy.name(), "AdsHost");
    EXPECT_EQ(copy.sceneIndex(), -1);
    // A Ref turns false when its component is destroyed, which a plain pointer couldn't show.
    Ref<AdsService> ref(ads);
    ASSERT_TRUE(engine.LoadSceneImmediate("Level"));
    engine.Frame(1.0 / 60);
    // The second load replaces a scene that is already there, with a frame in between for
    // destruction that was put off.
    ASSERT_TRUE(engine.LoadSceneImmediate("Level"));
    EXPECT_TRUE(ref);
    EXPECT_EQ(container.Resolve<AdsService>(), ads);
    // Only one copy was made for all the requests.
    int copies = 0;
    // Looks through all the engine's objects and adds 1 for each one named like the prefab's root.
    for (auto& obj : engine.objects()) copies += obj->name() == "AdsHost";
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(Errors(), 0);
}

// ---------------------------------------------------------------- errors and cycles

TEST_F(ContainerErrors, UnboundRequestLogsOneLineAndGivesNullptr) {
    Container container;
    EXPECT_EQ(container.Resolve<ISecond>(), nullptr);
    EXPECT_EQ(Errors(), 1);
    // The line gives the type's full name, so moving ISecond to another namespace changes the
    // expected text.
    EXPECT_EQ(capture->Count("Container: nothing is bound to (anonymous namespace)::ISecond"), 1);
    // The container answers for itself without a binding.
    EXPECT_EQ(container.Resolve<Container>(), &container);
}

TEST_F(ContainerErrors, BadBindingsLogOneLineAndResolveToNullptr) {
    struct Case {
        const char* name;
        std::function<void(Container&)> bind;
        // Returning void* lets requests for different types share one table.
        std::function<void*(Container&)> request;
        std::vector<std::string> lineParts;  // every part appears in one error line
    };
    const Case cases[] = {
        {"missing prefab",
         [](Container& c) { c.Bind<AdsService>().FromComponentInNewPrefab("Nope").NonLazy(); },
         [](Container& c) { return c.Resolve<AdsService>(); },
         {"Container: binding", "AdsService", "prefab 'Nope' couldn't be instantiated"}},
        {"prefab without the component",
         [](Container& c) { c.Bind<AdsService>().FromComponentInNewPrefab("Bare"); },
         [](Container& c) { return c.Resolve<AdsService>(); },
         {"Container: binding", "AdsService", "prefab 'Bare' has no"}},
        {"no scene loader",
         [](Container& c) {
             // The container was built with a loader; it is taken away so that the prefab can't be
             // made.
             c.SetSceneLoader(nullptr);
             c.Bind<AdsService>().FromComponentInNewPrefab("AdsHost");
         },
         [](Container& c) { return c.Resolve<AdsService>(); },
         {"AdsService", "'AdsHost'", "no scene loader"}},
        {"FromInstance(nullptr)",
         [](Container& c) { c.Bind<PlainBoth>().FromInstance(nullptr); },
         [](Container& c) { return c.Resolve<PlainBoth>(); },
         {"PlainBoth", "FromInstance was given nullptr"}},
        {"no creation method",
         [](Container& c) { c.Bind<PlainBoth>(); },
         [](Container& c) { return c.Resolve<PlainBoth>(); },
         {"PlainBoth", "has no creation method"}},
        {"throwing Construct",
         [](Container& c) {
             // Lazy is bound so that the parameter resolves and the failure comes from the
             // exception alone.
             c.Bind<Lazy>().FromNew();
             c.Bind<ThrowingConstruct>().FromNew();
         },
         [](Container& c) { return c.Resolve<ThrowingConstruct>(); },
         {"ThrowingConstruct", "failed: no config"}},
        {"unbound reference parameter",
         [](Container& c) { c.Bind<NeedsReference>().FromNew(); },
         [](Container& c) -> void* {
             // Here the request does give an instance, so the real check is made inside, and
             // nullptr is returned to fit the check shared by all cases.
             NeedsReference* made = c.Resolve<NeedsReference>();
             // The instance exists but its Construct could not run.
             EXPECT_TRUE(made && !made->called);
             return nullptr;
         },
         {"NeedsReference::Construct was not called", "ISecond& is not bound"}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        capture->Clear();
        Container container(loader);
        tc.bind(container);
        // The NonLazy case already fails here, before the first request; the others fail when they
        // are asked for.
        container.Start();
        EXPECT_EQ(tc.request(container), nullptr);
        EXPECT_EQ(tc.request(container), nullptr);  // asking again neither crashes nor retries
        int matching = 0;
        for (auto& line : capture->Lines()) {
            // A line counts if it is an error and contains every part, so parts scattered over
            // several lines don't match.
            bool all = line.level == LogLevel::Error;
            for (auto& part : tc.lineParts) all = all && line.text.find(part) != std::string::npos;
            matching += all;
        }
        // Exactly one line after Start and two requests: a failed binding is remembered and not
        // reported again.
        EXPECT_EQ(matching, 1);
    }
    EXPECT_EQ(ThrowingConstruct::alive, 0) << "an instance whose Construct threw is deleted";
    // A copy without the component is not left behind.
    engine.Frame(1.0 / 60);
    EXPECT_EQ(engine.Find("Bare", true), nullptr);
}

TEST_F(ContainerErrors, CreationCycleIsReportedInsteadOfRecursing) {
    Container container;
    container.Bind<CycleA>().FromNew();
    container.Bind<CycleB>().FromNew();
    // Making CycleA asks for CycleB, whose Construct asks for CycleA again. That inner request
    // gets nullptr and logs the cycle, then CycleB is finished and handed to CycleA.
    CycleA* a = container.Resolve<CycleA>();
    ASSERT_NE(a, nullptr);
    // CycleB was already made during the request above, so this one returns it and adds no second
    // error.
    CycleB* b = container.Resolve<CycleB>();
    EXPECT_EQ(a->b, b);
    EXPECT_TRUE(b->constructed);
    EXPECT_EQ(b->a, nullptr);  // asked for A while A was being made
    EXPECT_EQ(Errors(), 1);
    EXPECT_EQ(
        capture->Count(
            "creation cycle: (anonymous namespace)::CycleA -> (anonymous namespace)::CycleB -> "
            "(anonymous namespace)::CycleA"),
        1);
}

TEST_F(ContainerErrors, DestroyedComponentInstanceResolvesToNullptr) {
    Container container;
    container.Bind<AdsService>().FromNewComponentOnNewGameObject().NonLazy();
    container.Start();
    // Destroys the object behind the container's back; the frame after it carries the destruction
    // out.
    GameObject::Destroy(&container.Resolve<AdsService>()->gameObject());
    engine.Frame(1.0 / 60);
    // The container notices that its instance is gone and returns nullptr, neither the old pointer
    // nor a new component.
    EXPECT_EQ(container.Resolve<AdsService>(), nullptr);
    EXPECT_EQ(capture->Count("the instance of (anonymous namespace)::AdsService was destroyed"), 1);
}

}  // namespace
