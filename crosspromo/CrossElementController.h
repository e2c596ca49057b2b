#pragma once
// CrossElementController: one game of the cross links panel. Its icon (child "Icon") toggles the
// game's info panel (child "InfoPanel", slid in and out by its position tween); the info panel's
// "Title" shows the game's name in the panel's language (English when that name is empty or a
// single space) and its "PlayButton" the play caption, and the play button opens the game's
// store page. At most one info panel of a list is open: opening one closes the other.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace VantaSubmodules::VantaCommon::CrossPromo {

class CrossHeadController;

class CrossElementController : public engine::Component {
public:
    bool isActive = false;  // the info panel is open
    std::string url;        // store page of the game
    std::string en_name, ru_name, de_name, es_name, pt_name, fr_name, cn_name;
    const std::string play_ru = "ИГРАТЬ";
    const std::string play_en = "PLAY";
    const std::string play_de = "SPIELEN";
    const std::string play_es = "JUGAR";
    const std::string play_pt = "TOQUE";
    const std::string play_fr = "JOUER";
    const std::string play_cn = "玩";

    // The panel this element belongs to (set when the panel adds it).
    engine::Ref<CrossHeadController> head;

    // Tapping the icon: closes this info panel, or opens it (closing another one first); plays
    // the click sound.
    void IconPress();
    // The play button: opens url.
    void LinkPress();

    // The name for the panel's current language (not falling back).
    const std::string& NameOfCurrentLanguage() const;
    // The caption for the panel's current language.
    const std::string& PlayOfCurrentLanguage() const;

    void Update() override;

private:
    engine::Ref<engine::Text> _title, _play;  // "InfoPanel/Title" and "InfoPanel/PlayButton"
    bool _lookedUp = false;
};

}  // namespace VantaSubmodules::VantaCommon::CrossPromo
