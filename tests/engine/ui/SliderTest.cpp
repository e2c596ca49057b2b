// Slider: pointer drags, clamping, whole numbers, fill and handle, notifications.

#include "engine/core/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using ui_testing::UiFixture;

namespace {

struct UiVolumeProbe : Component {
    std::vector<float> seen;
    Ref<Slider> slider;
    void Changed() { seen.push_back(slider->value); }
};
const Register<UiVolumeProbe> kUiVolumeProbe("UiVolumeProbe", [](TypeBuilder<UiVolumeProbe>& t) {
    t.Field("slider", &UiVolumeProbe::slider);
    t.Method("Changed", &UiVolumeProbe::Changed);
});

// A 400x40 slider centred on the 1280x720 screen: its fill area spans x 440..840.
const char* kScene = R"({"objects": [
  {"name": "Options", "components": [{"type": "UiVolumeProbe", "slider": "Volume"}]},
  {"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Volume", "components": [{"type": "RectTransform", "sizeDelta": [400, 40]},
       {"type": "Slider", "minValue": 0, "maxValue": 10, "value": 5, "fillRect": "Volume/Fill",
        "onValueChanged": [{"target": "Options", "method": "Changed"}]}],
     "children": [
       {"name": "Back", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                        "sizeDelta": [0, 0]}, {"type": "Image"}]},
       {"name": "Fill", "components": [{"type": "RectTransform", "sizeDelta": [0, 0]}, {"type": "Image"}]}]}]}]})";

class UiSlider : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Load(kScene);
        slider = Get<Slider>("Volume");
        slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
        Frame();
    }
    Slider* slider = nullptr;
    std::vector<float> values;
};

TEST_F(UiSlider, DragFollowsThePointerAndClampsAtTheEnds) {
    EXPECT_FLOAT_EQ(slider->value, 5);
    EXPECT_FLOAT_EQ(Get<RectTransform>("Fill")->anchorMax.x, 0.5f);  // fill shows the start value
    Press({540, 360});  // a quarter along: jumps there on the press
    EXPECT_FLOAT_EQ(slider->value, 2.5f);
    MoveTo({740, 300});  // three quarters; leaving the slider vertically does not matter
    EXPECT_FLOAT_EQ(slider->value, 7.5f);
    EXPECT_FLOAT_EQ(Get<RectTransform>("Fill")->anchorMax.x, 0.75f);
    MoveTo({2000, 360});
    EXPECT_FLOAT_EQ(slider->value, 10);
    MoveTo({-50, 360});
    EXPECT_FLOAT_EQ(slider->value, 0);
    Release({-50, 360});
    MoveTo({640, 360});  // not held any more
    EXPECT_FLOAT_EQ(slider->value, 0);
    EXPECT_EQ(values, (std::vector<float>{2.5f, 7.5f, 10, 0}));
    // The persistent call read the value through the slider.
    EXPECT_EQ(Get<UiVolumeProbe>("Options")->seen, values);

    Press({100, 100});  // a press that starts off the slider never drags it
    MoveTo({640, 360});
    Release({640, 360});
    EXPECT_FLOAT_EQ(slider->value, 0);
}

TEST_F(UiSlider, SettersClampRoundAndNotifyOnlyOnChange) {
    slider->SetValue(42);
    slider->SetValue(11);  // clamps to the same 10: no second notification
    slider->SetValueWithoutNotify(-3);
    EXPECT_FLOAT_EQ(slider->value, 0);
    EXPECT_FLOAT_EQ(Get<RectTransform>("Fill")->anchorMax.x, 0);
    slider->wholeNumbers = true;
    slider->SetValue(3.6f);
    EXPECT_FLOAT_EQ(slider->value, 4);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
    EXPECT_EQ(values, (std::vector<float>{10, 4}));

    // Assigned directly, the value is taken up (clamped, silently) at the next Update.
    slider->value = 20;
    Frame();
    EXPECT_FLOAT_EQ(slider->value, 10);
    EXPECT_FLOAT_EQ(Get<RectTransform>("Fill")->anchorMax.x, 1);
    EXPECT_EQ(values.size(), 2u);

    Press({600, 360});  // whole numbers while dragging: 4.0 exactly
    EXPECT_FLOAT_EQ(slider->value, 4);
    Release({600, 360});
}

TEST_F(UiSlider, NotInteractableIgnoresThePointer) {
    slider->interactable = false;
    Press({540, 360});
    MoveTo({740, 360});
    Release({740, 360});
    EXPECT_FLOAT_EQ(slider->value, 5);
    EXPECT_TRUE(values.empty());
}

TEST_F(UiSlider, GrabbingTheHandleKeepsItUnderThePointer) {
    auto* handleObj = eng().CreateObject("Handle", &Obj("Volume")->transform());
    auto* handle = handleObj->AddComponent<RectTransform>();
    handle->sizeDelta = {20, 40};
    handleObj->AddComponent<Image>();
    slider->handleRect = handle;
    slider->SetValueWithoutNotify(5);
    Frame();
    Press({645, 360});  // 5 px right of the handle's centre at x 640: no jump
    EXPECT_FLOAT_EQ(slider->value, 5);
    MoveTo({685, 360});  // 40 px = one tenth of the track
    EXPECT_NEAR(slider->value, 6, 1e-4);
    Release({685, 360});
    EXPECT_NEAR(handle->anchorMin.x, 0.6f, 1e-5);
    EXPECT_NEAR(handle->anchorMax.x, 0.6f, 1e-5);
}

}  // namespace
