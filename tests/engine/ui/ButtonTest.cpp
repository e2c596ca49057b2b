// Buttons, raycasting and the pointer step.

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/UiEvents.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using ui_testing::UiFixture;

namespace {

struct UiClickProbe : Component {
    int clicks = 0;
    void Clicked() { ++clicks; }
};
const Register<UiClickProbe> kUiClickProbe("UiClickProbe", [](TypeBuilder<UiClickProbe>& t) {
    t.Method("Clicked", &UiClickProbe::Clicked);
});

// Two 200x100 buttons at (540..740, 310..410) on a 1280x720 canvas; "Front" is later in the
// hierarchy and so drawn over "Back". "Front" has a label child that takes the pointer.
const char* kScene = R"({"objects": [
  {"name": "Game", "components": [{"type": "UiClickProbe"}]},
  {"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Back", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"},
      {"type": "Button", "onClick": [{"target": "Game", "method": "Clicked"}]}]},
    {"name": "Front", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"},
      {"type": "Button"}],
     "children": [{"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [50, 20]},
                  {"type": "Text", "text": "Go", "raycastTarget": true}]}]}]}]})";

class UiButton : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Load(kScene);
        Get<Button>("Front")->onClick.AddListener([this] { ++frontClicks; });
        Frame();
    }
    int BackClicks() { return Get<UiClickProbe>("Game")->clicks; }
    int frontClicks = 0;
};

TEST_F(UiButton, ClicksOnReleaseOverItselfOnly) {
    Press({640, 360});
    EXPECT_EQ(frontClicks, 0);  // not on the press
    EXPECT_EQ(UiEvents::pressedObject(), Obj("Front"));
    Release({700, 400});  // moved, but still over the button
    EXPECT_EQ(frontClicks, 1);

    Press({640, 360});
    Release({900, 360});  // released off the button: cancelled
    EXPECT_EQ(frontClicks, 1);

    Press({900, 360});  // pressed elsewhere, released over it: nothing either
    Release({640, 360});
    EXPECT_EQ(frontClicks, 1);

    // Pressing the label child clicks its button; a press and release within one frame counts.
    Input::QueuePointerButton(true, {640, 360});
    Input::QueuePointerButton(false, {640, 360});
    Frame();
    EXPECT_EQ(frontClicks, 2);
    EXPECT_EQ(BackClicks(), 0);  // the button below never saw any of it
}

TEST_F(UiButton, TopmostTargetTakesTheClick) {
    // The front button hides the back one; once it lets the pointer through, the back one clicks.
    Tap({640, 360});
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(BackClicks(), 0);
    EXPECT_EQ(UiEvents::HitTest({640, 360}), Obj("Label"));
    EXPECT_EQ(UiEvents::HitTest({560, 320}), Obj("Front"));

    // A higher canvas sort order beats hierarchy order.
    Obj("Back")->AddComponent<Canvas>();
    Get<Canvas>("Back")->overrideSorting = true;
    Get<Canvas>("Back")->sortingOrder = 1;
    Tap({560, 320});
    EXPECT_EQ(BackClicks(), 1);
    EXPECT_EQ(frontClicks, 1);
    Get<Canvas>("Back")->sortingOrder = -1;
    Tap({560, 320});
    EXPECT_EQ(frontClicks, 2);

    // A group that does not block raycasts lets the pointer through to what lies below.
    Obj("Front")->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap({640, 360});
    EXPECT_EQ(BackClicks(), 2);
    EXPECT_EQ(frontClicks, 2);
}

TEST_F(UiButton, NotInteractableInactiveOrDisabledDoesNotClickNorPassThrough) {
    auto* front = Get<Button>("Front");
    front->interactable = false;
    Tap({640, 360});
    front->interactable = true;
    auto* group = Obj("UI")->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap({640, 360});
    front->Click();  // the programmatic click takes the same checks
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(BackClicks(), 0);  // the disabled button still covers the one below
    group->interactable = true;
    front->Click();
    EXPECT_EQ(frontClicks, 1);

    // Disabled between press and release: the release does not click.
    Press({640, 360});
    front->SetEnabled(false);
    Release({640, 360});
    EXPECT_EQ(frontClicks, 1);
    front->SetEnabled(true);
    Obj("Front")->SetActive(false);
    Tap({640, 360});  // now the back button is on top
    EXPECT_EQ(BackClicks(), 1);
}

TEST_F(UiButton, WorksWhilePaused) {
    Time::SetTimeScale(0);
    Tap({640, 360});
    EXPECT_EQ(frontClicks, 1);
    MoveTo({640, 360});
    EXPECT_TRUE(UiEvents::IsPointerOverUi());
    MoveTo({10, 10});
    EXPECT_FALSE(UiEvents::IsPointerOverUi());
}

TEST_F(UiButton, ListenersAndPersistentCalls) {
    auto* back = Get<Button>("Back");
    std::vector<std::string> order;
    int id = back->onClick.AddListener([&] { order.push_back("first"); });
    back->onClick.AddListener([&] {
        order.push_back("second");
        back->onClick.RemoveAllListeners();  // takes effect from the next click
    });
    back->onClick.AddListener([] { throw std::runtime_error("listener failed"); });
    back->Click();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(BackClicks(), 1);  // persistent calls run first and stay
    EXPECT_TRUE(log->Contains("listener failed"));
    back->onClick.RemoveListener(id);
    back->Click();
    EXPECT_EQ(order.size(), 2u);
    EXPECT_EQ(BackClicks(), 2);
}

TEST_F(UiButton, BadPersistentCallsAreReportedAtLoadAndClick) {
    Load(R"({"objects": [{"name": "UI2", "components": [{"type": "Canvas"}], "children": [
        {"name": "Bad", "components": [{"type": "Button", "onClick": [
            {"target": "Game", "method": "Vanish"}, {"target": "Nobody", "method": "Clicked"}, {"method": "Clicked"},
            {"target": "Game", "method": "Clicked"}]}]}]}]})");
    EXPECT_TRUE(log->Contains("test.json"));
    EXPECT_TRUE(log->Contains("no component on 'Game' has a method 'Vanish'"));
    EXPECT_TRUE(log->Contains("no object named 'Nobody'"));
    EXPECT_TRUE(log->Contains("expected {\"target\": \"Object\", \"method\": \"Name\"}"));
    log->Clear();
    Get<Button>("Bad")->Click();
    EXPECT_EQ(log->Count("no component on 'Game' has a method 'Vanish'"), 1);
    EXPECT_EQ(BackClicks(), 1);  // the good call still ran
}

// A drag handler that records what it gets.
struct UiDragProbe : Component, IPointerHandler {
    std::vector<std::string> events;
    unsigned HandledPointerEvents() const override { return Drag; }
    void OnBeginDrag(const PointerEventData& d) override {
        events.push_back("begin@" + std::to_string((int)d.position.x));
    }
    void OnDrag(const PointerEventData& d) override {
        events.push_back("drag@" + std::to_string((int)d.position.x));
    }
    void OnEndDrag(const PointerEventData&) override { events.push_back("end"); }
};
const Register<UiDragProbe> kUiDragProbe("UiDragProbe");

TEST_F(UiFixture, UiPointerDragPastThresholdCancelsTheClickBelow) {
    Load(R"({"objects": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "Shelf", "components": [{"type": "RectTransform", "sizeDelta": [400, 100]}, {"type": "Image"},
                                         {"type": "UiDragProbe"}],
         "children": [{"name": "Item", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]},
                                                      {"type": "Image"}, {"type": "Button"}]}]}]}]})");
    int clicks = 0;
    Get<Button>("Item")->onClick.AddListener([&] { ++clicks; });
    auto& events = Get<UiDragProbe>("Shelf")->events;
    Frame();
    Press({640, 360});
    MoveTo({645, 360});  // under the threshold: still a click
    Release({645, 360});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(events.empty());

    Press({640, 360});
    MoveTo({670, 360});  // past it: the shelf drags and the item's click is off
    MoveTo({700, 360});
    EXPECT_FALSE(Get<Button>("Item")->isPressed());
    Release({680, 360});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"begin@670", "drag@670", "drag@700", "end"}));
}

TEST(UiEngineRestart, EachEngineGetsItsOwnPointerStep) {
    for (int round = 0; round < 2; ++round) {
        Screen::SetSize(1280, 720);
        Engine engine;
        SceneLoader("").InstantiateDocument(nlohmann::json::parse(kScene), "test.json");
        int clicks = 0;
        GameObject::Find("Front")->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
        engine.Frame(1.0 / 60);
        Input::QueuePointerButton(true, {640, 360});
        engine.Frame(1.0 / 60);
        Input::QueuePointerButton(false, {640, 360});
        engine.Frame(1.0 / 60);
        EXPECT_EQ(clicks, 1) << "round " << round;  // exactly once: one hook, in this engine
    }
}

}  // namespace
