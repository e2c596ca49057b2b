/*
 * Describes episode 1's movement as a table that EpisodeMoveControll works from: numbered views,
 * the arrows between them, and one arrow whose position depends on a saved key. Some arrows carry
 * a condition, which reads the scene or PlayerPrefs when called, so the graph itself can stay
 * constant.
 */
#include "game/episodes/EP1MoveControll.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/store/PlayerPrefs.h"
#include "game/rooms/CodeController.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::episodes {

namespace {

using shell::SavedKeys;

// The keypad of "HallwaySecureLock" is open: its panel covers the table.
bool KeypadClosed() {
    engine::GameObject* obj = engine::GameObject::Find("CodeController");
    auto* code = obj ? obj->GetComponent<rooms::CodeController>() : nullptr;
    // A view without the keypad controller counts as closed, so a missing object never blocks the
    // table.
    return !code || !code->codestate;
}

bool StepladderStands() {
    // EP1InventoryController writes this key one second after the ladder is set up, so the arrow
    // stays shut for that second.
    return engine::PlayerPrefs::GetInt(SavedKeys::CanLoadFinishLevel) == 1;
}

NavigationGraph MakeGraph() {
    NavigationGraph g;
    // The numbers are this graph's own view ids and must agree with the arrows and the list of
    // interstitial-free loads below.
    g.scenes = {{1, "GratingLock"},     {2, "PrisonLock"},
                {3, "BadScene"},        {4, "Toilet"},
                {5, "Hallway"},         {6, "HallwaySecureLock"},
                {7, "CompositionDoor"}, {8, "Composition"},
                {9, "HallwayTable"},    {10, "EscapeRoomVentilation"},
                {11, "EscapeRoom"}};
    // Each arrow gives its view, the object pressed, the destination id and an optional condition.
    // For example, "GratingLockUpButton" in "GratingLock" has 5, so it leads to "Hallway".
    g.arrows = {
        {"PrisonLock", "PrisonLockUpButton", 1, {}},
        {"GratingLock", "GratingLockDownButton", 2, {}},
        {"PrisonLock", "BadSceneButton", 3, {}},
        {"PrisonLock", "ToiletButton", 4, {}},
        {"BadScene", "BadSceneButtonDown", 2, {}},
        {"Toilet", "ToiletButtonDown", 2, {}},
        {"GratingLock", "GratingLockUpButton", 5, {}},
        {"Hallway", "HallwayDown", 1, {}},
        {"Hallway", "HallwayLeft", 6, {}},
        {"Hallway", "HallwayRight", 7, {}},
        {"CompositionDoor", "CompositionDoorItem", 8, {}},
        {"CompositionDoor", "CompositionDoorDown", 5, {}},
        {"Composition", "CompositionDown", 7, {}},
        {"HallwaySecureLock", "HallwaySecureLockDown", 5, {}},
        {"HallwaySecureLock", "TableItem", 9, KeypadClosed},
        {"HallwayTable", "HallwayTableDown", 6, {}},
        {"EscapeRoom", "StepladderItem", 10, StepladderStands},
        {"EscapeRoomVentilation", "EscapeRoomVentilationDown", 11, {}},
        {"EscapeRoom", "EscapeRoomDown", 6, {}},
    };
    // The way up into the hallway stands off-screen until the grating lock is open.
    g.placements = {
        {"GratingLock", "GratingLockUpButton", SavedKeys::GratingLock, {0, -100, 0}, {0, 4, 0}}};
    // These are destination ids: "HallwayDown" leads to 1 and loads at once, while "HallwayLeft"
    // leads to 6 and shows an interstitial first.
    g.loadWithoutInterstitial = {1, 2, 3, 4};
    return g;
}

}  // namespace

const NavigationGraph& EP1MoveControll::EpisodeGraph() {
    static const NavigationGraph graph = MakeGraph();
    return graph;
}

const NavigationGraph& EP1MoveControll::Graph() const {
    return EpisodeGraph();
}

static const engine::Register<EP1MoveControll> kEP1MoveControll(
    "EP1MoveControll",
    [](engine::TypeBuilder<EP1MoveControll>& t) { t.Base<EpisodeMoveControll>(); });

}  // namespace cellbreak::episodes
