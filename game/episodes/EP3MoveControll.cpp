/*
 * Describes episode 3 as data for the shared navigation, from the first start view to the closing
 * comic. Arrows join views by id, and four of them wait for a saved key, three of which the
 * episode's inventory writes when a door is broken, opened or blown up. The last arrow also
 * carries an action that records the episode as finished. Nothing here changes while the game
 * runs: the table is built once and its conditions look up the keys afresh.
 */
#include "game/episodes/EP3MoveControll.h"

#include "engine/core/Registry.h"
#include "engine/store/PlayerPrefs.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::episodes {

namespace {

using shell::SavedKeys;

// An arrow condition: the integer key reads 1.
std::function<bool()> KeyIsOne(const char* key) {
    // Captures the pointer, not the text, so the key must be a lasting constant. The value is read
    // when the condition is called: a door opened after the table was built still opens its arrow.
    return [key] { return engine::PlayerPrefs::GetInt(key) == 1; };
}

// Attached as the action of the "Roof2Enter" arrow, so completion is tied to leaving the roof for
// the comic and not to an item or puzzle.
void FinishEpisode() {
    engine::PlayerPrefs::SetInt(SavedKeys::Episode3IsFinish, 1);
}

// Named because the scene list, the final arrow and the loading-screen list must agree on this id.
constexpr int kComics = 28;

NavigationGraph MakeGraph() {
    NavigationGraph g;
    // Ids do not follow the order of play: ExitStairs leads to Roof1, 30, which leads to Roof2,
    // 27, and then to the comic, 28. Start1 has no id, so no arrow can lead back to it.
    g.scenes = {{1, "Start2"},          {2, "Start3"},
                {3, "TableRadio"},      {4, "Hallway3"},
                {5, "Room1Door"},       {6, "Room2"},
                {7, "Room2Left"},       {8, "Room2Right"},
                {9, "Room1"},           {10, "Room1Left"},
                {11, "Room1Right"},     {12, "LabHallwayMiddle"},
                {13, "LabHallwayLeft"}, {14, "LabHallwayRight"},
                {15, "Lab2"},           {16, "Lab2Left"},
                {17, "Lab2Right"},      {18, "Lab3Door"},
                {19, "Lab3"},           {20, "Lab3Left"},
                {21, "Lab3Right"},      {22, "Lab1"},
                {23, "ExitDoorClosed"}, {24, "Lab1Left"},
                {25, "Lab1Right"},      {26, "ExitStairs"},
                {27, "Roof2"},          {kComics, "Comics2"},
                {30, "Roof1"}};
    // The fields are the view, the arrow's object, the target id, the condition and the action.
    // "HallwayEnter" is the only arrow from the other rooms into the lab views, so OpenLaba gates
    // them all. "Lab3DoorEnter" and "BombPlace" are also targets of items: the handle sets
    // Lab3Door to 1 and opens view 19, while placing the bomb is not enough for view 26, which
    // needs the explosion's ExitDoorState.
    g.arrows = {
        {"Start1", "Start1Next", 1, {}, {}},
        {"Start2", "Start2Next", 2, {}, {}},
        {"Start3", "TableItem", 3, {}, {}},
        {"Start3", "Start3Right", 4, {}, {}},
        {"TableRadio", "TableRadioDown", 2, {}, {}},
        {"Hallway3", "Room1Enter", 5, {}, {}},
        {"Hallway3", "Room2Enter", 6, {}, {}},
        {"Hallway3", "Hallway3Down", 2, {}, {}},
        {"Hallway3", "HallwayEnter", 12, KeyIsOne(SavedKeys::OpenLaba), {}},
        {"Room2", "Room2Left", 7, {}, {}},
        {"Room2", "Room2Right", 8, {}, {}},
        {"Room2", "Room2Down", 4, {}, {}},
        {"Room2Right", "Room2RightDown", 6, {}, {}},
        {"Room2Left", "Room2LeftDown", 6, {}, {}},
        {"Room1Door", "Room1DoorDown", 4, {}, {}},
        {"Room1Door", "DoorItem", 9, KeyIsOne(SavedKeys::EP3DoorOpen), {}},
        {"Room1", "Room1Left", 10, {}, {}},
        {"Room1", "Room1Right", 11, {}, {}},
        {"Room1", "Room1Down", 5, {}, {}},
        {"Room1Right", "Room1RightDown", 9, {}, {}},
        {"Room1Left", "Room1LeftDown", 9, {}, {}},
        {"LabHallwayMiddle", "HallwayMiddleDown", 4, {}, {}},
        {"LabHallwayMiddle", "HallwayMiddleLeft", 13, {}, {}},
        {"LabHallwayMiddle", "HallwayMiddleRight", 14, {}, {}},
        {"LabHallwayMiddle", "Lab2Enter", 15, {}, {}},
        {"Lab2", "Lab2Down", 12, {}, {}},
        {"Lab2", "Lab2LeftEnter", 16, {}, {}},
        {"Lab2", "Lab2RightEnter", 17, {}, {}},
        {"Lab2Right", "Lab2RightDown", 15, {}, {}},
        {"Lab2Left", "Lab2LeftDown", 15, {}, {}},
        {"LabHallwayRight", "LabHallwayRightDown", 12, {}, {}},
        {"LabHallwayRight", "LabHallwayRightEnter", 18, {}, {}},
        {"Lab3Door", "Lab3DoorDown", 14, {}, {}},
        {"Lab3Door", "Lab3DoorEnter", 19, KeyIsOne(SavedKeys::Lab3Door), {}},
        {"Lab3", "Lab3Down", 18, {}, {}},
        {"Lab3", "Lab3LeftEnter", 20, {}, {}},
        {"Lab3", "Lab3RightEnter", 21, {}, {}},
        {"Lab3Left", "Lab3LeftDown", 19, {}, {}},
        {"Lab3Right", "Lab3RightDown", 19, {}, {}},
        {"LabHallwayLeft", "Lab1Enter", 22, {}, {}},
        {"LabHallwayLeft", "ExitDoorEnter", 23, {}, {}},
        {"LabHallwayLeft", "LabHallwayLeftDown", 12, {}, {}},
        {"Lab1", "Lab1Down", 13, {}, {}},
        {"Lab1", "Lab1Left", 24, {}, {}},
        {"Lab1", "Lab1Right", 25, {}, {}},
        {"Lab1Right", "Lab1RightDown", 22, {}, {}},
        {"Lab1Left", "Lab1LeftDown", 22, {}, {}},
        // The way back is deactivated by the inventory once the door is blown up.
        {"ExitDoorClosed", "ExitDoorCloseDown", 13, {}, {}},
        {"ExitDoorClosed", "BombPlace", 26, KeyIsOne(SavedKeys::ExitDoorState), {}},
        {"ExitStairs", "ExitDoor", 30, {}, {}},
        {"Roof1", "Roof1Enter", 27, {}, {}},
        {"Roof2", "Roof2Enter", kComics, {}, FinishEpisode},
    };
    // Only the comic is listed; episode 2 leaves this list empty because its moves all show an
    // interstitial first.
    g.openLoadingScreen = {kComics};
    return g;
}

}  // namespace

const NavigationGraph& EP3MoveControll::EpisodeGraph() {
    // Graph() and callers without a controller share this one table, so it is returned as const.
    static const NavigationGraph graph = MakeGraph();
    return graph;
}

const NavigationGraph& EP3MoveControll::Graph() const {
    return EpisodeGraph();
}

static const engine::Register<EP3MoveControll> kEP3MoveControll(
    "EP3MoveControll",
    [](engine::TypeBuilder<EP3MoveControll>& t) { t.Base<EpisodeMoveControll>(); });

}  // namespace cellbreak::episodes
