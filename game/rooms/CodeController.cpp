#include "game/rooms/CodeController.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/Taps.h"
#include "engine/store/PlayerPrefs.h"
#include "game/episodes/EpisodeMoveControll.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::rooms {

using engine::PlayerPrefs;
using shell::SavedKeys;

namespace {
constexpr int kDigits = 3;
constexpr float kJudgeSeconds = 1.0f;

engine::GameObject* Named(const char* name) {
    return engine::GameObject::FindIncludingInactive(name);
}
}  // namespace

void CodeController::Start() {
    ElectronicLockPick = engine::Resources::LoadClip("Chapter1/Sound/ElectronicLockPick");
    ElectronicLockTrue = engine::Resources::LoadClip("Chapter1/Sound/ElectronicLockTrue");
    ElectronicLockFalse = engine::Resources::LoadClip("Chapter1/Sound/ElectronicLockFalse");
    ThisSource = GetComponent<engine::AudioSource>();
    Code = Named("Code");
    CodeItem = Named("CodeItem");
    if (engine::GameObject* text = Named("CodeText")) CodeText = text->GetComponent<engine::Text>();
    NextScene = Named("NextScene");
    Background1 = Named("Background1");
    Background2 = Named("Background2");
    if (Code) Code->SetActive(false);
    if (NextScene) NextScene->SetActive(false);
}

void CodeController::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!ThisSource) return;
    ThisSource->clip = clip;
    ThisSource->Play();
}

void CodeController::Input(char digit) {
    if (test) return;
    Play(ElectronicLockPick);
    CodeLabel += digit;
    ++count;
}

void CodeController::Exit() {
    if (Code) Code->SetActive(false);
}

void CodeController::Update() {
    const bool panelOpen = Code && Code->activeSelf();
    if (panelOpen && CodeText) CodeText->text = CodeLabel;

    if (CodeItem && engine::Taps::IsTapped(CodeItem.Get()) &&
        PlayerPrefs::GetInt(SavedKeys::Code) == 0 && Code)
        Code->SetActive(true);

    if (Code && Code->activeSelf() && count >= kDigits) {
        test = true;
        if (CodeLabel == kCode && !check1) {
            check1 = true;
            Play(ElectronicLockTrue);
            engine::Log::Info("Win");
            StartCoroutine("Win");
            count = 0;
        }
        if (CodeLabel != kCode && !check2) {
            check2 = true;
            Play(ElectronicLockFalse);
            StartCoroutine("Clear");
        }
    }

    // The open door takes a press without the pause test (as the lock always has).
    if (NextScene && NextScene->activeInHierarchy() && engine::Taps::PressedThisFrame() &&
        engine::Taps::Contains(NextScene.Get(), engine::Taps::PointerWorld())) {
        engine::GameObject* inventory = engine::GameObject::Find("Inventory");
        if (auto* move =
                inventory ? inventory->GetComponent<episodes::EpisodeMoveControll>() : nullptr) {
            move->currentLevel = kEscapeRoomView;
            move->StartCoroutine("LoadLevelWithDarkEffect");
        }
    }

    codestate = Code && Code->activeSelf();

    const int open = PlayerPrefs::GetInt(SavedKeys::Code);
    if (open == 1) {
        if (NextScene) NextScene->SetActive(true);
        if (Background1) Background1->SetActive(true);
        if (Background2) Background2->SetActive(true);
    } else if (open == 0) {
        if (NextScene) NextScene->SetActive(false);
        if (Background2) Background2->SetActive(false);
        if (Background1) Background1->SetActive(true);
    }
}

engine::Routine CodeController::Win() {
    check1 = false;
    count = 0;
    co_await engine::WaitForSeconds(kJudgeSeconds);
    if (Code) Code->SetActive(false);
    PlayerPrefs::SetInt(SavedKeys::Code, 1);
    PlayerPrefs::SetInt(SavedKeys::HintUsed(2), 1);
    engine::Log::Info("Win");
}

engine::Routine CodeController::Clear() {
    check2 = false;
    count = 0;
    co_await engine::WaitForSeconds(kJudgeSeconds);
    CodeLabel.clear();
    engine::Log::Info("Lose");
    count = 0;
    test = false;
}

static const engine::Register<CodeController> kCodeController(
    "CodeController", [](engine::TypeBuilder<CodeController>& t) {
        t.Method("Input0", &CodeController::Input0);
        t.Method("Input1", &CodeController::Input1);
        t.Method("Input2", &CodeController::Input2);
        t.Method("Input3", &CodeController::Input3);
        t.Method("Input4", &CodeController::Input4);
        t.Method("Input5", &CodeController::Input5);
        t.Method("Input6", &CodeController::Input6);
        t.Method("Input7", &CodeController::Input7);
        t.Method("Input8", &CodeController::Input8);
        t.Method("Input9", &CodeController::Input9);
        t.Method("Exit", &CodeController::Exit);
        t.Routine("Win", &CodeController::Win);
        t.Routine("Clear", &CodeController::Clear);
    });

}  // namespace cellbreak::rooms
