// What canvases add to the frame's draw list.

#include <memory>

#include "engine/core/RenderList.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using ui_testing::UiFixture;

namespace {

class UiRender : public UiFixture {
protected:
    std::vector<DrawItem> UiItems() {
        std::vector<DrawItem> out;
        for (auto& d : RenderList::Collect())
            if (d.layer >= DrawItem::kCanvasLayer - 1000) out.push_back(d);
        return out;
    }
};

TEST_F(UiRender, ImageFillAndPlacementReachTheDrawItem) {
    // Scale 1.6; the bar is 100x20 units with its lower-left corner 50 units right of and 10
    // units above the canvas centre.
    Load(R"({"objects": [{"name": "UI", "components": [{"type": "Canvas", "sortingOrder": 3},
        {"type": "CanvasScaler", "uiScaleMode": 1}],
      "children": [{"name": "Bar", "components": [
        {"type": "RectTransform", "pivot": [0, 0], "anchoredPosition": [50, 10], "sizeDelta": [100, 20]},
        {"type": "Image", "color": [1, 0, 0, 0.5], "imageType": 3, "fillMethod": 0, "fillOrigin": 1,
         "fillAmount": 0.25}]}]}]})");
    auto items = UiItems();
    ASSERT_EQ(items.size(), 1u);
    const DrawItem& d = items[0];
    EXPECT_EQ(d.kind, DrawItem::Kind::Image);
    EXPECT_EQ(d.layer, DrawItem::kCanvasLayer + 3);
    EXPECT_EQ(d.fill, DrawItem::Fill::Horizontal);
    EXPECT_EQ(d.fillOrigin, 1);
    EXPECT_FLOAT_EQ(d.fillAmount, 0.25f);
    EXPECT_EQ(d.color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(d.sprite, nullptr);
    // Centre (640 + 1.6 * 100, 360 + 1.6 * 20) in bottom-left pixels, drawn from the top.
    EXPECT_NEAR(d.center.x, 800, 1e-3);
    EXPECT_NEAR(d.center.y, 720 - 392, 1e-3);
    EXPECT_NEAR(d.size.x, 160, 1e-3);
    EXPECT_NEAR(d.size.y, 32, 1e-3);
}

TEST_F(UiRender, FillMethodsAndClamping) {
    struct Case {
        int type, method;
        float amount;
        DrawItem::Fill fill;
        float drawn;
    };
    const Case cases[] = {
        {3, 0, 0.4f, DrawItem::Fill::Horizontal, 0.4f},
        {3, 1, 0.4f, DrawItem::Fill::Vertical, 0.4f},
        {3, 4, 0.4f, DrawItem::Fill::Radial360, 0.4f},
        {3, 4, 1.7f, DrawItem::Fill::Radial360, 1.0f},
        {3, 1, -2.0f, DrawItem::Fill::Vertical, 0.0f},
        {0, 0, 0.4f, DrawItem::Fill::None, 1.0f},
    };
    Load(R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}],
             "children": [{"name": "I", "components": [{"type": "Image"}]}]}]})");
    auto* image = Get<Image>("I");
    for (const Case& c : cases) {
        image->type = c.type;
        image->fillMethod = c.method;
        image->fillAmount = c.amount;
        auto items = UiItems();
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].fill, c.fill) << c.type << "/" << c.method;
        EXPECT_FLOAT_EQ(items[0].fillAmount, c.drawn) << c.amount;
    }
}

TEST_F(UiRender, HierarchyOrderGroupsAndWhatIsLeftOut) {
    Load(R"({"objects": [
      {"name": "Top", "components": [{"type": "Canvas", "sortingOrder": 5}],
       "children": [{"name": "T1", "components": [{"type": "Image"}]}]},
      {"name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "A", "components": [{"type": "Image"}], "children": [{"name": "A1", "components": [{"type": "Image"}]}]},
        {"name": "Off", "components": [{"type": "Image", "enabled": false}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Image"}]},
        {"name": "Clear", "components": [{"type": "Image", "color": [1, 1, 1, 0]}]},
        {"name": "Group", "components": [{"type": "CanvasGroup", "alpha": 0.5}], "children": [
          {"name": "G1", "components": [{"type": "Image", "color": [1, 1, 1, 0.5]}]},
          {"name": "Inner", "components": [{"type": "CanvasGroup", "alpha": 0.5}],
           "children": [{"name": "G2", "components": [{"type": "Image"}]}]}]},
        {"name": "Popup", "components": [{"type": "Canvas", "overrideSorting": true, "sortingOrder": 9}],
         "children": [{"name": "P1", "components": [{"type": "Image"}]}]},
        {"name": "Plain", "components": [{"type": "Canvas"}], "children": [{"name": "N1", "components": [{"type": "Image"}]}]},
        {"name": "B", "components": [{"type": "Image"}]}]}]})");
    auto items = UiItems();
    // Layer 0 in hierarchy order, then layer 5, then the overriding nested canvas at 9.
    std::vector<std::pair<int64_t, float>> got;
    for (auto& d : items) got.emplace_back(d.layer, d.color.a);
    std::vector<std::pair<int64_t, float>> want{{0, 1}, {0, 1}, {0, 0.25f}, {0, 0.25f},
                                                {0, 1}, {0, 1}, {5, 1},     {9, 1}};
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].first, want[i].first) << i;
        EXPECT_FLOAT_EQ(got[i].second, want[i].second) << i;
    }
    // Turning things off removes them at once.
    Obj("UI")->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(UiItems().size(), 1u);  // only the other canvas
    Obj("Top")->SetActive(false);
    EXPECT_TRUE(UiItems().empty());
}

TEST_F(UiRender, TextFieldsAndAlignment) {
    Load(
        R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "scaleFactor": 2}],
        "children": [{"name": "Label", "scale": 1.5, "components": [{"type": "RectTransform", "sizeDelta": [200, 40]},
          {"type": "Text", "text": "Привет", "fontSize": 20, "fontStyle": 1, "color": "#FF000080"}]}]}]})");
    auto* text = Get<Text>("Label");
    const int wantH[9] = {0, 1, 2, 0, 1, 2, 0, 1, 2};
    const int wantV[9] = {0, 0, 0, 1, 1, 1, 2, 2, 2};
    for (int a = 0; a < 9; ++a) {
        text->alignment = a;
        auto items = UiItems();
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].alignH, wantH[a]) << a;
        EXPECT_EQ(items[0].alignV, wantV[a]) << a;
    }
    const DrawItem d = UiItems()[0];
    EXPECT_EQ(d.kind, DrawItem::Kind::Text);
    EXPECT_EQ(d.text, "Привет");
    EXPECT_FLOAT_EQ(d.fontSize, 60);  // 20 x canvas scale 2 x local scale 1.5
    EXPECT_TRUE(d.bold);
    EXPECT_NEAR(d.color.a, 128 / 255.0f, 1e-4);
    EXPECT_NEAR(d.size.x, 600, 1e-3);
    EXPECT_FALSE(text->raycastTarget);  // text does not take the pointer unless asked
    text->text.clear();
    EXPECT_TRUE(UiItems().empty());
}

TEST_F(UiRender, RotationDrawsRotatedAndPreserveAspectFits) {
    Load(R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "R", "rotation": 30, "components": [{"type": "RectTransform", "sizeDelta": [100, 50]}, {"type": "Image"}]}]}]})");
    auto items = UiItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FLOAT_EQ(items[0].rotation, -30);  // counter-clockwise in the world, clockwise on screen
    EXPECT_NEAR(items[0].size.x, 100, 1e-3);  // the unrotated size; the backend rotates
    EXPECT_NEAR(items[0].center.x, 640, 1e-3);
    EXPECT_NEAR(items[0].center.y, 360, 1e-3);

    // A 2:1 sprite in a 100x100 rectangle with the pivot at the bottom keeps 100x50 at the bottom.
    auto sprite = std::make_shared<Sprite>();
    sprite->width = 64;
    sprite->height = 32;
    auto* image = Get<Image>("R");
    image->gameObject().transform().SetLocalRotation(0);
    image->sprite = sprite;
    image->preserveAspect = true;
    image->rectTransform()->sizeDelta = {100, 100};
    image->rectTransform()->pivot = {0.5f, 0};
    items = UiItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0].size.x, 100, 1e-3);
    EXPECT_NEAR(items[0].size.y, 50, 1e-3);
    EXPECT_NEAR(items[0].center.y, 720 - (360 + 25), 1e-3);
}

}  // namespace

// A still frame is not presented again when its list hashes the same. A picture made from a
// file and freed can leave its address to the next one (a promotion window showing another
// game's banner in the same place): the hash must still tell them apart.
TEST(RenderListHash, APictureAtTheAddressOfAFreedOneIsAnotherPicture) {
    // One block of memory for both: the second picture is made where the first was freed.
    alignas(Sprite) unsigned char place[sizeof(Sprite)];
    auto* first = std::construct_at(reinterpret_cast<Sprite*>(place));
    first->file = "/data/promo/first_Banner.png";
    DrawItem item;
    item.kind = DrawItem::Kind::Image;
    item.sprite = std::shared_ptr<Sprite>(first, [](Sprite*) {});  // the block owns it
    const uint64_t firstItem = RenderList::HashItem(item), firstList = RenderList::Hash({item});
    EXPECT_EQ(firstItem, RenderList::HashItem(item));
    std::destroy_at(first);
    auto* second = std::construct_at(reinterpret_cast<Sprite*>(place));
    second->file = "/data/promo/second_Banner.png";
    item.sprite = std::shared_ptr<Sprite>(second, [](Sprite*) {});
    ASSERT_EQ(static_cast<void*>(item.sprite.get()), static_cast<void*>(place));
    EXPECT_NE(firstItem, RenderList::HashItem(item));
    EXPECT_NE(firstList, RenderList::Hash({item}));
    std::destroy_at(second);
}
