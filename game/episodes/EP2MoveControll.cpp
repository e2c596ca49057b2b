/*
 * Builds the fixed table of episode 2's views and the arrows between them, and hands it to the
 * shared navigation in EpisodeMoveControll. An arrow names its view, its object and the numeric id
 * of its target, which the scene list ties to a scene name; some carry a condition that reads a
 * saved key when it is called. Progress elsewhere thus opens an arrow by writing 1 to its key.
 * BeforeArrows adds what the table does not express: the place of the shield view's down arrow and
 * the mark for hint 7.
 */
#include "game/episodes/EP2MoveControll.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/store/PlayerPrefs.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::episodes {

namespace {

using engine::PlayerPrefs;
using shell::SavedKeys;

constexpr const char* kShieldView = "HallwayElectricShieldNight";
constexpr const char* kShieldDown = "ShieldMoveDown";
constexpr const char* kShieldCloseUp = "ElectricShield";
const engine::Vec3 kDownInView{0, -4, 0};
// Only x differs from the place in view, so the arrow is hidden by its position and need not be
// deactivated.
const engine::Vec3 kDownOffScreen{-100, -4, 0};

// The four conditions accept exactly 1; a stored 0 or 2 keeps the arrow closed.
bool ShieldRepaired() {
    return PlayerPrefs::GetInt(SavedKeys::HallwayElectricShieldNight) == 1;
}
// The key bears the name of the room it opens, not of the computer whose solution it records.
bool ComputerSolved() {
    return PlayerPrefs::GetInt(SavedKeys::SecretaryRoom) == 1;
}
bool SecurityDoorOpen() {
    return PlayerPrefs::GetInt(SavedKeys::SecurDoor) == 1;
}
bool ConsulDoorOpen() {
    return PlayerPrefs::GetInt(SavedKeys::ConsulDoor) == 1;
}

NavigationGraph MakeGraph() {
    NavigationGraph g;
    // Ids are written out and not taken from the position in the list, so the jump from 4 to 12
    // shifts nothing. The third field of an arrow must be one of these ids.
    g.scenes = {{1, "ToiletAmbry"},
                {2, "ToiletExit"},
                {3, "ToiletVent"},
                {4, "HallwayElectricShieldNight"},
                {12, "Hallway_Secur_Secretary"},
                {13, "Hallway_Ambry_Hall"},
                {14, "Ambry"},
                {15, "SecurDoor"},
                {16, "AmbryRoom2"},
                {17, "PrintRoom"},
                {18, "SecretaryRoom"},
                {19, "ExitRoom"},
                {20, "HallDoor"},
                {21, "Print1"},
                {22, "Print2"},
                {23, "HallTable"},
                {24, "HallRoom"},
                {25, "SecurRoom"},
                {26, "SecurPC"},
                {27, "SecretaryTable"},
                {28, "ConsulRoom"},
                {29, "ConsulSafe"}};
    // A locked door can take two steps: the hallway's "SecurDoor" leads freely to view 15, and
    // only "SecurDoorItem" there checks the lock before view 25. HallRoom and HallTable lead to
    // each other, but no arrow in this table enters that pair from another view.
    g.arrows = {
        {"ToiletVent", "ToiletVentRight", 1, {}},
        {"ToiletAmbry", "ToiletAmbryRight", 2, {}},
        {"ToiletAmbry", "ToiletAmbryLeft", 3, {}},
        {"ToiletExit", "ToiletExitRight", 1, {}},
        {"ToiletExit", "ToiletExit", 4, {}},
        {kShieldView, "ShieldMoveLeft", 12, ShieldRepaired},
        {kShieldView, "ShieldMoveRight", 13, ShieldRepaired},
        {kShieldView, kShieldDown, 2, {}},
        {"Hallway_Ambry_Hall", "AmbryHallDown", 4, {}},
        {"Hallway_Ambry_Hall", "AmbryDoor", 14, {}},
        {"Hallway_Ambry_Hall", "SecurDoor", 15, {}},
        {"Ambry", "AmbryLeft", 16, {}},
        {"Ambry", "AmbryDown", 13, {}},
        {"AmbryRoom2", "AmbryRoom2Down", 14, {}},
        {"Hallway_Secur_Secretary", "PrintDoor", 17, {}},
        {"Hallway_Secur_Secretary", "SecretaryDoor", 18, ComputerSolved},
        {"Hallway_Secur_Secretary", "ExitDoor", 19, {}},
        {"Hallway_Secur_Secretary", "HallDoor", 20, {}},
        {"Hallway_Secur_Secretary", "HSSDown", 4, {}},
        {"PrintRoom", "Print1", 21, {}},
        {"PrintRoom", "Print2", 22, {}},
        {"PrintRoom", "PrintRoomDown", 12, {}},
        {"Print1", "Print1Down", 17, {}},
        {"Print2", "Print2Down", 17, {}},
        {"HallRoom", "HallTableUse", 23, {}},
        {"HallRoom", "HallRoomDown", 20, {}},
        {"HallDoor", "HallDoorDown", 12, {}},
        {"HallTable", "HallTableDown", 24, {}},
        {"SecurDoor", "SecurDoorDown", 13, {}},
        {"SecurDoor", "SecurDoorItem", 25, SecurityDoorOpen},
        {"SecurRoom", "SecurRoomMove", 26, {}},
        {"SecurRoom", "SecurRoomDown", 15, {}},
        {"SecurPC", "SecurPCLeft", 25, {}},
        {"SecretaryRoom", "SecretaryRoomDown", 12, {}},
        {"SecretaryRoom", "SecretaryTableMove", 27, {}},
        {"SecretaryRoom", "ConsulDoor", 28, ConsulDoorOpen},
        {"SecretaryTable", "SecretaryTableDown", 18, {}},
        {"ConsulRoom", "ConsulRoomDown", 18, {}},
        {"ConsulRoom", "PictureMove", 29, {}},
        {"ConsulSafe", "ConsulSafeLeft", 28, {}},
        {"ExitRoom", "ExitRoomDown", 12, {}},
    };
    // No view of this episode loads without an interstitial.
    return g;
}

}  // namespace

const NavigationGraph& EP2MoveControll::EpisodeGraph() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Conditions are stored as functions, so a changed key counts without a rebuild.
    static const NavigationGraph graph = MakeGraph();
    return graph;
}

const NavigationGraph& EP2MoveControll::Graph() const {
    return EpisodeGraph();
}

void EP2MoveControll::BeforeArrows(const std::string& scene) {
    if (scene == kShieldView) {
        // The way back stays hidden while the shield's close-up covers the view.
        if (engine::GameObject* down = HeldArrow(kShieldDown)) {
            // The close-up is found even while inactive and judged by y alone, compared exactly.
            // At y = 0 the arrow goes to x = -100; at another height, or with no close-up, it goes
            // to (0, -4, 0).
            engine::GameObject* closeUp = engine::GameObject::FindIncludingInactive(kShieldCloseUp);
            const bool open = closeUp && closeUp->transform().position().y == 0;
            down->transform().SetPosition(open ? kDownOffScreen : kDownInView);
        }
    }
    // Being in the room is enough, with no item or tap needed; repeated calls write the same 1.
    if (scene == "ConsulRoom") PlayerPrefs::SetInt(SavedKeys::HintUsed(7), 1);
}

static const engine::Register<EP2MoveControll> kEP2MoveControll(
    "EP2MoveControll",
    [](engine::TypeBuilder<EP2MoveControll>& t) { t.Base<EpisodeMoveControll>(); });

}  // namespace cellbreak::episodes
