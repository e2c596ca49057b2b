// Object life, frame order, scene loads, lookup and handles.

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "tests/support/TestContent.h"

using namespace engine;

namespace {

// All recorders write to this one list, so an event's position shows its order across objects. It
// outlives each test and has to be cleared between them.
std::vector<std::string> g_events;

// Records its callbacks as "<tag>.<callback>@<frame>".
struct LifeRecorder : Component {
    // Note reads the tag at the moment of the call, so a callback that runs before a test has set
    // the tag is recorded with an empty one.
    std::string tag;
    std::string loadOnUpdate;  // scene to request in the first Update
    bool updated = false;
    void Note(const char* what) { g_events.push_back(tag + "." + what + "@" + std::to_string(Time::frameCount())); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        // Only the first Update is recorded and may request a scene. Later frames add nothing,
        // which keeps the list short and the load from being asked for again.
        if (updated) return;
        updated = true;
        Note("Update");
        if (!loadOnUpdate.empty()) SceneManager::LoadScene(loadOnUpdate);
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};
// The field names are the JSON keys with which the scenes below fill in the two members.
const Register<LifeRecorder> kLifeRecorder("LifeRecorder", [](TypeBuilder<LifeRecorder>& t) {
    t.Field("tag", &LifeRecorder::tag);
    t.Field("loadOnUpdate", &LifeRecorder::loadOnUpdate);
});

// The usual singleton: the first one survives scene loads, later ones destroy their object.
struct SurvivingSingleton : Component {
    static inline SurvivingSingleton* instance = nullptr;
    void Awake() override {
        // A later copy leaves before it touches instance or marks itself as surviving, so the
        // first one stays in charge.
        if (instance && instance != this) {
            GameObject::Destroy(&gameObject());
            return;
        }
        instance = this;
        GameObject::DontDestroyOnLoad(&gameObject());
    }
    void OnDestroy() override {
        // Only the current holder clears the pointer. When a duplicate is destroyed, instance goes
        // on pointing to the survivor.
        if (instance == this) instance = nullptr;
    }
};
const Register<SurvivingSingleton> kSingleton("SurvivingSingleton");

struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
};
const Register<Thrower> kThrower("Thrower");

// Gives the position of the first matching event, or -1 if it was never recorded, so a check for 0
// or more is a check that the event happened.
int IndexOf(const std::string& event) {
    auto it = std::find(g_events.begin(), g_events.end(), event);
    return it == g_events.end() ? -1 : static_cast<int>(it - g_events.begin());
}

// Searching backwards from position 0 can match only at the very start of the event, which makes
// this a prefix test.
bool Has(const std::string& prefix) {
    return std::any_of(g_events.begin(), g_events.end(), [&](auto& e) { return e.rfind(prefix, 0) == 0; });
}

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        g_events.clear();
        // The pointer is static and shared by all tests, so one left over from an earlier game
        // would make the next singleton destroy itself.
        SurvivingSingleton::instance = nullptr;
    }
    testing_support::TestGame game;
};

TEST_F(Lifecycle, StartRunsAfterEveryAwakeOfTheLoadAndBeforeFirstUpdate) {
    game.Scene("A", R"({"objects": [
        {"name": "One", "components": [{"type": "LifeRecorder", "tag": "one"}]},
        {"name": "Two", "components": [{"type": "LifeRecorder", "tag": "two"}],
         "children": [{"name": "Three", "components": [{"type": "LifeRecorder", "tag": "three"}]}]}]})");
    auto& rt = game.Boot();
    ASSERT_TRUE(rt.LoadScene("A"));
    rt.Step();
    // The load happens before the first step, so the Awakes carry frame 0. Taking the latest of
    // the three means that a Start behind it is behind them all.
    int lastAwake = std::max({IndexOf("one.Awake@0"), IndexOf("two.Awake@0"), IndexOf("three.Awake@0")});
    int firstStart = IndexOf("one.Start@1");
    ASSERT_GE(lastAwake, 0);
    EXPECT_GT(firstStart, lastAwake);
    // Three is last in the hierarchy and One is first. If the last Start precedes the first
    // Update, the Starts are a separate pass and do not alternate with Updates object by object.
    EXPECT_LT(IndexOf("three.Start@1"), IndexOf("one.Update@1"));
    // Hierarchy order: One, Two, Three.
    EXPECT_LT(IndexOf("one.Update@1"), IndexOf("two.Update@1"));
    EXPECT_LT(IndexOf("two.Update@1"), IndexOf("three.Update@1"));
}

TEST_F(Lifecycle, LoadRequestedInUpdateTakesEffectAtEndOfFrame) {
    game.Scene("A", R"({"objects": [
        {"name": "Loader", "components": [{"type": "LifeRecorder", "tag": "a", "loadOnUpdate": "B"}]},
        {"name": "Later", "components": [{"type": "LifeRecorder", "tag": "later"}]}]})");
    game.Scene("B", R"({"objects": [{"name": "InB", "components": [{"type": "LifeRecorder", "tag": "b"}]}]})");
    auto& rt = game.Boot();
    ASSERT_TRUE(rt.LoadScene("A"));
    rt.Step();  // frame 1: a requests B in Update; the rest of the frame still runs on A
    // "Later" stands behind the loader in the scene and still gets its Update, so the request does
    // not cut the frame short.
    EXPECT_GE(IndexOf("later.Update@1"), 0);
    EXPECT_EQ(rt.engine().activeSceneName(), "B");
    EXPECT_GE(IndexOf("a.OnDestroy@1"), 0);
    EXPECT_GE(IndexOf("b.Awake@1"), 0);  // woken at the end of frame 1
    // The new scene wakes in the frame that loaded it, but its Start waits for frame 2.
    EXPECT_FALSE(Has("b.Start@1"));
    rt.Step();
    EXPECT_LT(IndexOf("b.Start@2"), IndexOf("b.Update@2"));
    EXPECT_EQ(GameObject::Find("Loader"), nullptr);
}

TEST_F(Lifecycle, SingletonDuplicateStopsItsOtherComponentsBeforeStart) {
    // The singleton is listed ahead of the recorder, so the second copy is destroyed in its first
    // component's Awake, before its recorder has had a turn.
    game.Scene("S", R"({"objects": [{"name": "Music", "components": [
        {"type": "SurvivingSingleton"}, {"type": "LifeRecorder", "tag": "music"}]}]})");
    auto& rt = game.Boot();
    ASSERT_TRUE(rt.LoadScene("S"));
    rt.Step();
    ASSERT_TRUE(rt.LoadScene("S"));  // a second copy arrives with the scene
    rt.Step();
    rt.Step();
    // Both counts are over all frames. The one Start and one Awake belong to the first copy, which
    // is not woken or started again by the second load.
    EXPECT_EQ(std::count_if(g_events.begin(), g_events.end(), [](auto& e) { return e.starts_with("music.Start"); }), 1);
    EXPECT_EQ(std::count_if(g_events.begin(), g_events.end(), [](auto& e) { return e.starts_with("music.Awake"); }), 1);
    // The steps above have let the destroyed copy be removed, so the engine's object list must
    // hold the survivor alone.
    int musics = 0;
    for (auto& o : rt.engine().objects()) musics += o->name() == "Music";
    EXPECT_EQ(musics, 1);
    EXPECT_NE(SurvivingSingleton::instance, nullptr);
}

TEST_F(Lifecycle, FindSkipsInactiveObjectsTransformFindDoesNot) {
    // Only "Hidden" is switched off. "Deep" keeps its own active flag and is inactive merely
    // through its parent.
    game.Scene("F", R"({"objects": [{"name": "Parent", "children": [
        {"name": "Hidden", "active": false, "children": [{"name": "Deep"}]}]}]})");
    auto& rt = game.Boot();
    ASSERT_TRUE(rt.LoadScene("F"));
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::Find("Deep"), nullptr);  // active itself, but under an inactive parent
    // The parent is active and can be found by name; from there the transform's search reaches
    // inactive children, with a slash between the levels of a path.
    GameObject* parent = GameObject::Find("Parent");
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(parent->transform().Find("Hidden"), nullptr);
    EXPECT_NE(parent->transform().Find("Hidden/Deep"), nullptr);
    // Switching on the parent is enough to make "Deep" findable, as its own flag was never off.
    parent->transform().Find("Hidden")->gameObject().SetActive(true);
    EXPECT_NE(GameObject::Find("Deep"), nullptr);
}

TEST_F(Lifecycle, RefReadsEmptyOnceTargetIsDestroyed) {
    auto& rt = game.Boot();
    GameObject* obj = rt.engine().CreateObject("Target");
    auto* rec = obj->AddComponent<LifeRecorder>();
    // One handle points to the object and one to its component, to show that destroying the object
    // empties both.
    Ref<GameObject> ref(obj);
    Ref<LifeRecorder> compRef(rec);
    EXPECT_EQ(ref.Get(), obj);
    GameObject::Destroy(obj);
    EXPECT_FALSE(ref);      // empty at once, before the end of the frame
    EXPECT_FALSE(compRef);
    EXPECT_EQ(GameObject::Find("Target"), nullptr);
    // The step completes the destruction, so that the object created next could take over the old
    // place.
    rt.Step();
    // A new object may reuse the slot; the old handle still reads empty.
    GameObject* other = rt.engine().CreateObject("Other");
    EXPECT_FALSE(ref);
    EXPECT_EQ(Ref<GameObject>(other).Get(), other);
}

TEST_F(Lifecycle, ExceptionInUpdateIsLoggedAndFrameGoesOn) {
    // "Bad" comes first in the scene, so the recorder's Update in the same frame proves that the
    // loop went on past the exception.
    game.Scene("E", R"({"objects": [
        {"name": "Bad", "components": [{"type": "Thrower"}]},
        {"name": "Good", "components": [{"type": "LifeRecorder", "tag": "good"}]}]})");
    auto& rt = game.Boot();
    ASSERT_TRUE(rt.LoadScene("E"));
    rt.Step();
    EXPECT_TRUE(rt.capture()->Contains("Exception in Thrower on 'Bad' during Update: boom"));
    EXPECT_GE(IndexOf("good.Update@1"), 0);
}

TEST_F(Lifecycle, PostedActionsRunOnMainThreadInOrderWithinNextFrame) {
    auto& rt = game.Boot();
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    // The actions are posted from another thread and note the thread they run on, so the test can
    // tell queued work from work done on the spot.
    std::thread worker([&] {
        rt.engine().Post([&] { order.push_back(1); threads.push_back(std::this_thread::get_id()); });
        rt.engine().Post([&] { order.push_back(2); threads.push_back(std::this_thread::get_id()); });
    });
    // Joining first means that both actions are queued before the step, and that the worker no
    // longer runs when the vectors are read.
    worker.join();
    // Post only queues: nothing has run until the next step.
    EXPECT_TRUE(order.empty());
    rt.Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(Lifecycle, DeactivationCallsOnDisableAndReactivationOnEnableOnce) {
    auto& rt = game.Boot();
    GameObject* obj = rt.engine().CreateObject("Toggle");
    auto* rec = obj->AddComponent<LifeRecorder>();
    // The tag is set before the step, so that Start is recorded under "t".
    rec->tag = "t";
    rt.Step();
    obj->SetActive(false);
    // The repeated call changes nothing and must not produce a second OnDisable.
    obj->SetActive(false);
    obj->SetActive(true);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "t.OnDisable@1"), 1);
    // The toggling happens after the first step, so its events carry frame 1. The first OnEnable,
    // from before that step, is not part of this count.
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "t.OnEnable@1"), 1);
    // Start belongs to the component's first activation and is not repeated by switching the
    // object back on.
    EXPECT_EQ(std::count_if(g_events.begin(), g_events.end(), [](auto& e) { return e.starts_with("t.Start"); }), 1);
}

}  // namespace
