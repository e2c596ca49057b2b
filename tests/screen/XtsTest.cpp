// The transform and object extensions: each TransformXts operation replaces only its own
// coordinates, in world or local space; SetLayerRecursively reaches every descendant.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "screen/ObjectXts.h"
#include "screen/TransformXts.h"
#include "tests/support/TestContent.h"

namespace {

using cellbreak::screen::ObjectXts;
using cellbreak::screen::TransformXts;
using engine::Vec3;

// Boots a runtime with no scene; the tests build their objects in code. The game member owns the
// runtime and rt only points to it, so another Boot inside a test would leave rt dangling.
class ScreenXts : public ::testing::Test {
protected:
    void SetUp() override { rt = &game.Boot(); }
    engine::GameObject* Make(const char* name, engine::GameObject* parent = nullptr) {
        return rt->engine().CreateObject(name, parent ? &parent->transform() : nullptr);
    }
    testing_support::TestGame game;
    engine::Runtime* rt = nullptr;
};

// Compares with a tolerance, because converting between world and local space multiplies and
// divides floats. The label names the table row, since one loop checks them all.
void ExpectNear(Vec3 got, Vec3 want, const char* what, const char* label) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << label << " " << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << label << " " << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << label << " " << what;
}

TEST_F(ScreenXts, TransformSettersReplaceOnlyTheirCoordinates) {
    // A parent moved to (10, 20, 30) and scaled by 2, so world and local coordinates differ:
    // the child's local (1, 2, 3) is world (12, 24, 36).
    using T = engine::Transform;
    // Each row gives the expected position in both spaces, linked by world = parent + 2 x local.
    // SetX to 4 therefore gives local x (4 - 10) / 2 = -3, and SetLocalX to 5 gives world x 10 + 2
    // x 5 = 20. The coordinates an operation doesn't name must keep their values in both columns.
    struct Case {
        const char* label;
        std::function<void(T&)> op;
        Vec3 world, local;
    } cases[] = {
        {"SetX", [](T& t) { TransformXts::SetX(t, 4); }, {4, 24, 36}, {-3, 2, 3}},
        {"SetY", [](T& t) { TransformXts::SetY(t, 4); }, {12, 4, 36}, {1, -8, 3}},
        {"SetZ", [](T& t) { TransformXts::SetZ(t, 4); }, {12, 24, 4}, {1, 2, -13}},
        {"SetXY", [](T& t) { TransformXts::SetXY(t, 4, 6); }, {4, 6, 36}, {-3, -7, 3}},
        {"SetXY vector", [](T& t) { TransformXts::SetXY(t, engine::Vec2{4, 6}); }, {4, 6, 36}, {-3, -7, 3}},
        {"SetLocalX", [](T& t) { TransformXts::SetLocalX(t, 5); }, {20, 24, 36}, {5, 2, 3}},
        {"SetLocalY", [](T& t) { TransformXts::SetLocalY(t, 5); }, {12, 30, 36}, {1, 5, 3}},
        {"SetLocalZ", [](T& t) { TransformXts::SetLocalZ(t, 5); }, {12, 24, 40}, {1, 2, 5}},
        {"SetLocalXY", [](T& t) { TransformXts::SetLocalXY(t, 5, 6); }, {20, 32, 36}, {5, 6, 3}},
        {"SetLocalXY vector", [](T& t) { TransformXts::SetLocalXY(t, engine::Vec2{5, 6}); },
         {20, 32, 36}, {5, 6, 3}},
    };
    engine::GameObject* parent = Make("Parent");
    parent->transform().SetPosition({10, 20, 30});
    parent->transform().SetLocalScale({2, 2, 2});
    engine::GameObject* child = Make("Child", parent);
    for (const Case& c : cases) {
        // Every case starts again from local (1, 2, 3); otherwise a coordinate changed by one row
        // would carry over into the next row's expected values.
        child->transform().SetLocalPosition({1, 2, 3});
        c.op(child->transform());
        ExpectNear(child->transform().position(), c.world, "world", c.label);
        ExpectNear(child->transform().localPosition(), c.local, "local", c.label);
    }
}

TEST_F(ScreenXts, SetLayerRecursivelyReachesEveryDescendant) {
    engine::GameObject* root = Make("Root");
    engine::GameObject* a = Make("A", root);
    engine::GameObject* a1 = Make("A1", a);
    engine::GameObject* a2 = Make("A2", a);
    engine::GameObject* b = Make("B", root);
    // B is switched off before B1 is made below it, so the walk has to pass through an inactive
    // object to reach B1.
    b->SetActive(false);  // inactive ones too
    engine::GameObject* b1 = Make("B1", b);
    engine::GameObject* outside = Make("Outside");
    engine::GameObject* tree[] = {root, a, a1, a2, b, b1};

    ObjectXts::SetLayerRecursively(*root, "UI");
    // Ties the name to number 5, which the checks below compare against.
    EXPECT_EQ(engine::LayerMask::NameToLayer("UI"), 5);
    for (auto* o : tree) EXPECT_EQ(o->layer(), 5) << o->name();
    EXPECT_EQ(outside->layer(), 0) << "objects outside the tree keep theirs";

    // Starting at A changes A, A1 and A2 only. The root above and the sibling branch B keep layer
    // 5, so the walk goes down and never up or sideways.
    ObjectXts::SetLayerRecursively(*a, 4);
    for (auto* o : {a, a1, a2}) EXPECT_EQ(o->layer(), 4) << o->name();
    for (auto* o : {root, b, b1}) EXPECT_EQ(o->layer(), 5) << o->name();

    // An unknown name and a number outside 0..31: one error line each, nothing changes.
    size_t before = rt->capture()->Size();
    ObjectXts::SetLayerRecursively(*root, "Water Level");
    // Differs from the known layer name only in case, so the lookup is case-sensitive.
    ObjectXts::SetLayerRecursively(*root, "ui");
    // 32 and -1 are the nearest numbers outside the range on either side.
    ObjectXts::SetLayerRecursively(*root, 32);
    ObjectXts::SetLayerRecursively(*root, -1);
    EXPECT_EQ(rt->capture()->Size(), before + 4);
    // A1 was on 4 and B1 on 5 before the four refused calls, so these two would show a change in
    // either branch.
    EXPECT_EQ(a1->layer(), 4);
    EXPECT_EQ(b1->layer(), 5);
    EXPECT_EQ(engine::LayerMask::LayerToName(2), "Ignore Raycast");
    EXPECT_EQ(engine::LayerMask::NameToLayer(""), -1) << "unnamed layers cannot be looked up";
}

}  // namespace
