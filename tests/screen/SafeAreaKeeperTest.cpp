// Tap targets stay inside the safe area, clear of the arrows, and remark bubbles stay clear of
// them: the rule on its own, then every episode view of the real content on several screen shapes,
// with and without notches.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/backend/headless/Runtime.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/episodes/EP1MoveControll.h"
#include "game/episodes/EP2MoveControll.h"
#include "game/episodes/EP3MoveControll.h"
#include "game/shell/Remarks.h"
#include "screen/SafeAreaKeeper.h"
#include "tests/support/TestContent.h"

namespace {

using cellbreak::screen::IntoArea;
using cellbreak::screen::SafeAreaKeeper;
using engine::Rect;

bool Inside(const Rect& box, const Rect& area) {
    constexpr float e = 0.5f;  // rounding of the conversions between pixels and units
    return box.x >= area.x - e && box.xMax() <= area.xMax() + e && box.y >= area.y - e &&
           box.yMax() <= area.yMax() + e;
}
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}
// A tap target's box on the screen (pixels, bottom-left origin): its interface rectangle or its
// sprite's bounds; nothing when it is inactive or out of sight.
std::optional<Rect> BoxOf(engine::GameObject* obj) {
    if (!obj || !obj->activeInHierarchy()) return std::nullopt;
    Rect box;
    if (auto* rt = obj->GetComponent<engine::RectTransform>()) {
        box = rt->ScreenRect();
    } else if (auto* sprite = obj->GetComponent<engine::SpriteRenderer>()) {
        engine::Bounds b = sprite->bounds();
        engine::Vec3 lo = engine::Camera::main()->WorldToScreenPoint(b.min);
        engine::Vec3 hi = engine::Camera::main()->WorldToScreenPoint(b.max);
        box = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    } else {
        return std::nullopt;
    }
    Rect screen{0, 0, float(engine::Screen::width()), float(engine::Screen::height())};
    bool seen = box.x < screen.xMax() && screen.x < box.xMax() && box.y < screen.yMax() &&
                screen.y < box.yMax();
    return seen ? std::optional<Rect>(box) : std::nullopt;
}

std::string Show(const Rect& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " +
           std::to_string(int(r.width)) + " x " + std::to_string(int(r.height)) + ")";
}

TEST(SafeAreaKeeper, MovesABoxInsideTheAreaByItsOverflow) {
    const Rect area{100, 50, 1000, 600};
    struct Case {
        const char* what;
        Rect box;
        float dx, dy;
    } cases[] = {
        {"inside", {200, 100, 50, 50}, 0, 0},
        {"into the left inset", {80, 100, 50, 50}, 20, 0},
        {"into the right inset", {1080, 100, 50, 50}, -30, 0},
        {"into the bottom inset", {200, 20, 50, 50}, 0, 30},
        {"into the top corner", {1090, 630, 50, 50}, -40, -30},
        {"wider than the area", {0, 100, 1200, 50}, 0, 0},
        {"wider, off centre", {50, 100, 1200, 50}, -50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Vec2 move = IntoArea(c.box, area);
        EXPECT_FLOAT_EQ(move.x, c.dx);
        EXPECT_FLOAT_EQ(move.y, c.dy);
    }
}

class ViewsOnScreens : public ::testing::TestWithParam<std::pair<std::string, Rect>> {};

// Scenery that takes a press of its own besides the navigation's arrows (uses of the panel's
// items, the views' own controllers, items to take).
const std::pair<std::string_view, std::string_view> kSceneryTaps[] = {
    {"ToiletAmbry", "KeyForElectricShield"},
    {"HallwayElectricShieldNight", "Shield"},
    {"AmbryRoom2", "Doors"},
    {"AmbryRoom2", "ItemUse2"},
    {"AmbryRoom2", "ItemUse3"},
    {"Print1", "MakeShot2"},
    {"Print2", "MakeShot2"},
    {"HallDoor", "CalUse"},
    {"HallDoor", "HallDoorUse"},
    {"HallTable", "Water"},
    {"SecurDoor", "ScanItem"},
    {"SecurPC", "ScreenInput"},
    {"SecretaryTable", "KeyForConsul"},
    {"SecretaryTable", "KeyForExit"},
    {"ConsulSafe", "Picture"},
    {"ConsulSafe", "SafeClosed"},
    {"ExitRoom", "LockItem"},
    {"ExitRoom", "FinishEP2"},
};

// Every view, as a player first enters it (the remark showing): each tap target (the view's
// arrows and doors, the inventory panel, hint buttons) lies in the safe area, no door or other
// scenery that takes a press lies under an arrow, and the bubble covers no arrow, panel or hint
// button.
TEST_P(ViewsOnScreens, TargetsInsideSafeAreaAndBubblesClearOfThem) {
    auto [size, insets] = GetParam();
    int w = std::stoi(size), h = std::stoi(size.substr(size.find('x') + 1));
    engine::RuntimeOptions o = testing_support::Screen(w, h);
    if (insets.x || insets.y || insets.width || insets.height) o.safeAreaInsets = insets;
    o.contentDir = CELLBREAK_CONTENT_DIR;
    o.logToStderr = false;
    o.logToFile = false;
    engine::Runtime rt(o);
    const std::filesystem::path scenes = std::filesystem::path(CELLBREAK_CONTENT_DIR) / "scenes";
    int views = 0, bubbles = 0;
    for (std::string_view view : cellbreak::shell::Remarks::GameViews()) {
        std::string name(view);
        if (!std::filesystem::exists(scenes / (name + ".json"))) continue;  // a later episode
        ASSERT_TRUE(rt.LoadScene(name)) << name;
        for (int i = 0; i < 5; ++i) rt.Step();
        ++views;
        const Rect safe = engine::Screen::safeArea();
        std::vector<Rect> targets;  // everything tapped in the view
        std::vector<Rect> arrows;   // the chevrons, the panel and the hint buttons among them
        std::vector<std::pair<std::string, Rect>> graphTargets;  // the graph's, by object
        std::vector<std::pair<std::string, Rect>> chevrons;
        for (const auto* graph : {&cellbreak::episodes::EP1MoveControll::EpisodeGraph(),
                                  &cellbreak::episodes::EP2MoveControll::EpisodeGraph(),
                                  &cellbreak::episodes::EP3MoveControll::EpisodeGraph()})
            for (const auto& arrow : graph->arrows) {
                if (arrow.view != name) continue;
                engine::GameObject* obj = engine::GameObject::Find(arrow.object);
                auto box = BoxOf(obj);
                if (!box) continue;
                targets.push_back(*box);
                graphTargets.emplace_back(arrow.object, *box);
                auto* sprite = obj->GetComponent<engine::SpriteRenderer>();
                if (sprite && sprite->sprite && sprite->sprite->path.ends_with("/Arrow")) {
                    arrows.push_back(*box);
                    chevrons.emplace_back(arrow.object, *box);
                }
            }
        for (const auto& [view, object] : kSceneryTaps)
            if (view == name)
                if (auto box = BoxOf(engine::GameObject::FindIncludingInactive(object)))
                    graphTargets.emplace_back(object, *box);
        // One press on a chevron leads one way: no door or other target of the view (whether
        // its way is open yet or not) lies under it.
        for (const auto& [chevron, c] : chevrons) {
            for (const auto& [other, t] : graphTargets) {
                if (other == chevron) continue;
                EXPECT_FALSE(Overlap(c, t))
                    << name << " at " << size << ": the arrow " << chevron << " " << Show(c)
                    << " lies on " << other << " " << Show(t);
            }
        }
        for (const auto& obj : engine::Engine::Get().objects())
            if (obj->name() == "Inventory" || obj->name().starts_with("HintButton"))
                if (auto box = BoxOf(obj.get())) {
                    targets.push_back(*box);
                    arrows.push_back(*box);
                }
        EXPECT_FALSE(arrows.empty()) << name;
        for (const Rect& t : targets)
            EXPECT_TRUE(Inside(t, safe)) << name << " at " << size << ": a target " << Show(t)
                                         << " outside the safe area " << Show(safe);
        engine::GameObject* bubble = engine::GameObject::Find("TextImage");
        if (!bubble) continue;
        ++bubbles;
        Rect b = bubble->GetComponent<engine::RectTransform>()->ScreenRect();
        for (const Rect& t : arrows)
            EXPECT_FALSE(Overlap(b, t)) << name << " at " << size << ": the remark bubble "
                                        << Show(b) << " covers a target " << Show(t);
    }
    EXPECT_GT(views, 0);
    EXPECT_GT(bubbles, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, ViewsOnScreens,
                         ::testing::Values(std::pair{std::string("1280x720"), Rect{}},
                                           std::pair{std::string("1024x768"), Rect{}},
                                           std::pair{std::string("2340x1080"), Rect{}},
                                           std::pair{std::string("2340x1080"),
                                                     Rect{132, 63, 132, 0}},
                                           std::pair{std::string("1280x720"), Rect{60, 30, 90, 24}},
                                           std::pair{std::string("1024x768"), Rect{0, 48, 0, 40}}),
                         [](const auto& info) {
                             const Rect& i = info.param.second;
                             return info.param.first +
                                    (i.x || i.y || i.width || i.height ? "_notched" : "");
                         });

class KeptArrow : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RuntimeOptions o = testing_support::Screen(1280, 720, Rect{0, 100, 0, 0});
        o.contentDir = CELLBREAK_CONTENT_DIR;
        o.logToStderr = false;
        o.logToFile = false;
        rt = std::make_unique<engine::Runtime>(o);
    }
    void TearDown() override { engine::Screen::ClearSafeArea(); }
    float Y(const char* name) {
        auto* obj = engine::GameObject::FindIncludingInactive(name);
        return obj ? obj->transform().position().y : 12345;
    }
    std::unique_ptr<engine::Runtime> rt;
};

TEST_F(KeptArrow, GoesBackHomeWhenTheInsetGoesAndStaysOutOfReachWhenHidden) {
    ASSERT_TRUE(rt->LoadScene("GratingLock"));
    rt->Step();
    rt->Step();
    EXPECT_GT(Y("GratingLockDownButton"), -4.0f);        // lifted out of the bottom inset
    EXPECT_FLOAT_EQ(Y("GratingLockUpButton"), -100.0f);  // out of reach on purpose: left there
    engine::Screen::ClearSafeArea();
    rt->Step();
    EXPECT_NEAR(Y("GratingLockDownButton"), -4.0f, 1e-4f);
}

}  // namespace
