// The global light: one for the run, at the saved brightness + 0.8, set by the pause panel's
// slider, and the world sprites lit by it.

#include "engine/core/RenderList.h"
#include "engine/core/Screen.h"
#include "engine/ui/Slider.h"
#include "game/shell/GlobalLightController.h"
#include "game/shell/SceneLight.h"
#include "tests/game/shell/ShellFixture.h"

using cellbreak::shell::GlobalLightController;
using engine::PlayerPrefs;

namespace {

// Opens scenes holding the light, the pause panel and one coloured wall, then reads the result in
// two places: the intensity on the light and the items that RenderList::Collect returns. A stored
// or slider value v gives intensity v + 0.8, which reaches the screen as a sheet one layer above
// the world while the wall keeps its own colour. Tests that store a value boot first, write the
// key and only then open the scene, so that the light finds it when it starts.
class ShellLight : public shell_testing::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        const std::string view = R"({"prefab": "LoadingScreen"}, {"prefab": "GlobalLight"},
            {"prefab": "PauseController"},
            {"name": "Wall", "sprite": {"size": [4, 4], "color": [1, 0.5, 0.25, 1]}})";
        // Both scenes carry their own GlobalLight, so moving from one to the other brings a second
        // light that has to give way to the first.
        Scene("Hallway", view);
        Scene("Toilet", view);
    }
    static engine::Color WallColor() {
        // Takes the wall to be a world item more than 100 pixels wide. If there is none, the
        // default colour is returned and the comparisons decide.
        for (const auto& item : engine::RenderList::Collect())
            if (item.layer == engine::DrawItem::kWorldLayer && item.size.x > 100) return item.color;
        return {};
    }
};

TEST_F(ShellLight, SavedBrightnessPlusPointEightAndOneLightForTheRun) {
    Boot();
    PlayerPrefs::SetFloat("LightIntensity", 0.5f);
    Open("Hallway");
    GlobalLightController* light = GlobalLightController::Instance();
    ASSERT_TRUE(light);
    EXPECT_FLOAT_EQ(light->light()->intensity, 1.3f);
    engine::SceneManager::LoadScene("Toilet");
    Step(2);
    EXPECT_EQ(GlobalLightController::Instance(), light);
    int lights = 0;
    // Destroyed objects can still be in the engine's list, so they are left out of the count.
    for (auto& o : game.rt().engine().objects())
        if (!o->IsDestroyed() && o->GetComponent<GlobalLightController>()) ++lights;
    EXPECT_EQ(lights, 1);
}

TEST_F(ShellLight, NothingStoredShinesAtPointEightAndDimsTheWorld) {
    Open("Hallway");
    EXPECT_FLOAT_EQ(GlobalLightController::Instance()->light()->intensity, 0.8f);
    // The wall keeps its colour; a black sheet of 0.2 over the whole world, under the
    // interface, darkens it to 0.8 of it (the clear colour under the world is black).
    engine::Color c = WallColor();
    EXPECT_NEAR(c.r, 1.0f, 1e-5);
    EXPECT_NEAR(c.g, 0.5f, 1e-5);
    EXPECT_NEAR(c.b, 0.25f, 1e-5);
    int sheets = 0;
    for (const auto& item : engine::RenderList::Collect()) {
        if (item.layer != engine::DrawItem::kWorldLayer + 1) continue;
        ++sheets;
        EXPECT_FALSE(item.sprite);
        EXPECT_NEAR(item.color.r + item.color.g + item.color.b, 0.0f, 1e-5);
        EXPECT_NEAR(item.color.a, 0.2f, 1e-5);
        EXPECT_EQ(item.size.x, static_cast<float>(engine::Screen::width()));
        EXPECT_EQ(item.size.y, static_cast<float>(engine::Screen::height()));
        EXPECT_EQ(item.center.x, engine::Screen::width() / 2.0f);
    }
    // The checks in the loop would pass if no sheet were drawn at all; the count rules that out,
    // and a doubled sheet as well.
    EXPECT_EQ(sheets, 1);
    // The 0.8 comes from a missing key read as 0, and merely opening the scene must not write one.
    EXPECT_FALSE(PlayerPrefs::HasKey("LightIntensity"));
}

TEST_F(ShellLight, TheSliderSetsTheLightAndSavesTheValue) {
    Open("Hallway");
    Tap("PauseVoid");
    Step();
    auto* slider = Obj("BrightnessSlider")->GetComponent<engine::Slider>();
    // 0.5 + 0.8 gives 1.3, which is above 1, so the sheet has to brighten instead of darken.
    slider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(GlobalLightController::Instance()->light()->intensity, 1.3f);
    EXPECT_EQ(PlayerPrefs::GetFloat("LightIntensity"), 0.5f);
    bool washed = false;  // above 1 a wash brightens the world, under the interface
    for (const auto& item : engine::RenderList::Collect())
        if (item.layer == engine::DrawItem::kWorldLayer + 1) washed = item.color.a > 0;
    EXPECT_TRUE(washed);
    EXPECT_EQ(WallColor().r, 1.0f);
}

// Opening the panel has to move the slider to the stored 0.35 without writing a different value
// back to the key.
TEST_F(ShellLight, TheSliderStartsAtTheSavedValue) {
    Boot();
    PlayerPrefs::SetFloat("LightIntensity", 0.35f);
    Open("Hallway");
    Tap("PauseVoid");
    Step();
    EXPECT_FLOAT_EQ(Obj("BrightnessSlider")->GetComponent<engine::Slider>()->value, 0.35f);
    EXPECT_EQ(PlayerPrefs::GetFloat("LightIntensity"), 0.35f);
}

}  // namespace
