/*
 * Runs an episode's item panel from a table: saved keys decide which item pictures show, a press
 * on a picture sets Target, and Target decides which scenery objects accept a tap. The lists of
 * pictures and slots run parallel to the table, so one index serves both. Awake settles which copy
 * lives, Start fills the lists, and from then on Update selects before it uses. Opening and
 * closing only start tweens; the permission to pick items follows by a delayed call.
 */
#include "game/episodes/EpisodeInventory.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/Taps.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenScale.h"
#include "game/shell/LoadingScreenGlobalController.h"
#include "game/shell/SavedGame.h"

namespace cellbreak::episodes {

namespace {
constexpr const char* kMarker = "CurrentItem";
constexpr const char* kCloseField = "CloseField";
}  // namespace

engine::GameObject* EpisodeInventory::FindPart(std::string_view name) const {
    // The panel's own parts first (they may be hidden), then any active object of that name.
    if (engine::Transform* t = transform().FindDeep(name)) return &t->gameObject();
    return engine::GameObject::Find(name);
}

void EpisodeInventory::Awake() {
    engine::Ref<EpisodeInventory>& registered = Registered();
    if (registered && registered.Get() != this) {
        // Every view carries an inventory; the one of the first view entered lives on.
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    registered = this;
    // A rejected copy never gets here, so its flag stays false and its Start, Update and
    // OnMouseDown return at once.
    _registered = true;
    v3Pos = Config().viewportAnchor;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void EpisodeInventory::Start() {
    if (!_registered) return;
    const InventoryConfig& config = Config();
    ThisSource = GetComponent<engine::AudioSource>();

    Target.Reset();
    // Must come before HideMarker, which does nothing while no marker is held.
    CurrentItem = FindPart(kMarker);
    HideMarker();

    _items.clear();
    // An object that is not found still gets an (empty) entry. Skipping it would shift the later
    // indices, which crafts and use rules rely on.
    for (const InventoryItem& item : config.items) _items.emplace_back(FindPart(item.object));
    _slots.clear();
    for (const std::string& slot : config.slots) _slots.emplace_back(FindPart(slot));
    if (engine::Transform* t = transform().Find(kCloseField)) closeField = &t->gameObject();
    if (closeField) closeField->SetActive(false);

    for (size_t i = 0; i < config.items.size(); ++i) {
        engine::GameObject* obj = _items[i].Get();
        if (!obj) continue;
        // Exactly 1 means carried; a key reading 2 hides the picture just as 0 does.
        bool carried = engine::PlayerPrefs::GetInt(config.items[i].key) == 1;
        obj->SetActive(carried);
        if (engine::GameObject* slot = carried ? Slot(config.items[i].slot) : nullptr)
            obj->transform().SetPosition(slot->transform().position());
    }
    if (!config.startedFlag.empty()) engine::PlayerPrefs::SetInt(config.startedFlag, 1);

    if (config.panelOrder)
        if (auto* panel = GetComponent<engine::SpriteRenderer>())
            panel->sortingOrder = *config.panelOrder;

    Anchor();

    auto* loading = shell::LoadingScreenGlobalController::instance();
    auto* marker = CurrentItem ? CurrentItem->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (loading && marker && loading->currentItemSpite) marker->sprite = loading->currentItemSpite;
}

// Turns the viewport anchor into a local x and derives both ends of the slide from it, with y and
// z set to 0. With x = 8 and a slide distance of 3 the panel is closed at (8, 0, 0) and open at
// (5, 0, 0).
void EpisodeInventory::Anchor() {
    engine::Camera* cam = engine::Camera::main();
    // Without a camera _anchoredAspect keeps its old value, 0 at first, so Update sees a
    // difference and anchors once a camera is there.
    if (!cam) return;
    transform().SetPosition(cam->ViewportToWorldPoint(v3Pos));
    startPosition = transform().localPosition();
    const float x = startPosition.x;
    auto* slide = GetComponent<engine::TweenPosition>();
    if (slide) {
        slide->from = {x, 0, 0};
        slide->to = {x - Config().slideDistance, 0, 0};
    }
    if (slide && slide->tweenFactor() > 0) {
        slide->SetFactor(
            slide->tweenFactor());  // re-anchored while open: keep its place on the way
    } else {
        transform().SetLocalPosition({x, 0, 0});
    }
    _anchoredAspect = cam->aspect();
}

void EpisodeInventory::Update() {
    if (!_registered) return;
    const std::string& scene = engine::SceneManager::GetActiveSceneName();
    const auto& views = Config().views;
    if (std::find(views.begin(), views.end(), scene) == views.end()) {
        // The return after this keeps the hooks and use rules from running in a scene outside the
        // episode's views.
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    // The tolerance ignores rounding: going from 1.7778 to 1.7783 leaves the panel alone, going to
    // 1.6 anchors it again.
    if (engine::Camera* cam = engine::Camera::main();
        cam && std::fabs(cam->aspect() - _anchoredAspect) > 0.001f)
        Anchor();

    // Development shortcut of every episode: the space bar erases the whole store.
    if (engine::Application::isDevelopmentBuild() &&
        engine::Input::GetKeyDown(engine::KeyCode::Space))
        shell::SavedGame::EraseEverything();

    BeforeSelection();
    // Selection precedes use, so BeforeUse and the use rules see Target as this frame's press left
    // it.
    Select();
    BeforeUse();
    Use();
}

void EpisodeInventory::Select() {
    if (!canPickItem || !engine::Taps::PressedThisFrame()) return;
    const engine::Vec3 point = engine::Taps::PointerWorld();
    const InventoryConfig& config = Config();
    // The loop does not stop at a selection: where pictures overlap under the press, the later
    // table entry ends up selected, or is crafted with the one just selected if the two form a
    // pair.
    for (size_t i = 0; i < _items.size(); ++i) {
        engine::GameObject* item = _items[i].Get();
        if (!item || !item->activeSelf() || !engine::Taps::Contains(item, point)) continue;
        // Must run before Target changes, since it pairs the tapped item with the previous
        // selection.
        if (Craft(static_cast<int>(i))) return;
        if (engine::GameObject* slot = Slot(config.items[i].slot); slot && CurrentItem)
            CurrentItem->transform().SetPosition(slot->transform().position());
        // HideMarker may have moved the marker away or deactivated it, so showing it takes both a
        // position and this call.
        if (CurrentItem) CurrentItem->SetActive(true);
        Target = item;
    }
}

// Looks for a craft joining the tapped item with the selected one, in either order. For a craft of
// items 2 and 5 (0-based), tapping 5 requires 2 to be selected and tapping 2 requires 5. True
// tells Select that the press is spent.
bool EpisodeInventory::Craft(int tapped) {
    engine::GameObject* selected = Target.Get();
    if (!selected || !selected->activeSelf()) return false;
    for (const InventoryCraft& craft : Config().crafts) {
        const int other = tapped == craft.first    ? craft.second
                          : tapped == craft.second ? craft.first
                                                   : -1;
        if (other < 0 || other >= static_cast<int>(_items.size())) continue;
        if (_items[other].Get() != selected) continue;
        // Stamped before the craft runs, so CraftedThisFrame already holds inside it.
        _craftedFrame = engine::Time::frameCount();
        craft.craft(*this);
        return true;
    }
    return false;
}

// The stamp lapses by itself when the frame count moves on, so nothing has to reset it.
bool EpisodeInventory::CraftedThisFrame() const {
    return _craftedFrame == engine::Time::frameCount();
}

bool EpisodeInventory::UsedPressThisFrame() const {
    return _usedPressFrame == engine::Time::frameCount();
}

// A failed selection or permission test breaks off the whole rule, whereas a target object missing
// from the view skips just that target. Because the tests sit in the target loop, allowed() is
// asked again for each target and not at all for a rule without targets.
template <typename Visit>
void EpisodeInventory::ForEachUseTarget(bool selectedOnly, Visit&& visit) const {
    const std::string& scene = engine::SceneManager::GetActiveSceneName();
    for (const InventoryUseRule& rule : Config().uses) {
        // An empty view name makes the rule hold in every view.
        if (!rule.view.empty() && rule.view != scene) continue;
        if (rule.item < 0 || rule.item >= static_cast<int>(_items.size())) continue;
        for (size_t k = 0; k < rule.targets.size(); ++k) {
            if (selectedOnly) {
                engine::GameObject* item = _items[rule.item].Get();
                if (!item || !item->activeSelf() || Target.Get() != item) break;
                if (rule.allowed && !rule.allowed()) break;
            }
            engine::GameObject* target = engine::GameObject::Find(rule.targets[k]);
            if (!target) continue;
            // Leaves both loops; a mere break would go on to the next rule with the same press.
            if (visit(rule, static_cast<int>(k), target)) return;
        }
    }
}

void EpisodeInventory::Use() {
    ForEachUseTarget(true, [this](const InventoryUseRule& rule, int k, engine::GameObject* target) {
        if (!engine::Taps::IsTapped(target)) return false;
        // Stamped before the rule acts, so UsedPressThisFrame already holds inside it;
        // EpisodeMoveControll reads it in LateUpdate to drop its arrow taps.
        _usedPressFrame = engine::Time::frameCount();
        // The index tells the rule which of its targets was hit: with targets {a, b}, a tap on b
        // passes 1.
        rule.use(*this, k);
        return true;
    });
}

void EpisodeInventory::UseTargets(std::vector<engine::GameObject*>& out) const {
    // Returning false keeps the walk going, so all matches are collected. The list is not cleared
    // first, and an object named by two matching rules appears twice.
    ForEachUseTarget(true, [&out](const InventoryUseRule&, int, engine::GameObject* target) {
        out.push_back(target);
        return false;
    });
}

void EpisodeInventory::AnyUseTargets(std::vector<engine::GameObject*>& out) const {
    ForEachUseTarget(false, [&out](const InventoryUseRule&, int, engine::GameObject* target) {
        out.push_back(target);
        return false;
    });
}

void EpisodeInventory::Check(int number) {
    const InventoryConfig& config = Config();
    if (number < 1 || number > static_cast<int>(config.items.size())) {
        engine::Log::Error("EpisodeInventory: no item " + std::to_string(number) +
                           " in this episode");
        return;
    }
    const InventoryItem& item = config.items[number - 1];
    // Saved before the picture is looked up, so the item counts as owned even when no picture is
    // held. Before Start has run the lists are empty, and Start then shows the item from this key.
    engine::PlayerPrefs::SetInt(item.key, 1);
    if (!config.givenFlag.empty()) engine::PlayerPrefs::SetInt(config.givenFlag, 1);
    if (config.giveClearsSelection) ClearSelection();
    engine::GameObject* obj = Item(number);
    if (!obj) return;
    obj->SetActive(true);
    if (engine::GameObject* slot = Slot(item.slot))
        obj->transform().SetPosition(slot->transform().position());
}

engine::GameObject* EpisodeInventory::Item(int number) const {
    if (number < 1 || number > static_cast<int>(_items.size())) return nullptr;
    return _items[number - 1].Get();
}

engine::GameObject* EpisodeInventory::Slot(std::string_view name) const {
    const auto& slots = Config().slots;
    // Both sizes are checked because _slots is empty until Start. A known name whose object was
    // not found gives nullptr, like an unknown name.
    for (size_t i = 0; i < slots.size() && i < _slots.size(); ++i)
        if (slots[i] == name) return _slots[i].Get();
    return nullptr;
}

void EpisodeInventory::HideMarker() {
    if (!CurrentItem) return;
    // With a hiding place configured the marker stays active and is only moved there.
    if (const auto& at = Config().markerHiddenAt)
        CurrentItem->transform().SetPosition(*at);
    else
        CurrentItem->SetActive(false);
}

void EpisodeInventory::ClearSelection() {
    Target.Reset();
    HideMarker();
}

void EpisodeInventory::PlayClip(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!ThisSource) return;
    ThisSource->clip = clip;
    ThisSource->Play();
}

void EpisodeInventory::OnMouseDown() {
    // canPickItem stays true for settleSeconds after closing, so a press in that time reopens the
    // panel only if the episode allows it.
    if (!_registered || (canPickItem && !Config().opensWhileSettling)) return;
    OpenInventoryPanel();
}

void EpisodeInventory::OpenInventoryPanel() {
    // A press under the pause panel or the hint dialog must not open the panel behind them.
    if (inventoryOpen || engine::Time::timeScale() == 0) return;
    if (auto* slide = GetComponent<engine::TweenPosition>()) slide->PlayForward();
    if (auto* grow = GetComponent<engine::TweenScale>()) grow->PlayForward();
    inventoryOpen = true;
    if (closeField) closeField->SetActive(true);
    // Earlier delayed calls are not cancelled. Both directions wait equally long, so the last
    // action wins: with 0.4 s, opening at 0 and closing at 0.2 allows picking at 0.4 and ends it
    // at 0.6.
    Invoke("AllowItemPicking", Config().settleSeconds);
}

void EpisodeInventory::CloseInventoryPanel() {
    if (!inventoryOpen) return;
    if (auto* slide = GetComponent<engine::TweenPosition>()) slide->PlayReverse();
    if (auto* grow = GetComponent<engine::TweenScale>()) grow->PlayReverse();
    inventoryOpen = false;
    if (closeField) closeField->SetActive(false);
    // Until this fires, items still take presses while the panel slides back.
    Invoke("DisallowItemPicking", Config().settleSeconds);
}

void EpisodeInventory::AllowItemPicking() {
    canPickItem = true;
}

void EpisodeInventory::DisallowItemPicking() {
    canPickItem = false;
}

static const engine::Register<EpisodeInventory> kEpisodeInventory(
    "EpisodeInventory", [](engine::TypeBuilder<EpisodeInventory>& t) {
        t.Method("OpenInventoryPanel", &EpisodeInventory::OpenInventoryPanel);
        t.Method("CloseInventoryPanel", &EpisodeInventory::CloseInventoryPanel);
        // Invoke refers to this method and the next by string, so a name changed here must change
        // there too.
        t.Method("AllowItemPicking", &EpisodeInventory::AllowItemPicking);
        t.Method("DisallowItemPicking", &EpisodeInventory::DisallowItemPicking);
    });

}  // namespace cellbreak::episodes
