#pragma once
// LocalizeString: shows the entry `key` of the game's string table on the Text of its object,
// in the language of the registered LocalizationManager. The text the object had when this
// component started is the fallback, shown when the table has no such key.
//
// It follows language switches by itself: at every fixed step it compares the manager's prefix
// with the one its text came from and looks the key up again when they differ. Fixed steps
// stand still while the game is paused, and so does the refresh.

#include <string>

#include "engine/core/Component.h"

namespace cellbreak::localization {

class LocalizeString : public engine::Component {
public:
    // Key of the entry to show (set in the scene, or by code followed by RefreshStrings).
    std::string key;
    // The text the object had when this component started: the fallback.
    std::string text;
    // Prefix of the table the shown text was taken from.
    std::string prefix;
    // "Language" when the text was last taken.
    int languageCode = 0;

    // Sets the object's text to the entry of key, or to the fallback.
    void RefreshStrings();

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace cellbreak::localization
