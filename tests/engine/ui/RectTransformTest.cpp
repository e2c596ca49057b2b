// RectTransform layout, the canvas root rectangle and CanvasScaler's scale.

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using ui_testing::UiFixture;

namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3) << "x";
    EXPECT_NEAR(r.y, y, 1e-3) << "y";
    EXPECT_NEAR(r.width, w, 1e-3) << "width";
    EXPECT_NEAR(r.height, h, 1e-3) << "height";
}

class UiLayout : public UiFixture {};

// 1280x720 against 800x600 matched on width: 1.6 pixels per unit, a canvas of 800x450 units.
TEST_F(UiLayout, StretchedAndPointAnchorsUnderScaler) {
    Load(R"({"objects": [{"name": "UI", "components": [
        {"type": "Canvas"},
        {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [800, 600], "matchWidthOrHeight": 0}],
      "children": [
        {"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                          "sizeDelta": [-40, -60], "anchoredPosition": [-10, -10]}],
         "children": [{"name": "Corner", "components": [{"type": "RectTransform", "anchorMin": [1, 1],
             "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [100, 50], "anchoredPosition": [-10, -10]}]}]},
        {"name": "Centre", "components": [{"type": "RectTransform", "pivot": [0, 0], "sizeDelta": [200, 100]}]}]}]})");
    auto* panel = Get<RectTransform>("Panel");
    EXPECT_EQ(panel->offsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(panel->offsetMax(), (Vec2{-30, -40}));
    ExpectRect(panel->rect(), -380, -195, 760, 390);
    ExpectRect(panel->ScreenRect(), 16, 32, 1216, 624);

    auto* corner = Get<RectTransform>("Corner");
    ExpectRect(corner->ScreenRect(), 1056, 560, 160, 80);
    // The Transform carries the layout: the pivot sits at the parent's upper-right corner less 10.
    EXPECT_NEAR(corner->transform().localPosition().x, 370, 1e-3);
    EXPECT_NEAR(corner->transform().localPosition().y, 185, 1e-3);

    ExpectRect(Get<RectTransform>("Centre")->ScreenRect(), 640, 360, 320, 160);
    // The canvas itself covers the screen, and its Transform maps canvas units to pixels.
    auto* root = Get<RectTransform>("UI");
    ExpectRect(root->rect(), -400, -225, 800, 450);
    ExpectRect(root->ScreenRect(), 0, 0, 1280, 720);
    EXPECT_NEAR(Obj("UI")->transform().localScale().x, 1.6f, 1e-5);
}

TEST_F(UiLayout, OffsetSettersMoveOneCornerOnly) {
    Load(R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}],
        "children": [{"name": "E", "components": [{"type": "RectTransform", "anchorMin": [0.1, 0.2],
                      "anchorMax": [0.6, 0.9], "pivot": [0.2, 0.7]}]}]}]})");
    auto* e = Get<RectTransform>("E");
    // Anchors span x 128..768 and y 144..648 of the 1280x720 canvas.
    e->SetOffsetMin({5, 6});
    Rect afterMin = e->ScreenRect();
    e->SetOffsetMax({-7, -8});
    EXPECT_NEAR(e->offsetMin().x, 5, 1e-4);
    EXPECT_NEAR(e->offsetMin().y, 6, 1e-4);
    EXPECT_NEAR(e->offsetMax().x, -7, 1e-4);
    EXPECT_NEAR(e->offsetMax().y, -8, 1e-4);
    ExpectRect(e->ScreenRect(), 133, 150, 628, 490);
    // Setting offsetMax left the lower-left corner where offsetMin had put it.
    EXPECT_NEAR(afterMin.x, 133, 1e-3);
    EXPECT_NEAR(afterMin.y, 150, 1e-3);

    e->SetSizeWithCurrentAnchors(0, 300);
    EXPECT_NEAR(e->rect().width, 300, 1e-3);
}

TEST_F(UiLayout, FollowsScreenResizeParentScaleAndDirectMoves) {
    Load(R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "Tag", "components": [{"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0],
                                        "pivot": [1, 0], "anchoredPosition": [-20, 30], "sizeDelta": [100, 40]}]},
        {"name": "Box", "scale": 2, "components": [{"type": "RectTransform"}],
         "children": [{"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                                                       "anchorMax": [1, 1], "sizeDelta": [0, 0]}]}]},
        {"name": "Group", "children": [{"name": "Cover", "components": [{"type": "RectTransform",
            "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]}]}]}]})");
    auto* tag = Get<RectTransform>("Tag");
    ExpectRect(tag->ScreenRect(), 1160, 30, 100, 40);
    // A scaled parent scales what lies in it about its pivot.
    ExpectRect(Get<RectTransform>("Fill")->ScreenRect(), 540, 260, 200, 200);
    // A plain object in between passes the canvas rectangle through.
    ExpectRect(Get<RectTransform>("Cover")->ScreenRect(), 0, 0, 1280, 720);

    Screen::SetSize(1000, 500);
    ExpectRect(tag->ScreenRect(), 880, 30, 100, 40);  // still in the lower-right corner

    // Moving the Transform (as tweens and animations do) moves the element.
    Vec3 p = tag->transform().localPosition();
    tag->transform().SetLocalPosition({p.x - 50, p.y, p.z});
    Frame();
    EXPECT_NEAR(tag->anchoredPosition.x, -70, 1e-3);
    EXPECT_NEAR(tag->anchoredPosition.y, 30, 1e-3);
    ExpectRect(tag->ScreenRect(), 830, 30, 100, 40);
    // Writing anchoredPosition wins over the position it last laid out.
    tag->anchoredPosition = {0, 0};
    ExpectRect(tag->ScreenRect(), 900, 0, 100, 40);
}

struct ScaleCase {
    int width, height;
    int mode, match;
    float weight;
    float expected;
};

class UiCanvasScaler : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(UiCanvasScaler, EffectiveScaleAndCanvasSize) {
    const ScaleCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    Load(R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"},
        {"type": "CanvasScaler", "uiScaleMode": )" +
         std::to_string(c.mode) + R"(, "scaleFactor": 2, "screenMatchMode": )" +
         std::to_string(c.match) + R"(, "matchWidthOrHeight": )" + std::to_string(c.weight) +
         "}]}]}");
    auto* scaler = Get<CanvasScaler>("UI");
    EXPECT_NEAR(scaler->effectiveScale(), c.expected, 1e-4);
    EXPECT_NEAR(Get<Canvas>("UI")->scaleFactor(), c.expected, 1e-4);
    EXPECT_NEAR(scaler->canvasSize().x, c.width / c.expected, 1e-2);
    EXPECT_NEAR(scaler->canvasSize().y, c.height / c.expected, 1e-2);
    // Game code reads the canvas height through the scaler's own RectTransform.
    EXPECT_NEAR(scaler->gameObject().GetComponent<RectTransform>()->rect().height,
                c.height / c.expected, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, UiCanvasScaler,
    ::testing::Values(
        // 1280x720 against 800x600: width ratio 1.6, height ratio 1.2.
        ScaleCase{1280, 720, 1, 0, 0.0f, 1.6f}, ScaleCase{1280, 720, 1, 0, 1.0f, 1.2f},
        ScaleCase{1280, 720, 1, 0, 0.5f, std::sqrt(1.6f * 1.2f)},  // log blend: the geometric mean
        ScaleCase{1280, 720, 1, 0, 0.25f, std::pow(1.6f, 0.75f) * std::pow(1.2f, 0.25f)},
        ScaleCase{1280, 720, 1, 1, 0.0f, 1.2f}, ScaleCase{1280, 720, 1, 2, 0.0f, 1.6f},
        // 1024x768 has the reference's 4:3 shape: every mode agrees.
        ScaleCase{1024, 768, 1, 0, 0.0f, 1.28f}, ScaleCase{1024, 768, 1, 0, 1.0f, 1.28f},
        ScaleCase{1024, 768, 1, 1, 0.0f, 1.28f}, ScaleCase{1024, 768, 1, 2, 0.0f, 1.28f},
        // Constant pixel size ignores the screen.
        ScaleCase{1280, 720, 0, 0, 0.0f, 2.0f}, ScaleCase{1024, 768, 0, 0, 0.0f, 2.0f}));

TEST_F(UiLayout, UnusableScalerSettingsAreReportedAndFallBack) {
    Load(R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"},
        {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [0, 600]}]}]})");
    EXPECT_TRUE(log->Contains("CanvasScaler on 'UI': referenceResolution must be positive"));
    EXPECT_NEAR(Get<CanvasScaler>("UI")->effectiveScale(), 1.6f, 1e-4);  // as with 800x600
}

}  // namespace
