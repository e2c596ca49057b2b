/*
 * Handles the taps on one row of the panel and keeps its two texts in the panel's language.
 * IconPress flips isActive and reaches through head to the row that is already open, so the rows
 * of a panel share its single activeElement slot. Update polls the static choosedLanguage, which
 * CrossHeadController::Update writes, so a language change reaches the texts without an event.
 */
#include "crosspromo/CrossElementController.h"

#include "crosspromo/CrossHeadController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/tween/TweenPosition.h"
#include "engine/ui/Text.h"

namespace VantaSubmodules::VantaCommon::CrossPromo {

static const engine::Register<CrossElementController> kCrossElementController(
    "CrossElementController", [](auto& t) {
        t.Field("url", &CrossElementController::url);
        t.Method("IconPress", &CrossElementController::IconPress);
        t.Method("LinkPress", &CrossElementController::LinkPress);
    });

namespace {

// The result is null both for a missing child and for a child without the tween; IconPress then
// still flips its state, only without a slide.
engine::TweenPosition* InfoTween(const CrossElementController& e) {
    engine::Transform* info = e.transform().Find("InfoPanel");
    return info ? info->gameObject().GetComponent<engine::TweenPosition>() : nullptr;
}

}  // namespace

void CrossElementController::IconPress() {
    CrossHeadController* panel = head.Get();
    if (isActive) {
        if (auto* tween = InfoTween(*this)) tween->PlayReverse();
        if (panel) panel->activeElement = nullptr;
    } else {
        if (panel) {
            CrossElementController* open = panel->activeElement.Get();
            // The nested call closes the open row and sets activeElement to null, so this row has
            // to be stored after it. The closed row also plays its own sound.
            if (open && open != this) open->IconPress();
            panel->activeElement = this;
        }
        if (auto* tween = InfoTween(*this)) tween->PlayForward();
    }
    isActive = !isActive;
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
}

void CrossElementController::LinkPress() { engine::Application::OpenURL(url); }

const std::string& CrossElementController::NameOfCurrentLanguage() const {
    switch (CrossHeadController::choosedLanguage) {
        case AvailableLangs::ru: return ru_name;
        case AvailableLangs::de: return de_name;
        case AvailableLangs::es: return es_name;
        case AvailableLangs::pt: return pt_name;
        case AvailableLangs::fr: return fr_name;
        case AvailableLangs::cn: return cn_name;
        case AvailableLangs::en: break;
    }
    return en_name;
}

const std::string& CrossElementController::PlayOfCurrentLanguage() const {
    switch (CrossHeadController::choosedLanguage) {
        case AvailableLangs::ru: return play_ru;
        case AvailableLangs::de: return play_de;
        case AvailableLangs::es: return play_es;
        case AvailableLangs::pt: return play_pt;
        case AvailableLangs::fr: return play_fr;
        case AvailableLangs::cn: return play_cn;
        case AvailableLangs::en: break;
    }
    return play_en;
}

void CrossElementController::Update() {
    // The two texts are looked up once; a text is written only when it changes, so a still
    // list costs nothing to draw.
    if (!_title && !_lookedUp) {
        // Set before the search, so a row that lacks these children is not searched again on every
        // frame.
        _lookedUp = true;
        if (engine::Transform* t = transform().Find("InfoPanel/Title"))
            _title = t->gameObject().GetComponentInChildren<engine::Text>(true);
        if (engine::Transform* p = transform().Find("InfoPanel/PlayButton"))
            _play = p->gameObject().GetComponentInChildren<engine::Text>(true);
    }
    if (engine::Text* text = _title.Get()) {
        const std::string& name = NameOfCurrentLanguage();
        // With ru_name holding a single space, a Russian panel shows en_name here. The caption
        // below needs no fallback because its strings are constants.
        const std::string& shown = name.empty() || name == " " ? en_name : name;
        if (text->text != shown) text->text = shown;
    }
    if (engine::Text* text = _play.Get())
        if (text->text != PlayOfCurrentLanguage()) text->text = PlayOfCurrentLanguage();
}

}  // namespace VantaSubmodules::VantaCommon::CrossPromo
