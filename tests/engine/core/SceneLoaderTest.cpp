// Scenes and prefabs from JSON: fields, references, prefab overrides and the errors bad files give.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SpriteRenderer.h"
#include "tests/support/TestContent.h"

using namespace engine;

namespace {

// Loads scenes and prefabs written as JSON text and checks the objects that come out. A component
// with one field of each tested kind is registered by name, so the JSON can create it and fill it
// in. Tests write files into the temporary game's content, call LoadScene on the booted runtime,
// then look objects up by name and compare their fields. The runtime's log capture is the second
// witness: good content must leave no error there, and bad content must leave one that names the
// file.
struct Wired : Component {
    int count = 0;
    float speed = 0;
    std::string label;
    Vec3 offset;
    Color tint;
    Ref<GameObject> target;
    Ref<SpriteRenderer> targetSprite;
    std::vector<Ref<GameObject>> list;
    std::shared_ptr<TextAsset> notes;
    bool awakeSawTarget = false;
    void Awake() override { awakeSawTarget = static_cast<bool>(target); }
};
// The first argument of each Field call is the key used in JSON. A key that isn't listed here is
// an error, which the misspelt "cuont" case below depends on.
const Register<Wired> kWired("Wired", [](TypeBuilder<Wired>& t) {
    t.Field("count", &Wired::count);
    t.Field("speed", &Wired::speed);
    t.Field("label", &Wired::label);
    t.Field("offset", &Wired::offset);
    t.Field("tint", &Wired::tint);
    t.Field("target", &Wired::target);
    t.Field("targetSprite", &Wired::targetSprite);
    t.Field("list", &Wired::list);
    t.Field("notes", &Wired::notes);
});

class SceneLoading : public ::testing::Test {
protected:
    testing_support::TestGame game;
};

// Object A refers to objects that stand after it in the file, so its references can't be filled in
// while A itself is being read. awakeSawTarget is true only if they were resolved between the
// creation of the objects and A's Awake.
TEST_F(SceneLoading, FieldsAndReferencesResolveBeforeAwake) {
    // The scene asks for this file as "Texts/Notes", without the resources folder and the
    // extension.
    game.content.Write("resources/Texts/Notes.txt", "hello");
    game.Scene("S", R"({"objects": [
        {"name": "A", "components": [{"type": "Wired", "count": 3, "speed": 1.5, "label": "Привет", "offset": [1, 2],
            "tint": "#FF000080", "target": "Later/Child", "targetSprite": "Later", "list": ["Later", "A"],
            "notes": "Texts/Notes"}]},
        {"name": "Later", "sprite": {"size": [2, 1], "order": 4}, "children": [{"name": "Child", "active": false}]}]})");
    auto& rt = game.Boot();
    ASSERT_TRUE(rt.LoadScene("S"));
    auto* w = GameObject::Find("A")->GetComponent<Wired>();
    EXPECT_EQ(w->count, 3);
    EXPECT_FLOAT_EQ(w->speed, 1.5f);
    EXPECT_EQ(w->label, "Привет");
    // Two numbers are enough for a Vec3; z stays 0.
    EXPECT_EQ(w->offset, (Vec3{1, 2, 0}));
    // The last two hex digits are alpha: 80 is 128, so alpha is 128/255, about 0.502.
    EXPECT_NEAR(w->tint.a, 128 / 255.0f, 1e-6);
    ASSERT_TRUE(w->target);
    // The path "Later/Child" leads through the parent and finds the child although it is inactive.
    EXPECT_EQ(w->target->name(), "Child");
    EXPECT_TRUE(w->awakeSawTarget);
    ASSERT_TRUE(w->targetSprite);
    // The JSON gives just the object's name; a reference to a component type picks that component
    // on the named object.
    EXPECT_EQ(w->targetSprite->sortingOrder, 4);
    ASSERT_EQ(w->list.size(), 2u);
    // An object may refer to itself.
    EXPECT_EQ(w->list[1]->name(), "A");
    ASSERT_TRUE(w->notes);
    EXPECT_EQ(w->notes->text, "hello");
    EXPECT_EQ(rt.capture()->Count("error"), 0);
}

TEST_F(SceneLoading, PrefabInstanceOverridesFieldsAndAddsChildren) {
    game.Prefab("Door", R"({"name": "Door", "position": [1, 1, 0], "sprite": {"size": [1, 2]},
        "components": [{"type": "Wired", "count": 1, "label": "base", "list": ["Knob"]}], "children": [{"name": "Knob"}]})");
    // The instance's longer list replaces the prefab's (the storage of the first read is gone by then).
    game.Scene("S", R"({"objects": [
        {"prefab": "Door", "name": "LeftDoor", "position": [-3, 0, 0],
         "components": [{"type": "Wired", "count": 7, "list": ["Sign", "Knob", "Sign", "Knob", "Sign"]}],
         "children": [{"name": "Sign"}]}]})");
    auto& rt = game.Boot();
    ASSERT_TRUE(rt.LoadScene("S"));
    GameObject* door = GameObject::Find("LeftDoor");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->transform().position(), (Vec3{-3, 0, 0}));
    // The instance names Wired again, which changes the prefab's component and doesn't add a
    // second one.
    EXPECT_EQ(door->GetComponents<Wired>().size(), 1u);
    EXPECT_EQ(door->GetComponent<Wired>()->count, 7);
    // Fields the instance leaves out keep the prefab's value.
    EXPECT_EQ(door->GetComponent<Wired>()->label, "base");
    EXPECT_NE(door->transform().Find("Knob"), nullptr);
    EXPECT_NE(door->transform().Find("Sign"), nullptr);
    auto& list = door->GetComponent<Wired>()->list;
    // Five entries, not six: the prefab's one-entry list is replaced, not extended.
    ASSERT_EQ(list.size(), 5u);
    // "Sign" exists only as a child added by the instance, so the list must be resolved after the
    // instance's own children are made.
    EXPECT_EQ(list[0]->name(), "Sign");
    EXPECT_EQ(list[4]->name(), "Sign");
    // Runtime instantiation of the same prefab.
    GameObject* copy = rt.loader().InstantiatePrefab("Door");
    ASSERT_NE(copy, nullptr);
    // The count of 7 belonged to that one instance; the prefab itself still says 1.
    EXPECT_EQ(copy->GetComponent<Wired>()->count, 1);
}

TEST_F(SceneLoading, BadContentIsReportedWithFileAndPlaceAndTheRestLoads) {
    struct Case {
        const char* what;
        const char* objects;
        const char* message;
    };
    // Each case puts one mistake in the first object and a sound object "Ok" after it, so the test
    // can tell a reported mistake from an aborted load.
    const Case cases[] = {
        {"unknown type", R"([{"name": "X", "components": [{"type": "NoSuchComponent"}]}, {"name": "Ok"}])",
         "unknown component type 'NoSuchComponent'"},
        {"unknown field", R"([{"name": "X", "components": [{"type": "Wired", "cuont": 1}]}, {"name": "Ok"}])",
         "unknown field \"cuont\""},
        {"bad value", R"([{"name": "X", "components": [{"type": "Wired", "count": "three"}]}, {"name": "Ok"}])",
         "Wired.count: expected an integer"},
        {"missing resource", R"([{"name": "X", "sprite": {"image": "Nope/Missing"}}, {"name": "Ok"}])",
         "missing resource 'Nope/Missing'"},
        {"dangling reference", R"([{"name": "X", "components": [{"type": "Wired", "target": "Ghost"}]}, {"name": "Ok"}])",
         "no object named 'Ghost'"},
        {"unknown prefab", R"([{"prefab": "Ghost"}, {"name": "Ok"}])", "no prefab 'Ghost'"},
        {"unknown key", R"([{"name": "X", "postion": [1, 2]}, {"name": "Ok"}])", "unknown key \"postion\""},
    };
    auto& rt = game.Boot();
    for (const Case& c : cases) {
        // The same file is rewritten for each case, so every LoadScene has to read it afresh.
        game.Scene("Bad", std::string(R"({"objects": )") + c.objects + "}");
        rt.capture()->Clear();
        ASSERT_TRUE(rt.LoadScene("Bad")) << c.what;
        auto lines = rt.capture()->Lines();
        // One error line must hold both the file name and the message; finding them in two
        // separate lines doesn't count.
        bool named = false;
        for (auto& l : lines)
            if (l.level == LogLevel::Error && l.text.find("scenes/Bad.json") != std::string::npos &&
                l.text.find(c.message) != std::string::npos)
                named = true;
        EXPECT_TRUE(named) << c.what;
        EXPECT_NE(GameObject::Find("Ok"), nullptr) << c.what;
    }
}

TEST_F(SceneLoading, UnparsableOrMissingSceneKeepsTheCurrentOne) {
    game.Scene("Good", R"({"objects": [{"name": "Here"}]})");
    // The trailing comma is on the second line of the text, which is where the ":2:" expected
    // below comes from.
    game.Scene("Broken", "{\"objects\": [\n  {\"name\": \"X\",}\n]}");
    auto& rt = game.Boot();
    ASSERT_TRUE(rt.LoadScene("Good"));
    EXPECT_FALSE(rt.LoadScene("Broken"));
    EXPECT_TRUE(rt.capture()->Contains("scenes/Broken.json:2:"));
    EXPECT_FALSE(rt.LoadScene("Missing"));
    // A name that steps out of the scenes folder fails just as a missing scene does.
    EXPECT_FALSE(rt.LoadScene("../Good"));
    // After three failed loads both the scene name and its object are still those of "Good".
    EXPECT_EQ(rt.engine().activeSceneName(), "Good");
    EXPECT_NE(GameObject::Find("Here"), nullptr);
}

}  // namespace
