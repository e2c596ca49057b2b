// Fitting a view to the screen's aspect ratio and recording it as the place to continue in.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "screen/ScreenResizer.h"
#include "tests/support/TestContent.h"

using cellbreak::screen::ScreenResizer;

namespace {

using testing_support::Screen;

// Checks the scale chosen for a screen's aspect ratio, first as a plain function and then on a
// loaded view. View builds the scene for a given episode, and each row boots a game at its own
// screen size, loads that scene, steps once and reads the resulting scales and the saved scene
// name.
TEST(ScreenResizerScale, AspectTable) {
    struct Case {
        float aspect;
        float scale;
    };
    // The rows sit on both sides of each step. The lower bounds belong to the smaller scale, so
    // 1.4 gives 1.55 and 1.41 gives 1.75, but 1.9 itself already gives 2.2.
    const Case cases[] = {
        {1.0f, 1.5f},
        {1.18f, 1.5f},
        {1.19f, 1.55f},
        {4.0f / 3.0f, 1.55f},
        {1.4f, 1.55f},
        {1.41f, 1.75f},
        {1.6f, 1.75f},
        {1.61f, 1.8f},
        {16.0f / 9.0f, 1.8f},
        {1.8f, 1.8f},
        {1.85f, 1.9f},
        {1.8999f, 1.9f},
        {1.9f, 2.2f},
        {2.0f, 2.2f},
        {19.5f / 9.0f, 2.2f},
        {1600.0f / 1000.0f, 1.75f},  // an exact bound computed from pixels stays on its side
        {1800.0f / 1000.0f, 1.8f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ScreenResizer::ScaleForAspect(c.aspect), c.scale) << c.aspect;
}

// A view with a camera, a resized root and a back button, for one episode.
std::string View(int episode) {
    return R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
      {"name": "Back", "sprite": {"size": [1, 1]}},
      {"name": "ViewRoot", "components": [{"type": "ScreenResizer", "mainCamera": "Main Camera",
                                           "backButton": "Back", "episodeNumber": )" +
           std::to_string(episode) + "}]}]}";
}

TEST(ScreenResizerView, ScalesEpisodeOneAndTwoRecordsEveryEpisode) {
    struct Case {
        int episode, width, height;
        float scale, back;
    };
    // 1024 / 768 is about 1.33 and gives 1.55; 1560 / 720 is about 2.17 and gives 2.2. The back
    // button gets 1.75 whatever the aspect.
    const Case cases[] = {{1, 1280, 720, 1.8f, 1.75f},
                          {2, 1024, 768, 1.55f, 1.75f},
                          {1, 1560, 720, 2.2f, 1.75f},
                          {3, 1280, 720, 1.0f, 1.0f}};  // episode 3 keeps its scale
    for (const Case& c : cases) {
        SCOPED_TRACE(c.episode * 10000 + c.width);
        testing_support::TestGame game;
        game.Scene("Hallway", View(c.episode));
        auto& rt = game.Boot(Screen(c.width, c.height));
        ASSERT_TRUE(rt.LoadScene("Hallway"));
        rt.Step();
        // Holds for episode 3 as well, whose scales are left alone.
        EXPECT_EQ(engine::PlayerPrefs::GetString("SavedScene"), "Hallway");
        EXPECT_FLOAT_EQ(engine::GameObject::Find("ViewRoot")->transform().localScale().x, c.scale);
        EXPECT_FLOAT_EQ(engine::GameObject::Find("ViewRoot")->transform().localScale().y, c.scale);
        EXPECT_FLOAT_EQ(engine::GameObject::Find("ViewRoot")->transform().localScale().z, 1.0f);
        EXPECT_FLOAT_EQ(engine::GameObject::Find("Back")->transform().localScale().x, c.back);
    }
}

}  // namespace
