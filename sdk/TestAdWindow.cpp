/*
 * Builds the test ad windows from engine UI objects and keeps the open ones in one shared list.
 * Each open function creates an object with its canvas, fills in the window's fields, builds the
 * child objects from them and then lists the window. Update counts a full-screen ad down and swaps
 * the number for the close button, whose press dismisses the window before its callback runs.
 * Dismissing and plain destruction both release the tap cover and the list entry, so neither way
 * out leaves presses blocked.
 */
#include "sdk/TestAdWindow.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sdk {
namespace {

const engine::Register<TestAdWindow> kRegister("TestAdWindow");

// Above every canvas of the game and of its own windows.
constexpr int kSortingOrder = 32000;

// Entries are added as windows open, so the list is in opening order. It holds Refs, not pointers:
// an entry whose window is gone reads as null and is swept out later.
std::vector<engine::Ref<TestAdWindow>>& Windows() {
    static std::vector<engine::Ref<TestAdWindow>> windows;
    return windows;
}

// Anchors (0,0) to (1,1) with the default sizeDelta fill the parent; where both anchors are the
// same point, as for the buttons, sizeDelta alone gives the size. A RectTransform already on the
// object is reused, not added twice.
engine::RectTransform* Rect(engine::GameObject* obj, engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                            engine::Vec2 sizeDelta = {0, 0}, engine::Vec2 position = {0, 0}) {
    auto* rt = obj->GetComponent<engine::RectTransform>();
    if (!rt) rt = obj->AddComponent<engine::RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->sizeDelta = sizeDelta;
    rt->anchoredPosition = position;
    return rt;
}

engine::Text* Label(engine::GameObject* obj, const std::string& text, int size, engine::Color color) {
    auto* t = obj->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = 4;  // middle centre
    t->fontStyle = engine::Text::Bold;
    t->color = color;
    // Labels lie over buttons and strips, so they must not take the press meant for the object
    // below.
    t->raycastTarget = false;
    return t;
}

// Each network's test ads have their own colour, so a tester sees at once who served them.
engine::Color Accent(const std::string& network) {
    if (network == "AdMob") return {0.16f, 0.45f, 0.87f, 1};
    if (network == "Unity Ads") return {0.2f, 0.2f, 0.22f, 1};
    if (network == "Yandex") return {0.96f, 0.75f, 0.1f, 1};
    return {0.4f, 0.4f, 0.4f, 1};
}

const char* ObjectName(TestAdWindow::Kind kind) {
    switch (kind) {
        case TestAdWindow::Kind::Interstitial: return "TestAdInterstitial";
        case TestAdWindow::Kind::Rewarded: return "TestAdRewarded";
        case TestAdWindow::Kind::AppOpen: return "TestAdAppOpen";
        case TestAdWindow::Kind::Banner: return "TestAdBanner";
        case TestAdWindow::Kind::ConsentForm: return "ConsentForm";
    }
    return "TestAd";
}

// The new window still has default fields, so the caller must set _kind before Build or the first
// Update, as both branch on it.
TestAdWindow* Create(TestAdWindow::Kind kind) {
    engine::GameObject* obj = engine::Engine::Get().CreateObject(ObjectName(kind));
    engine::GameObject::DontDestroyOnLoad(obj);
    auto* canvas = obj->AddComponent<engine::Canvas>();
    // Banners sort at 32000 and the other kinds at 32001, so a full-screen ad or the consent form
    // draws over a banner that is showing.
    canvas->sortingOrder = kSortingOrder + (kind == TestAdWindow::Kind::Banner ? 0 : 1);
    return obj->AddComponent<TestAdWindow>();
}

}  // namespace

TestAdWindow* TestAdWindow::OpenFullscreen(const std::string& network, Kind kind,
                                           float closeAfterSeconds, std::function<void()> onClosed) {
    TestAdWindow* w = Create(kind);
    w->_kind = kind;
    w->_network = network;
    w->_onClosed = std::move(onClosed);
    // A negative time counts as 0, which makes the ad closable from the start.
    w->_secondsLeft = std::max(0.0f, closeAfterSeconds);
    w->_size = {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    // Build reads the kind, network, size and seconds set above, so it comes after them. Its
    // argument matters only to banners.
    w->Build(true);
    w->_cover = engine::TapCover::FullScreen();
    Windows().emplace_back(w);
    return w;
}

TestAdWindow* TestAdWindow::OpenConsentForm(std::function<void(bool)> onAnswer) {
    TestAdWindow* w = Create(Kind::ConsentForm);
    w->_kind = Kind::ConsentForm;
    w->_onAnswer = std::move(onAnswer);
    w->_size = {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
    engine::Engine& e = engine::Engine::Get();
    engine::GameObject* back = e.CreateObject("ConsentBack", &w->transform());
    Rect(back, {0, 0}, {1, 1});
    back->AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};
    engine::GameObject* panel = e.CreateObject("ConsentPanel", &back->transform());
    Rect(panel, {0.2f, 0.2f}, {0.8f, 0.8f});
    panel->AddComponent<engine::Image>()->color = {0.95f, 0.95f, 0.97f, 1};
    // Scales: a choice to weigh, without words.
    engine::GameObject* sym = e.CreateObject("ConsentSymbol", &panel->transform());
    Rect(sym, {0, 0.5f}, {1, 0.95f});
    Label(sym, "\u2696", static_cast<int>(std::clamp(w->_size.y * 0.15f, 24.0f, 140.0f)), {0.16f, 0.45f, 0.87f, 1});
    // The click handlers keep a Ref and look the window up when pressed, so a press that comes
    // after the window is gone does nothing.
    engine::Ref<TestAdWindow> self(w);
    // Follows the screen height within limits: 720 pixels give 100.8, while 1080 give 151.2, cut
    // to 140. The buttons are 1.6 times as wide as high.
    float size = std::clamp(w->_size.y * 0.14f, 40.0f, 140.0f);
    // Captures by reference, which is fine because it is called only inside this function; the
    // listener that outlives the call copies self and accepted instead.
    auto control = [&](const char* name, const char* glyph, engine::Color color, float x, bool accepted) {
        engine::GameObject* b = e.CreateObject(name, &panel->transform());
        Rect(b, {x, 0.25f}, {x, 0.25f}, {size * 1.6f, size});
        b->AddComponent<engine::Image>()->color = color;
        b->AddComponent<engine::Button>()->onClick.AddListener([self, accepted] {
            if (TestAdWindow* win = self.Get()) win->Answer(accepted);
        });
        engine::GameObject* g = e.CreateObject("ConsentGlyph", &b->transform());
        Rect(g, {0, 0}, {1, 1});
        Label(g, glyph, static_cast<int>(size * 0.7f), {1, 1, 1, 1});
    };
    control("ConsentAccept", "\u2714", {0.2f, 0.6f, 0.3f, 1}, 0.7f, true);
    control("ConsentDecline", "\u2716", {0.6f, 0.25f, 0.25f, 1}, 0.3f, false);
    w->_cover = engine::TapCover::FullScreen();
    Windows().emplace_back(w);
    return w;
}

void TestAdWindow::Answer(bool accepted) {
    if (IsDestroyed()) return;
    // The callback is taken out and the member emptied before Dismiss, so a second press cannot
    // answer twice. It runs last, when the form is already off the list and its cover released, so
    // it may open another window at once.
    auto onAnswer = std::move(_onAnswer);
    _onAnswer = nullptr;
    Dismiss();
    if (onAnswer) onAnswer(accepted);
}

TestAdWindow* TestAdWindow::OpenBanner(const std::string& network, bool top, float heightPixels) {
    TestAdWindow* w = Create(Kind::Banner);
    w->_kind = Kind::Banner;
    w->_network = network;
    w->_size = {static_cast<float>(engine::Screen::width()), std::max(1.0f, heightPixels)};
    w->Build(top);
    // Needs the strip that Build stores in _content, so it cannot move above Build. The banner
    // starts hidden and without a tap cover.
    w->SetVisible(false);
    Windows().emplace_back(w);
    return w;
}

void TestAdWindow::Build(bool top) {
    engine::Engine& e = engine::Engine::Get();
    engine::Color accent = Accent(_network);
    engine::Color white{1, 1, 1, 1};
    if (_kind == Kind::Banner) {
        engine::GameObject* strip = e.CreateObject("TestAdStrip", &transform());
        // The strip is anchored to the screen edge and shifted inwards by half its height: 100
        // pixels high gives an offset of -50 at the top and +50 at the bottom.
        Rect(strip, {0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f}, {0, _size.y},
             {0, top ? -_size.y / 2 : _size.y / 2});
        strip->AddComponent<engine::Image>()->color = accent;  // takes the presses on it
        engine::GameObject* name = e.CreateObject("TestAdName", &strip->transform());
        Rect(name, {0, 0}, {1, 1});
        Label(name, _network, std::clamp(static_cast<int>(_size.y * 0.45f), 10, 40), white);
        // Showing and hiding switch this strip, not the window's own object. The other kinds leave
        // _content empty, so SetVisible does nothing for them and IsVisible is false.
        _content = strip;
        return;
    }
    float h = _size.y;
    engine::GameObject* back = e.CreateObject("TestAdBack", &transform());
    Rect(back, {0, 0}, {1, 1});
    back->AddComponent<engine::Image>()->color = {0.05f, 0.06f, 0.08f, 1};  // covers the game
    engine::GameObject* panel = e.CreateObject("TestAdPanel", &back->transform());
    Rect(panel, {0.15f, 0.2f}, {0.85f, 0.8f});
    panel->AddComponent<engine::Image>()->color = accent;
    engine::GameObject* name = e.CreateObject("TestAdName", &panel->transform());
    Rect(name, {0, 0.4f}, {1, 0.9f});
    Label(name, _network, static_cast<int>(std::clamp(h * 0.1f, 18.0f, 96.0f)), white);
    // A play symbol on videos, a sun for app open: the kind reads at a glance without words.
    const char* symbol = _kind == Kind::Rewarded ? "\u25B6" : _kind == Kind::AppOpen ? "\u2600" : "\u25A0";
    engine::GameObject* sym = e.CreateObject("TestAdSymbol", &panel->transform());
    Rect(sym, {0, 0.1f}, {1, 0.4f});
    Label(sym, symbol, static_cast<int>(std::clamp(h * 0.08f, 14.0f, 72.0f)), white);

    float closeSize = std::clamp(h * 0.09f, 32.0f, 96.0f);
    engine::GameObject* count = e.CreateObject("TestAdCountdown", &back->transform());
    // The countdown and the close button share this corner and size, as only one of them is seen
    // at a time. With h = 1000 closeSize is 90 and the centre lies 72 pixels in from both edges.
    Rect(count, {1, 1}, {1, 1}, {closeSize, closeSize}, {-closeSize * 0.8f, -closeSize * 0.8f});
    _countdown = Label(count, "", static_cast<int>(closeSize * 0.6f), white);
    engine::GameObject* close = e.CreateObject("TestAdClose", &back->transform());
    Rect(close, {1, 1}, {1, 1}, {closeSize, closeSize}, {-closeSize * 0.8f, -closeSize * 0.8f});
    close->AddComponent<engine::Image>()->color = {1, 1, 1, 0.9f};
    auto* button = close->AddComponent<engine::Button>();
    engine::Ref<TestAdWindow> self(this);
    button->onClick.AddListener([self] {
        if (TestAdWindow* w = self.Get()) w->PressClose();
    });
    engine::GameObject* cross = e.CreateObject("TestAdCross", &close->transform());
    Rect(cross, {0, 0}, {1, 1});
    Label(cross, "\u00D7", static_cast<int>(closeSize * 0.8f), {0.1f, 0.1f, 0.1f, 1});
    _close = button;
    close->SetActive(_secondsLeft <= 0);
    // Puts the first number on screen without waiting for the next frame. _shownSecond starts at
    // -1, which no count equals, so this call gets past the check for an unchanged second.
    Update();
}

void TestAdWindow::Update() {
    if (_kind == Kind::Banner || _kind == Kind::ConsentForm) return;
    if (_secondsLeft > 0) _secondsLeft = std::max(0.0f, _secondsLeft - engine::Time::unscaledDeltaTime());
    // Rounding up keeps a number on screen until the time has fully run out: 4.2 shows 5, 0.3
    // shows 1, and 0 comes only at zero, when the close button appears.
    int second = static_cast<int>(std::ceil(_secondsLeft));
    // The text and the button are touched only when the whole second changes, not every frame.
    if (second == _shownSecond) return;
    _shownSecond = second;
    if (engine::Text* t = _countdown.Get()) t->text = second > 0 ? std::to_string(second) : "";
    if (engine::Button* b = _close.Get()) b->gameObject().SetActive(second <= 0);
}

// Banners and consent forms never set _close, so this is false for them and PressClose leaves them
// alone.
bool TestAdWindow::IsCloseReady() const {
    engine::Button* b = _close.Get();
    return b && !IsDestroyed() && _secondsLeft <= 0 && b->gameObject().activeInHierarchy() &&
           b->IsInteractable();
}

engine::GameObject* TestAdWindow::CloseControl() const {
    engine::Button* b = _close.Get();
    return b ? &b->gameObject() : nullptr;
}

void TestAdWindow::PressClose() {
    if (IsDestroyed() || !IsCloseReady()) return;
    // Same order as in Answer: empty the member, dismiss, then call. A repeated press finds no
    // callback, and onClosed sees a list without this window.
    auto onClosed = std::move(_onClosed);
    _onClosed = nullptr;
    Dismiss();
    if (onClosed) onClosed();
}

void TestAdWindow::SetVisible(bool visible) {
    engine::GameObject* c = _content.Get();
    if (!c) return;
    c->SetActive(visible);
    if (!visible) {
        _cover.Reset();
        return;
    }
    // A press on the strip belongs to the banner alone.
    engine::Ref<engine::GameObject> strip(c);
    // The test runs for each press, so it follows the strip's current rectangle, and a strip that
    // is inactive or gone covers nothing.
    _cover = engine::TapCover::Area([strip](engine::Vec2 screen) {
        engine::GameObject* s = strip.Get();
        auto* rt = s && s->activeInHierarchy() ? s->GetComponent<engine::RectTransform>() : nullptr;
        return rt && rt->ScreenRect().Contains(screen);
    });
}

bool TestAdWindow::IsVisible() const {
    engine::GameObject* c = _content.Get();
    return !IsDestroyed() && c && c->activeInHierarchy();
}

// Leaves _onClosed and _onAnswer uncalled; PressClose and Answer take them out beforehand. The
// window leaves the list here, without waiting for OnDestroy, so All() omits it straight away.
void TestAdWindow::Dismiss() {
    if (IsDestroyed()) return;
    _cover.Reset();
    std::erase_if(Windows(), [this](const engine::Ref<TestAdWindow>& r) { return r.Get() == this || !r.Get(); });
    engine::GameObject::Destroy(&gameObject());
}

// Covers a window destroyed without Dismiss, which would otherwise keep its tap cover and entry.
// After Dismiss there is nothing left for it to remove.
void TestAdWindow::OnDestroy() {
    _cover.Reset();
    std::erase_if(Windows(), [this](const engine::Ref<TestAdWindow>& r) { return r.Get() == this || !r.Get(); });
}

// Returns a copy, so a caller can dismiss windows while looping over the result. The pointers are
// plain ones and hold only as long as their windows live.
std::vector<TestAdWindow*> TestAdWindow::All() {
    std::vector<TestAdWindow*> out;
    std::erase_if(Windows(), [](const engine::Ref<TestAdWindow>& r) { return !r.Get(); });
    for (auto& r : Windows()) out.push_back(r.Get());
    return out;
}

namespace {
std::atomic<int>& InFlight() {
    static std::atomic<int> count{0};
    return count;
}
}  // namespace

int TestAdWindow::ClosesInFlight() { return InFlight(); }
// Atomic, as it may be changed from more than one thread. The sum is kept as given, so each raise
// needs an equal lowering for the count to return to 0.
void TestAdWindow::AddCloseInFlight(int delta) { InFlight() += delta; }

TestAdWindow* TestAdWindow::ShowingFullscreen() {
    for (TestAdWindow* w : All())
        if (w->_kind != Kind::Banner && w->_kind != Kind::ConsentForm) return w;
    return nullptr;
}

}  // namespace sdk
