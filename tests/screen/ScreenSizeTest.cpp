// Stretching comic pages downward in proportion to their width, per scene.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestContent.h"

namespace {

// A page stretched across a 1280x720 canvas, top-anchored, with no height of its own.
const char* kPage = R"({"objects": [
  {"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "ComicsPage", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
       "sizeDelta": [0, 0]}, {"type": "ScreenSize"}]}]}]})";

TEST(ScreenSizePage, HeightFollowsWidthPerScene) {
    for (const auto& [scene, height] :
         {std::pair{"ComicsScene", 1280 / 1.2f}, std::pair{"Comics2", 1280 / 0.9f}}) {
        SCOPED_TRACE(scene);
        testing_support::TestGame game;
        game.Scene(scene, kPage);
        auto& rt = game.Boot();
        ASSERT_TRUE(rt.LoadScene(scene));
        rt.Step();
        auto* page = engine::GameObject::Find("ComicsPage")->GetComponent<engine::RectTransform>();
        EXPECT_NEAR(page->rect().height, height, 0.01);
        EXPECT_NEAR(page->offsetMin().y, -height, 0.01);
        EXPECT_EQ(page->offsetMax(), engine::Vec2(0, 0));  // the top stays at its anchors
    }
}

}  // namespace
