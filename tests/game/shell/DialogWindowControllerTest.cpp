// The hint dialog: the offer, the refusal without a video, and the reward path through the ads
// facade (the real AdvController over a scripted ads service).

#include "ads/IAdsService.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tweener.h"
#include "game/shell/DialogWindowController.h"
#include "localization/LocalizationManager.h"
#include "tests/game/shell/ShellFixture.h"

using namespace VantaSubmodules::VantaCommon::AdsService;
using cellbreak::shell::DialogWindowController;
using engine::Time;

namespace {

// A rewarded video that is ready or not, and whose close the test decides.
class ScriptedRewardService : public IAdsService {
public:
    // Only a test that sets this gets a video; left false, IsReadyForShow refuses every ad type
    // and the dialog has to take its refusal path.
    bool ready = false;
    // Holds the callback of the video on screen from ShowReward until Close. Being non-null is
    // also what makes IsAnyFullscreenAdsShowing report true.
    std::function<void(bool)> pending;
    int shows = 0;
    engine::Event<> bannerEvent;
    engine::Event<>& OnBannerStateUpdated() override { return bannerEvent; }
    void Init(const std::vector<AdsType>&) override {}
    // Keeps the callback instead of running it, so the time between showing and closing belongs to
    // the test. A second call before Close would replace the first callback, which would then
    // never run.
    void ShowReward(std::function<void(bool)> cb) override {
        ++shows;
        pending = std::move(cb);
    }
    // Answers false at once, so a path that used this kind of ad in place of the rewarded video
    // would earn nothing and leave shows at 0.
    void ShowRewardedInterstitial(std::function<void(bool)> cb) override { cb(false); }
    void ShowInterstitial(std::function<void()> cb) override { cb(); }
    bool IsInterstitialOnCooldown() const override { return false; }
    void ShowBanners() override {}
    void HideBanners() override {}
    bool IsBannerShowed() const override { return false; }
    bool IsBannerPaused() const override { return false; }
    engine::Vec2 GetBannerSize() override { return {0, 0}; }
    void Pause(AdsType, Suspender) override {}
    void Resume(AdsType, Suspender) override {}
    bool SupportedInThisPlatform() const override { return true; }
    bool SupportedInThisPlatform(AdsType) const override { return true; }
    bool IsReadyForShow(AdsType type) override { return ready && type == AdsType::Reward; }
    bool IsReadyForShow_RealAd(AdsType) override { return false; }
    bool IsAnyFullscreenAdsShowing() const override { return pending != nullptr; }
    // The video closes, with or without the reward.
    void Close(bool rewarded) {
        // Empties pending before the callback runs: inside it no ad counts as showing, and a new
        // ShowReward made from it is kept, not wiped afterwards. With no video open, Close does
        // nothing.
        auto cb = std::exchange(pending, nullptr);
        if (cb) cb(rewarded);
    }
};

class ServiceResolver : public engine::IResolver {
public:
    explicit ServiceResolver(IAdsService* s) : _s(s) {}
    // Knows one interface and gives null for any other type. The pointer turns into void* as an
    // IAdsService*, so the caller has to cast it back to exactly that type.
    void* Resolve(std::type_index t) override { return t == typeid(IAdsService) ? _s : nullptr; }

private:
    // Not owned; the service has to outlive the resolver.
    IAdsService* _s;
};

// Puts the real dialog and the real AdvController in one scene and replaces only the ads service
// below them. A tap on Yes therefore runs the whole path to ShowReward, and the test plays the
// part of the video through ads.Close.
class ShellHintDialog : public shell_testing::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Scene("GratingLock", R"({"prefab": "LoadingScreen"}, {"prefab": "HintDialog"},
                                {"name": "AdvController", "components": [{"type": "AdvController"}]})");
        // Set after Boot, which provides the engine, and before Open, so that a lookup of the ads
        // service made while the scene starts already finds the scripted one.
        Boot().engine().SetResolver(&resolver);
        Open("GratingLock");
        dialog = DialogWindowController::Instance();
        ASSERT_TRUE(dialog);
        // Gives the dialog a known picture, whose path the reward test later expects on
        // HintPicture.
        dialog->hintImage = engine::Resources::LoadSprite("Shell/FinishBadge");
    }
    std::string DialogText() const {
        // The marker lets a missing dialog or text fail a comparison with a readable value instead
        // of crashing on a null pointer.
        return dialog && dialog->dialogText ? dialog->dialogText->text : "<none>";
    }
    // The words on a button of the dialog.
    static std::string LabelOf(const char* button) {
        // Searches inactive objects and inactive children too, so a label can be read whether or
        // not its button is visible.
        auto* obj = engine::GameObject::FindIncludingInactive(button);
        auto* label = obj ? obj->GetComponentInChildren<engine::Text>(true) : nullptr;
        return label ? label->text : "<none>";
    }
    // The dialog's two states differ in which buttons show, so both checks look at all three: an
    // offer that left OK visible would fail here.
    static bool AskMode() {
        return Active("YesButton") && Active("NoButton") && !Active("OKButton");
    }
    static bool ResultMode() {
        return !Active("YesButton") && !Active("NoButton") && Active("OKButton");
    }

    // Declared before resolver, which takes its address, so it is built first and destroyed last
    // of the two.
    ScriptedRewardService ads;
    ServiceResolver resolver{&ads};
    DialogWindowController* dialog = nullptr;
};

// No closes the window, sets the time scale from 0 back to 1 and counts as no payment, which is
// why the second opening of hint 1 asks again.
TEST_F(ShellHintDialog, OfferPausesAndNoResumes) {
    dialog->OpenWindow(1);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(Active("DialogBack"));
    EXPECT_TRUE(AskMode());
    EXPECT_EQ(DialogText(), "Stuck? Watch a short video and I'll show you the solution.");
    Tap("NoButton");
    EXPECT_FALSE(Active("DialogWindow"));
    EXPECT_EQ(Time::timeScale(), 1);
    dialog->OpenWindow(1);  // the same hint again: offered again
    EXPECT_TRUE(AskMode());
}

// With ready left false, Yes keeps the window open and turns the question into a result. A count
// of 0 shows means that no video was even requested.
TEST_F(ShellHintDialog, WithoutAVideoYesRefusesAndOffersOnlyOk) {
    dialog->OpenWindow(2);
    Tap("YesButton");
    EXPECT_TRUE(ResultMode());
    EXPECT_EQ(DialogText(),
              "There's no video to watch right now. Please try again a little later.");
    EXPECT_EQ(ads.shows, 0);  // nothing is charged
    Tap("OKButton");
    EXPECT_FALSE(Active("DialogWindow"));
    EXPECT_EQ(Time::timeScale(), 1);
}

// Follows one hint from the offer to the picture, then opens it again to show that a paid hint
// skips both the question and the video.
TEST_F(ShellHintDialog, EarnedRewardShowsThePictureHalfASecondAfterTheVideo) {
    ads.ready = true;
    dialog->OpenWindow(3);
    Tap("YesButton");
    EXPECT_EQ(ads.shows, 1);
    EXPECT_FALSE(Active("DialogWindow"));  // closed before the video
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(Logged("Ads.SetRewardAndCloseAdsWindow"));
    Wait(2);  // the video plays
    // Runs the callback kept since the tap on Yes. The window returns at once, but without its
    // background and picture, because the picture has a delay of its own.
    ads.Close(true);
    EXPECT_TRUE(Active("DialogWindow"));
    EXPECT_FALSE(Active("DialogBack"));
    EXPECT_FALSE(Active("HintImage"));
    // The two waits bracket the half second: 0.45 s after the close the picture is still hidden,
    // and at about 0.55 s it has to be there.
    Wait(0.45);
    EXPECT_FALSE(Active("HintImage"));
    Wait(0.1);
    ASSERT_TRUE(Active("HintImage"));
    EXPECT_EQ(PictureOf("HintPicture"), "Shell/FinishBadge");
    for (auto* tween : Obj("HintImage")->GetComponents<engine::Tweener>())
        EXPECT_TRUE(tween->isPlaying());
    EXPECT_EQ(Time::timeScale(), 1);  // the game runs under the picture
    Tap("CloseWindow");
    EXPECT_FALSE(Active("DialogWindow"));
    // Paid for in this run: the next opening goes straight to the picture; another hint is offered.
    dialog->OpenWindow(3);
    EXPECT_TRUE(Active("HintImage"));
    EXPECT_FALSE(Active("DialogBack"));
    EXPECT_EQ(ads.shows, 1);
    dialog->CloseWindow();
    // Payment is kept by hint number: 3 was earned above, 4 was not, so the dialog goes back to
    // asking.
    dialog->OpenWindow(4);
    EXPECT_TRUE(AskMode());
}

// The one second wait is twice the delay of an earned picture, so a picture scheduled in spite of
// the skip would be visible by the time of the checks.
TEST_F(ShellHintDialog, SkippedVideoLeavesTheDialogClosed) {
    ads.ready = true;
    dialog->OpenWindow(5);
    Tap("YesButton");
    ads.Close(false);
    Wait(1);
    EXPECT_FALSE(Active("DialogWindow"));
    EXPECT_FALSE(Active("HintImage"));
    EXPECT_FALSE(dialog->IsHintPaid(5));
}

// The dialog speaks the language of the game's tables (the one the player sees everywhere),
// whatever the device says, and its buttons follow when the player changes it.
TEST_F(ShellHintDialog, SpeaksThePlayersLanguageNotTheDevices) {
    auto* manager = cellbreak::localization::LocalizationManager::Instance();
    ASSERT_TRUE(manager);
    // Korean contradicts the first two cases, so a dialog that followed the device would fail on
    // them; in the third case device and table agree.
    engine::Application::info().systemLanguage = engine::SystemLanguage::Korean;
    struct Case {
        const char* prefix;
        const char *offer, *yes, *refusal, *ok;
    } cases[] = {
        {"Rus", "Застряли? Посмотрите короткое видео, и я покажу решение.", "Да",
         "Сейчас видео нет. Попробуйте чуть позже.", "ОК"},
        {"Eng", "Stuck? Watch a short video and I'll show you the solution.", "Yes",
         "There's no video to watch right now. Please try again a little later.", "OK"},
        {"Kor", "막히셨나요? 짧은 영상을 보시면 해답을 알려 드릴게요.", "예",
         "지금은 볼 수 있는 영상이 없어요. 잠시 후에 다시 시도해 주세요.", "확인"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        // The prefix is set first because LoadLanguageXml takes no argument that names the
        // language.
        manager->prefix = c.prefix;
        manager->LoadLanguageXml();
        // No video is ready, so each pass runs offer, Yes, refusal, OK. That covers all four texts
        // of the case and leaves the window closed for the next language.
        dialog->OpenWindow(1);
        EXPECT_EQ(DialogText(), c.offer);
        EXPECT_EQ(LabelOf("YesButton"), c.yes);
        Tap("YesButton");
        EXPECT_EQ(DialogText(), c.refusal);
        EXPECT_EQ(LabelOf("OKButton"), c.ok);
        Tap("OKButton");
    }
}

// Without any game table loaded, the device's language decides; another language leaves it.
TEST_F(ShellHintDialog, WithoutGameTablesSpeaksTheDeviceLanguage) {
    // Removes the manager that holds the game's tables. The frame that follows lets the
    // destruction take effect before Instance is expected to be null.
    engine::GameObject::Destroy(
        &cellbreak::localization::LocalizationManager::Instance()->gameObject());
    Step();
    ASSERT_FALSE(cellbreak::localization::LocalizationManager::Instance());
    dialog = DialogWindowController::Instance();
    ASSERT_TRUE(dialog);
    engine::Application::info().systemLanguage = engine::SystemLanguage::Korean;
    dialog->OpenWindow(1);
    EXPECT_EQ(DialogText(), "막히셨나요? 짧은 영상을 보시면 해답을 알려 드릴게요.");
    dialog->CloseWindow();
    // German is not a language the dialog takes over, so the Korean from the opening just before
    // has to remain. The expected text depends on that first opening and is not a default.
    engine::Application::info().systemLanguage = engine::SystemLanguage::German;  // leaves it
    dialog->OpenWindow(1);
    EXPECT_EQ(DialogText(), "막히셨나요? 짧은 영상을 보시면 해답을 알려 드릴게요.");
}

}  // namespace
