#pragma once
// SavedKeys: the names of every key of the saved game state, the one table the game's
// components read and write. Integer keys read 0 when absent and absence means "not yet";
// item keys (ending in "Picked" and named after an item) read 0 not found, 1 carried, 2 used up;
// flags read 0 not yet, 1 done. Only "SavedScene" is ever tested for presence.
//
// The whole-store operations (first run, new game) are in SavedGame.

#include <string>

namespace cellbreak::shell {

struct SavedKeys {
    // --- settings and shell ---
    static constexpr const char* Language = "Language";  // 1 English, 2 Russian, 3 Korean
    static constexpr const char* LanguageHasBeenChanged = "LanguageHasBeenChanged";
    static constexpr const char* Sound = "Sound";  // 1 on, 2 off
    static constexpr const char* FirstPlay = "FirstPlay";
    static constexpr const char* LightIntensity = "LightIntensity";  // float: slider value
    static constexpr const char* SavedScene = "SavedScene";          // string: view to continue in
    static constexpr const char* NotFirstLaunch = "NotFirstLaunch";
    static constexpr const char* RateDontRemain = "RateDontRemain";
    static constexpr const char* Episode1IsFinish = "Episode1IsFinish";
    static constexpr const char* Episode2IsFinish = "Episode2IsFinish";
    static constexpr const char* Episode3IsFinish = "Episode3IsFinish";
    static constexpr const char* ContinuedButtons = "ContinuedButtons";

    // --- episode 1 ---
    static constexpr const char* Item1Picked = "Item1Picked";
    static constexpr const char* Item2Picked = "Item2Picked";
    static constexpr const char* Item3Picked = "Item3Picked";
    static constexpr const char* Item4Picked = "Item4Picked";
    static constexpr const char* Hands = "Hands";
    static constexpr const char* DartPicked = "DartPicked";
    static constexpr const char* BadUsed = "BadUsed";
    static constexpr const char* ScrewdriverPicked = "ScrewdriverPicked";
    static constexpr const char* StepladderPicked = "StepladderPicked";
    static constexpr const char* GratingLock = "GratingLock";
    static constexpr const char* Code = "Code";
    static constexpr const char* CanLoadFinishLevel = "CanLoadFinishLevel";
    static constexpr const char* Skrew1 = "Skrew1";
    static constexpr const char* Skrew2 = "Skrew2";
    static constexpr const char* Skrew3 = "Skrew3";
    static constexpr const char* Skrew4 = "Skrew4";
    static constexpr const char* Ep1Finish = "Ep1Finish";
    static constexpr const char* Slot1 = "Slot1";

    // --- episode 2 ---
    static constexpr const char* EP2Item1Picked = "EP2Item1Picked";
    static constexpr const char* EP2Item2Picked = "EP2Item2Picked";
    static constexpr const char* EP2Item3Picked = "EP2Item3Picked";
    static constexpr const char* EP2Item4Picked = "EP2Item4Picked";
    static constexpr const char* EP2Item5Picked = "EP2Item5Picked";
    static constexpr const char* EP2Item6Picked = "EP2Item6Picked";
    static constexpr const char* EP2Item7Picked = "EP2Item7Picked";
    static constexpr const char* Photo1 = "Photo1";
    static constexpr const char* Photo2 = "Photo2";
    static constexpr const char* PhotoShotCount = "PhotoShotCount";
    static constexpr const char* AmbryRoom2 = "AmbryRoom2";
    static constexpr const char* HallwayElectricShieldNight = "HallwayElectricShieldNight";
    static constexpr const char* HallDoorIsOpen = "HallDoorIsOpen";
    static constexpr const char* SecretaryRoom = "SecretaryRoom";
    static constexpr const char* SecurDoor = "SecurDoor";
    static constexpr const char* ConsulDoor = "ConsulDoor";
    static constexpr const char* PictureState = "PictureState";
    static constexpr const char* SafeState = "SafeState";
    static constexpr const char* CanFinishEP2 = "CanFinishEP2";
    static constexpr const char* FinishEP2 = "FinishEP2";
    static constexpr const char* EP2Item6 = "EP2Item6";

    // --- episode 3 ---
    static constexpr const char* EP3Item1Picked = "EP3Item1Picked";
    static constexpr const char* EP3Item2Picked = "EP3Item2Picked";
    static constexpr const char* EP3Item3Picked = "EP3Item3Picked";
    static constexpr const char* EP3Item4Picked = "EP3Item4Picked";
    static constexpr const char* EP3Item5Picked = "EP3Item5Picked";
    static constexpr const char* EP3Item6Picked = "EP3Item6Picked";
    static constexpr const char* EP3Item7Picked = "EP3Item7Picked";
    static constexpr const char* EP3Item8Picked = "EP3Item8Picked";
    static constexpr const char* EP3Item9Picked = "EP3Item9Picked";
    static constexpr const char* HeadphonesItemPart = "HeadphonesItemPart";
    static constexpr const char* MicroItemPart = "MicroItemPart";
    static constexpr const char* BatteryItemPart = "BatteryItemPart";
    static constexpr const char* OpenLaba = "OpenLaba";
    static constexpr const char* EP3DoorOpen = "EP3DoorOpen";
    static constexpr const char* Lab3Door = "Lab3Door";
    static constexpr const char* DynamitStatus = "DynamitStatus";
    static constexpr const char* DynamitItemState = "DynamitItemState";
    static constexpr const char* ExitDoorState = "ExitDoorState";

    // --- remarks and hints ---
    // "T" + number: the remark of that number has been shown (no flags for 4, 7 and 20).
    static std::string RemarkShown(int number) { return "T" + std::to_string(number); }
    // "HintUsed" + number: the puzzle of hint 1..10 is solved and its button hides.
    static std::string HintUsed(int number) { return "HintUsed" + std::to_string(number); }
};

}  // namespace cellbreak::shell
