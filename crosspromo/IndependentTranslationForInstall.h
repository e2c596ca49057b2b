#pragma once
// IndependentTranslationForInstall: labels a store button with the word "Install" in the
// device's own locale, from a built-in table, through CrossPromoLocalizator. It ignores the
// language chosen inside the game. Relabels whenever its object becomes active and when a
// language-change event calls OnLocalizedCallback.

#include <utility>

#include "crosspromo/CrossPromoLocalizator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace VantaSubmodules::VantaCommon::CrossPromo {

class IndependentTranslationForInstall : public engine::Component {
public:
    // The text element to label; taken from the same object when the scene leaves it empty.
    engine::Ref<engine::Text> text;

    IndependentTranslationForInstall();

    // Finds the text element on the same object when none was set.
    void Awake() override;
    // Relabels.
    void OnEnable() override;
    // Sets the label to the localized "Install", or "not translated"; langCode is not used.
    void Translate(const std::string& langCode);
    // Bound to language-change events: relabels.
    void OnLocalizedCallback();

    // The dictionaries the label reads (the built-in table unless replaced).
    const DictList& dicts() const { return _dicts; }
    // Replaces the dictionaries (tests); the maps must outlive the component.
    void SetDicts(DictList dicts) { _dicts = std::move(dicts); }
    // The table itself: language code -> "Install".
    static const LangDict& InstallTranslations();

private:
    CrossPromoLocalizator _localizator;
    DictList _dicts;
};

}  // namespace VantaSubmodules::VantaCommon::CrossPromo
