#pragma once
// SoundVolumes: the player's music and sound-effect volumes, set with two sliders of the pause
// panel beside the brightness. They are kept in "preferences.json" in the player's data folder
// (not among the game's saved keys) and applied as the music and effects group volumes, under
// the listener volume — so the "Sound" key and the menu's sound switch stay as they are.
//
// Load runs once at start; a missing file means both at 1, a broken one is logged and left
// alone until the player moves a slider. Each slider carries one SoundVolumes (its `music`
// says which group it sets): when the view opens the slider shows the current volume, and
// every change (ChangeVolume, bound to its value-changed event) applies and saves it.

#include <string>

#include "engine/core/Component.h"

namespace cellbreak::shell {

class SoundVolumes : public engine::Component {
public:
    // The slider sets the music volume (else the sound effects').
    bool music = false;

    // Applies and saves the slider's value.
    void ChangeVolume();
    void Start() override;

    // Reads the file in the data folder and applies its volumes.
    static void Load();
    // Writes both current volumes to the file (false, with a log line, when it cannot).
    static bool Save();
    // The file's path in the data folder.
    static std::string FilePath();
};

}  // namespace cellbreak::shell
