#pragma once
// EpisodeMoveControll: the navigation between the views of an episode, one mechanism that each
// episode drives with its own NavigationGraph (EP1MoveControll and its siblings).
//
// Every frame, in its view: arrows missing from the view are looked up again by name; arrows
// placed by a saved key are moved; then each arrow of the graph, in order, whose condition holds
// is tested with the one tap test (so nothing navigates while the game is paused). The move is
// decided after every component's Update (LateUpdate): a press that the episode's inventory
// used on the scenery in this frame is no arrow tap, whichever of the two ran first. One press
// makes one move: of the arrows it hits, the one drawn in front (highest sorting order, then the
// first of the graph) is taken. The tapped arrow runs its action, sets `currentLevel` and starts
// the routine LoadLevelWithDarkEffect: the screen darkens ("dark" on the animator of "DarkEffect"),
// 0.1 s of game time later "Loading scene: N" is logged and the view loads, at once for the graph's
// cell-block numbers, otherwise in the callback of the ads facade's interstitial; the graph's
// loading-screen numbers open the loading screen just before their scene is requested. Other
// components start a move the same way: set `currentLevel` on the controller of "Inventory" and
// start LoadLevelWithDarkEffect.
// On entering a view it names the views its arrows lead to as coming next
// (Resources::PreloadScene), so their pictures can be ready when the player goes there.
//
// It lives on the episode's surviving "Inventory" object. Does not: keep state across views
// beyond the move in progress, or decide when the episode ends (the inventory does).

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/episodes/NavigationGraph.h"

namespace cellbreak::episodes {

class EpisodeMoveControll : public engine::Component {
public:
    // The darkening overlay's animator (object "DarkEffect"); looked up again in each view.
    engine::Ref<engine::Animator> DarkEffect;
    // Number of the target view of the move in progress; 0 = none.
    int currentLevel = 0;

    // The episode's graph (a static table of the derived controller).
    virtual const NavigationGraph& Graph() const = 0;

    // Darkens, waits 0.1 s of game time, logs and loads currentLevel (see above).
    engine::Routine LoadLevelWithDarkEffect();
    // Loads the scene of currentLevel and resets it to 0; a number without a scene loads nothing.
    void LoadBySwitch();
    // The arrow object the controller holds for that name in the current view, or nullptr.
    engine::GameObject* Arrow(std::string_view objectName) const;
    // The arrow object for that name in the current view, looked up now if not yet held.
    engine::GameObject* HeldArrow(const std::string& objectName);
    // Appends the arrows of the current view that a tap would follow now: held, active and
    // with their condition holding (what the tap test of Update walks).
    void OpenArrows(std::vector<engine::GameObject*>& out) const;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

protected:
    // The episode's own step of the frame, after the arrows are looked up and placed and before
    // their taps are tested (arrows placed by something other than a key, flags of a view).
    virtual void BeforeArrows(const std::string& scene) { (void)scene; }

private:
    struct HeldArrowRef {
        std::string object;
        engine::Ref<engine::GameObject> ref;
    };
    engine::Animator* Dark();
    engine::Ref<engine::GameObject>& Held(const std::string& object);
    // Calls visit(arrow, object) for each held arrow of the scene whose condition holds.
    template <typename Visit>
    void ForEachOpenArrow(const std::string& scene, Visit&& visit) const;

    std::vector<HeldArrowRef> _arrows;
    std::vector<const NavigationArrow*> _tapped;  // hit in this frame's Update
    std::string _preparedFor;  // the view whose neighbours were named as coming next
};

}  // namespace cellbreak::episodes
