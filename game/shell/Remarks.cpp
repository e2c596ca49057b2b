/*
 * Holds fixed tables of views and remarks and answers lookups on them by scanning. The three
 * episode arrays are the source for every view query: EpisodeViews hands out one of them, and
 * AllGameViews joins them once into the list behind GameViews and IsGameView. The remark table is
 * separate and is tied to the views only by equal names, so a renamed view has to be changed in
 * both. The spans and pointers returned refer to static data and stay valid for the whole run.
 */
#include "game/shell/Remarks.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace cellbreak::shell {

namespace {

// The flag is not the row's index: the row at index 4 already has flag 5. Flags are saved in the
// player's store as "T" + number, so renumbering a row would make old saves mark the wrong remark.
// Keys may repeat ("Closed" serves flags 13 and 29), but a second row for the same view would
// never be found by ForView.
constexpr std::array<Remark, 29> kRemarks{{
    {"Toilet", 0, "Trashcan"},
    {"BadScene", 1, "OldMattress"},
    {"GratingLock", 2, "IThinkICanOpenJailCell"},
    {"CompositionDoor", 3, "Storeroom"},
    {"HallwaySecureLock", 5, "WowClosedJailDoorAgainThatNice"},
    {"EscapeRoom", 6, "TheLiftDoesntLiftItsDead"},
    {"PrisonLock", 8, "WouldBeNiceToGetOutOfTheRopeHandRestraints"},
    {"EscapeRoomVentilation", 9, "GoodMetallAirGrate"},
    {"ToiletVent", 10, "ItsTight"},
    {"HallwayElectricShieldNight", 11, "WayTooDarkHere"},
    {"Hallway_Secur_Secretary", 12, "ThereIsNobodyAround"},
    {"ExitRoom", 13, "Closed"},
    {"PrintRoom", 14, "Chancery"},
    {"Ambry", 15, "InterestingRoom"},
    {"HallDoor", 16, "CodeLockAgain"},
    {"Hallway_Ambry_Hall", 17, "NiceAgitationPoster"},
    {"SecurDoor", 18, "WouldBeNiceToFindSomeRightFingerprint"},
    {"SecurRoom", 19, "OhComputersVeryOldThoughButILikeIt"},
    {"ConsulSafe", 21, "ThatsALittleNuclearBoomThatsRightDudeDontLookAtIt"},
    {"Start1", 22, "IGotToGetOutOfHere"},
    {"Hallway3", 23, "SomethingIsHappenedHereAndSmellsLikeAnUranium238"},
    {"Room1Door", 24, "INeedToGetIn"},
    {"TableRadio", 25, "NeedToTransmitHelpSignal"},
    {"Room2Right", 26, "ThatsWhatINeedBadly"},
    {"Room1Right", 27, "ThatsIt"},
    {"LabHallwayMiddle", 28, "NuclearResearchLaboratory"},
    {"Lab3Door", 29, "Closed"},
    {"Lab1", 30, "NothingSpecialJustAMobileCentrifugeInTheEmbassy"},
    {"ExitDoorClosed", 31, "ICantOpenTheDoorTheUsualWay"},
}};

// The array size must match the list. One name too many fails to compile, but one too few leaves
// an empty name at the end, which IsGameView("") would then match. The same holds for the two
// arrays below.
constexpr std::array<std::string_view, 11> kEpisode1Views{{
    "BadScene",
    "Composition",
    "CompositionDoor",
    "EscapeRoom",
    "EscapeRoomVentilation",
    "GratingLock",
    "Hallway",
    "HallwaySecureLock",
    "HallwayTable",
    "PrisonLock",
    "Toilet",
}};

constexpr std::array<std::string_view, 24> kEpisode2Views{{
    "Ambry",
    "AmbryRoom2",
    "ConsulRoom",
    "ConsulSafe",
    "ExitRoom",
    "HallDoor",
    "HallRoom",
    "HallTable",
    "Hallway_Ambry_Hall",
    "Hallway_Secur_Secretary",
    "HallwayElectricShield",
    "HallwayElectricShieldNight",
    "Print1",
    "Print2",
    "PrintRoom",
    "SecretaryRoom",
    "SecretaryTable",
    "SecurDoor",
    "SecurPC",
    "SecurRoom",
    "ToiletAmbry",
    "ToiletExit",
    "ToiletToi",
    "ToiletVent",
}};

constexpr std::array<std::string_view, 29> kEpisode3Views{{
    "ExitDoorClosed",  "ExitStairs", "Hallway3",  "Lab1",           "Lab1Left",
    "Lab1Right",       "Lab2",       "Lab2Left",  "Lab2Right",      "Lab3",
    "Lab3Door",        "Lab3Left",   "Lab3Right", "LabHallwayLeft", "LabHallwayMiddle",
    "LabHallwayRight", "Roof1",      "Roof2",     "Room1",          "Room1Door",
    "Room1Left",       "Room1Right", "Room2",     "Room2Left",      "Room2Right",
    "Start1",          "Start2",     "Start3",    "TableRadio",
}};

// Every game view, in episode order.
const std::vector<std::string_view>& AllGameViews() {
    // Built on the first call and kept: 11 + 24 + 29 = 64 names, so "Ambry" sits at index 11 and
    // "ExitDoorClosed" at index 35. The views point into string literals, so copying them into the
    // vector leaves nothing dangling.
    static const std::vector<std::string_view> all = [] {
        std::vector<std::string_view> views;
        for (std::span<const std::string_view> episode :
             {std::span<const std::string_view>(kEpisode1Views),
              std::span<const std::string_view>(kEpisode2Views),
              std::span<const std::string_view>(kEpisode3Views)})
            views.insert(views.end(), episode.begin(), episode.end());
        return views;
    }();
    return all;
}

}  // namespace

std::span<const Remark> Remarks::Table() {
    return kRemarks;
}

const Remark* Remarks::ForView(std::string_view view) {
    // Names must match exactly, including case: "Lab1" finds flag 30, while "Lab1Left" finds
    // nothing and gives nullptr.
    for (const Remark& r : kRemarks)
        if (r.view == view) return &r;
    return nullptr;
}

std::span<const std::string_view> Remarks::GameViews() {
    return AllGameViews();
}

std::span<const std::string_view> Remarks::EpisodeViews(int episode) {
    switch (episode) {
        case 1:
            return kEpisode1Views;
        case 2:
            return kEpisode2Views;
        case 3:
            return kEpisode3Views;
        default:
            return {};
    }
}

std::vector<std::string> Remarks::EpisodeViewNames(int episode) {
    const std::span<const std::string_view> views = EpisodeViews(episode);
    // The range constructor makes an owning std::string from each view. The span cannot be
    // returned directly, because string_view does not convert to string implicitly.
    return {views.begin(), views.end()};
}

bool Remarks::IsGameView(std::string_view scene) {
    const auto& all = AllGameViews();
    return std::find(all.begin(), all.end(), scene) != all.end();
}

}  // namespace cellbreak::shell
