// Pinning world objects to points of the camera's view, and filling its width with a sprite.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "screen/WorldCameraAnchor.h"
#include "screen/WorldSpriteFullScreen.h"
#include "tests/support/TestContent.h"

using cellbreak::screen::AnchorId;
using cellbreak::screen::WorldCameraAnchor;

namespace {

using testing_support::Screen;

// Pinned starts at (3, 3), away from the middle, so a test that finds it at (0, 0) proves the
// anchor moved it. Its z of 2 differs from the camera's -10 to show which z is kept.
const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 5}]},
  {"name": "Pinned", "position": [3, 3, 2], "components": [{"type": "WorldCameraAnchor", "_anchorId": 4,
                                                            "_camera": "Main Camera"}]},
  {"name": "Backdrop", "components": [{"type": "WorldSpriteFullScreen", "_spriteSize": [2000, 1000],
                                       "_cameraSize": 5, "_pixelsPerUnit": 100, "_scale": [1, 1, 3]}]}]})";

class ScreenWorldCameraAnchor : public ::testing::Test {
protected:
    // The scene file must be written before the runtime boots and loads it. The single Step gives
    // both components a frame to place themselves, so a test can check positions right after Boot.
    engine::Runtime& Boot(int w, int h) {
        game.Scene("View", kScene);
        auto& rt = game.Boot(Screen(w, h));
        EXPECT_TRUE(rt.LoadScene("View"));
        rt.Step();
        return rt;
    }
    // Pinned has no parent, so its local position is also its world position and can be compared
    // with points of the camera's view.
    static engine::Vec3 Pos() {
        return engine::GameObject::Find("Pinned")->transform().localPosition();
    }
    static WorldCameraAnchor* Anchor() {
        return engine::GameObject::Find("Pinned")->GetComponent<WorldCameraAnchor>();
    }
    testing_support::TestGame game;
};

TEST_F(ScreenWorldCameraAnchor, MiddleCenterKeepsItsOwnZ) {
    Boot(1280, 720);
    EXPECT_EQ(Pos(), engine::Vec3(0, 0, 2));
}

TEST_F(ScreenWorldCameraAnchor, EveryAnchorAtRatioTwo) {
    auto& rt = Boot(1440, 720);  // ratio 2, orthographic size 5: the view spans x -10..10, y -5..5
    const struct {
        AnchorId id;
        float x, y;
    } cases[] = {{AnchorId::TopLeft, -10, 5},     {AnchorId::TopCenter, 0, 5},
                 {AnchorId::TopRight, 10, 5},     {AnchorId::MiddleLeft, -10, 0},
                 {AnchorId::MiddleCenter, 0, 0},  {AnchorId::MiddleRight, 10, 0},
                 {AnchorId::BottomLeft, -10, -5}, {AnchorId::BottomCenter, 0, -5},
                 {AnchorId::BottomRight, 10, -5}};
    for (const auto& c : cases) {
        // The same object goes through all nine anchors without a reload, so each case starts from
        // where the last one left it.
        Anchor()->_anchorId = c.id;
        rt.Step();  // a changed anchor moves in the very next frame, the screen unchanged
        EXPECT_EQ(Pos(), engine::Vec3(c.x, c.y, 2)) << static_cast<int>(c.id);
    }
}

TEST_F(ScreenWorldCameraAnchor, FollowsAResizedWindow) {
    auto& rt = Boot(1280, 720);
    Anchor()->_anchorId = AnchorId::MiddleRight;
    rt.Step();
    // The right edge lies at orthographic size times ratio: 5 x 1280 / 720 = 8.89 units, then 5 x
    // 1024 / 768 = 6.67 after the resize. The anchor id stays the same, so only the new screen
    // size can move the object.
    EXPECT_NEAR(Pos().x, 5 * 1280.0f / 720.0f, 1e-4);
    engine::Screen::SetSize(1024, 768);
    rt.Step();
    EXPECT_NEAR(Pos().x, 5 * 1024.0f / 768.0f, 1e-4);
}

TEST_F(ScreenWorldCameraAnchor, FullScreenSpriteFillsTheCameraWidth) {
    auto& rt = Boot(1440, 720);
    // ratio 2 x size 5 x 2 = 20 world units wide; the sprite is 2000 px / 100 = 20 units at scale 1
    engine::Vec3 s = engine::GameObject::Find("Backdrop")->transform().localScale();
    EXPECT_FLOAT_EQ(s.x, 1.0f);
    EXPECT_FLOAT_EQ(s.y, 1.0f);
    // The z scale comes straight from _scale and takes no part in the fitting.
    EXPECT_FLOAT_EQ(s.z, 3.0f);
    engine::Screen::SetSize(1080, 720);  // ratio 1.5: 15 units
    rt.Step();
    // The sprite is still 20 units wide at scale 1, so 15 / 20 = 0.75.
    EXPECT_FLOAT_EQ(engine::GameObject::Find("Backdrop")->transform().localScale().x, 0.75f);
}

}  // namespace
