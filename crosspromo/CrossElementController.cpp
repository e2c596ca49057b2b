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
    engine::Transform* title = transform().Find("InfoPanel/Title");
    engine::Transform* play = transform().Find("InfoPanel/PlayButton");
    if (title)
        if (auto* text = title->gameObject().GetComponentInChildren<engine::Text>(true)) {
            const std::string& name = NameOfCurrentLanguage();
            text->text = name.empty() || name == " " ? en_name : name;
        }
    if (play)
        if (auto* text = play->gameObject().GetComponentInChildren<engine::Text>(true))
            text->text = PlayOfCurrentLanguage();
}

}  // namespace VantaSubmodules::VantaCommon::CrossPromo
