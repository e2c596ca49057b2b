#pragma once
// EpisodeInventory: the inventory panel of an episode, one mechanism that each episode's
// inventory controller configures with its InventoryConfig (EP1InventoryController and its
// siblings). The panel is the "Inventory" object itself; it also carries the episode's
// navigation controller and survives scene loads for the whole episode.
//
// Life: the first "Inventory" of the episode registers itself and survives loads; later copies
// (every view has one) destroy themselves when they wake. When it starts it shows the items
// whose key reads 1 on their slots, hides the selection marker "CurrentItem" and the close
// catcher "CloseField", anchors itself at the right edge of the main camera's view and takes the
// marker's picture from the loading-screen controller. In the first frame in a scene that is not
// one of the episode's views it destroys itself (with the navigation controller).
//
// Every frame: the episode's hooks, then selection (while `canPickItem`, an item shown and
// pressed becomes `Target` and the marker moves onto its slot, unless it and the selection make
// one of the episode's crafts, which then runs and leaves nothing selected; the pause does not
// matter here), then the episode's hooks again, then the use rules (a tap on a rule's target
// while its item is the selection; the standard tap test, so nothing is used while paused; one
// press makes at most one use, and UsedPressThisFrame tells the other components so).
//
// Panel: a press on the closed panel's collider opens it (position and scale tweens forward, the
// catcher shown, items selectable 0.4 s later); a press on the catcher closes it (tweens in
// reverse, catcher hidden, items no longer selectable 0.4 s later). The selection survives
// closing. If the window's aspect changes, the panel is anchored again where it belongs.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/resources/Resources.h"
#include "game/episodes/InventoryConfig.h"

namespace cellbreak::episodes {

class EpisodeInventory : public engine::Component {
public:
    // The selected item (one of the item pictures), or none.
    engine::Ref<engine::GameObject> Target;
    // The selection marker ("CurrentItem"), drawn over the selected slot.
    engine::Ref<engine::GameObject> CurrentItem;
    // The inventory's own audio source.
    engine::Ref<engine::AudioSource> ThisSource;
    // The panel's anchor (see InventoryConfig::viewportAnchor) and its local position after
    // anchoring.
    engine::Vec3 v3Pos{0.977f, 0.5f, 10};
    engine::Vec3 startPosition;
    // Items in the panel take taps (the panel is open and settled).
    bool canPickItem = false;
    // The panel is open or opening.
    bool inventoryOpen = false;
    // The close catcher, the child "CloseField".
    engine::Ref<engine::GameObject> closeField;

    // The episode's table (built once by the derived controller).
    virtual const InventoryConfig& Config() const = 0;

    // Gives item `number` (1-based): writes its key = 1, shows it on its slot.
    void Check(int number);
    // Slides the panel out (nothing when already open or the game is paused).
    void OpenInventoryPanel();
    // Slides it back (nothing when already closed).
    void CloseInventoryPanel();
    // Deferred by settleSeconds after opening / closing.
    void AllowItemPicking();
    void DisallowItemPicking();

    // The picture of item `number` (1-based) in the panel, or nullptr.
    engine::GameObject* Item(int number) const;
    // A slot object of the panel by name, or nullptr.
    engine::GameObject* Slot(std::string_view name) const;
    // Hides the selection marker (deactivated, or moved to the episode's hiding place).
    void HideMarker();
    // No Target, marker hidden.
    void ClearSelection();
    // A use rule took this frame's press (the press is then nobody else's tap).
    bool UsedPressThisFrame() const;
    // Two items were crafted into one in this frame.
    bool CraftedThisFrame() const;
    // Appends the objects of this view on which the selected item would be used now (the
    // targets of its rules that hold; nothing while no item is selected).
    void UseTargets(std::vector<engine::GameObject*>& out) const;
    // Appends the objects of this view that some rule names, whatever is selected.
    void AnyUseTargets(std::vector<engine::GameObject*>& out) const;
    // Plays a clip on the inventory's own source.
    void PlayClip(const std::shared_ptr<engine::AudioClip>& clip);

    void Awake() override;
    void Start() override;
    void Update() override;
    // A press on the panel's collider.
    void OnMouseDown() override;

protected:
    // The episode's own registration slot (one inventory per episode).
    virtual engine::Ref<EpisodeInventory>& Registered() const = 0;
    // Episode steps of the frame: before selection, and between selection and the use rules.
    virtual void BeforeSelection() {}
    virtual void BeforeUse() {}

private:
    engine::GameObject* FindPart(std::string_view name) const;
    void Anchor();
    void Select();
    bool Craft(int tapped);
    void Use();
    // Walks the rules of this view: visit(rule, target index, target object) for each target
    // found; with selectedOnly, only those of the selected item whose rule allows a use now.
    // A visit returning true ends the walk.
    template <typename Visit>
    void ForEachUseTarget(bool selectedOnly, Visit&& visit) const;

    std::vector<engine::Ref<engine::GameObject>> _items;
    std::vector<engine::Ref<engine::GameObject>> _slots;
    float _anchoredAspect = 0;
    long long _usedPressFrame = -1;
    long long _craftedFrame = -1;
    bool _registered = false;
};

}  // namespace cellbreak::episodes
