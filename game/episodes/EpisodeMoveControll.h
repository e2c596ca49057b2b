#pragma once
// EpisodeMoveControll: the navigation between the views of an episode, one mechanism that each
// episode drives with its own NavigationGraph (EP1MoveControll and its siblings).
//
// Every frame, in its view: arrows missing from the view are looked up again by name; arrows
// placed by a saved key are moved; then each arrow of the graph, in order, whose condition holds
// is tested with the one tap test (so nothing navigates while the game is paused). A tapped
// arrow sets `currentLevel` and starts the routine LoadLevelWithDarkEffect: the screen darkens
// ("dark" on the animator of "DarkEffect"), 0.1 s of game time later "Loading scene: N" is
// logged and the view loads, at once for the graph's cell-block numbers, otherwise in the
// callback of the ads facade's interstitial. On entering a view it names the views its arrows
// lead to as coming next (Resources::PreloadScene), so their pictures can be ready. Other components start a move the same way: set
// `currentLevel` on the controller of "Inventory" and start LoadLevelWithDarkEffect.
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

    void Start() override;
    void Update() override;

private:
    struct HeldArrow {
        std::string object;
        engine::Ref<engine::GameObject> ref;
    };
    engine::Animator* Dark();
    engine::Ref<engine::GameObject>& Held(const std::string& object);

    std::vector<HeldArrow> _arrows;
    std::string _preparedFor;  // the view whose neighbours were named as coming next
};

}  // namespace cellbreak::episodes
