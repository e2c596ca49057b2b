#pragma once
// SmartLocalizeString: shows the text of `key` from the code-addressed tables (LanguageManager)
// on the Text of its object, once, when it starts. It first brings that system to the language
// of the game's tables (the LocalizationManager's prefix). It does not follow later switches by
// itself; an owner that outlives them (the hint dialog) calls Refresh. A key without text
// leaves the object's own words.

#include <string>

#include "engine/core/Component.h"

namespace cellbreak::localization {

class SmartLocalizeString : public engine::Component {
public:
    // Key in the code-addressed tables.
    std::string key;

    // Brings the code-addressed tables to the game tables' language and shows key's text again.
    void Refresh();

    void Start() override;
};

}  // namespace cellbreak::localization
