// The image / picture-kind record as scenes write it.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "screen/GraphicsImageType.h"
#include "tests/support/TestContent.h"

using cellbreak::screen::GraphicsImageType;
using Kind = GraphicsImageType::CrossPromoGraphicsType;

namespace {

// Loads image records through the scene reader to check how their references and kinds are read.
// The probe component exists only to give a scene a list of records to fill; it is registered
// under its own name, the scene is loaded, and the filled list is compared with the objects found
// by name.
struct ScreenPictureHolderProbe : engine::Component {
    std::vector<GraphicsImageType> images;
};
// Registers at program start, before any test loads a scene that names the type.
const engine::Register<ScreenPictureHolderProbe> kHolder(
    "ScreenPictureHolderProbe", [](engine::TypeBuilder<ScreenPictureHolderProbe>& t) {
        t.Field("images", &ScreenPictureHolderProbe::images);
    });

TEST(ScreenGraphicsImageType, ReadsFromSceneAndReportsBadKinds) {
    testing_support::TestGame game;
    // The two good records cover both spellings of the fields, a kind given as a number or a name,
    // and an image given by name or path.
    game.Scene("Promo", R"({"objects": [
      {"name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "Splash", "components": [{"type": "Image"}]},
        {"name": "Icon", "components": [{"type": "Image"}]}]},
      {"name": "Holder", "components": [{"type": "ScreenPictureHolderProbe", "images": [
        {"_image": "Splash", "_graphicsType": 1}, {"image": "UI/Icon", "graphicsType": "Icon"}]}]},
      {"name": "Bad", "components": [{"type": "ScreenPictureHolderProbe", "images": [
        {"_image": "Splash", "_graphicsType": 9}]}]}]})");
    auto& rt = game.Boot();
    ASSERT_TRUE(rt.LoadScene("Promo"));
    auto* holder = engine::GameObject::Find("Holder")->GetComponent<ScreenPictureHolderProbe>();
    ASSERT_EQ(holder->images.size(), 2u);
    EXPECT_EQ(holder->images[0].Image(),
              engine::GameObject::Find("Splash")->GetComponent<engine::Image>());
    EXPECT_EQ(holder->images[0].GraphicsType(), Kind::Splash);
    EXPECT_EQ(holder->images[1].Image(),
              engine::GameObject::Find("Icon")->GetComponent<engine::Image>());
    EXPECT_EQ(holder->images[1].GraphicsType(), Kind::Icon);
    // The kind 9 is reported in the log, yet the scene as a whole still loads.
    EXPECT_TRUE(rt.capture()->Contains("_graphicsType must be 1 (Splash), 2 (Banner) or 3 (Icon)"));
}

}  // namespace
