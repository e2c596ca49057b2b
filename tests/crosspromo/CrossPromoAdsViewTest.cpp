// The cross-promotion view and its windows on the real prefab and content: the reward window's
// wait in real time (also while paused), Close and Skip, the banner pause, the durations per
// kind, the banners, the store link and colour, the localized name, and bad content.

#include <set>

#include "ads/FullscreenAdWindows.h"
#include "crosspromo/CrossPromoAdsBannerSize.h"
#include "engine/core/Screen.h"
#include "tests/crosspromo/CrossPromoFixture.h"

namespace crosspromo_testing {
namespace {

using Ads::AdsType;

// Adds nothing to the shared fixture; the separate type only gives these tests their own suite
// name. The bad-content tests below derive from the same fixture and add a temporary content
// folder.
class CrossPromoAdsViewTest : public CrossPromoViewFixture {};

// Time scale 0 stops scaled game time, so the bar can fill here only if the window counts unscaled
// time. The test stops just short of the full ten seconds, tries both ways of closing, then lets
// the scripted closer finish the job.
TEST_F(CrossPromoAdsViewTest, RewardCloseWorksOnlyAfterTenSecondsOfRealTimeWhilePaused) {
    Boot();
    engine::Time::SetTimeScale(0);
    int calls = 0;
    bool rewarded = false;
    view->ShowReward([&](bool ok) {
        ++calls;
        rewarded = ok;
    });
    auto* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->AdsType(), AdsType::Reward);
    EXPECT_EQ(ads.bannerPauses.count(view), 1u)
        << "the view pauses the banners while a window is open";
    // Objects are looked up by path from the window's root name. That name is read from the open
    // window because a reward request can bring up either of two windows.
    std::string path = window->gameObject().name() + "/card/closeButton";

    // 9.8 of the 10 seconds puts an evenly filling bar at about 0.98, inside the 0.95 to 1.0 range
    // checked below. The range leaves room for frame rounding while still proving that the bar is
    // nearly, but not fully, filled.
    Seconds(9.8f);
    EXPECT_FALSE(window->IsCloseControlReady());
    Tap(path);                       // a real tap where the close button will be
    window->CloseButton()->Click();  // and a click from code
    EXPECT_EQ(calls, 0) << "nothing closes the window before the bar is full";
    EXPECT_TRUE(window->IsFullscreenWindowShowing());
    float fill = Get<engine::Image>(window->gameObject().name() + "/card/progressBar")->fillAmount;
    EXPECT_GT(fill, 0.95f);
    EXPECT_LT(fill, 1.0f);

    // "ad close" of scripted play: waits for the control, then taps it through real input.
    EXPECT_TRUE(Ads::FullscreenAdWindows::CloseShowing([this] { Frames(1); }, 60, 5));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(rewarded) << "the close button reports a completed view";
    EXPECT_FALSE(window->IsFullscreenWindowShowing());
    EXPECT_TRUE(ads.bannerPauses.empty()) << "the banner pause is released";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the window leaves the game's pause alone";
}

// Results are collected in a list rather than a flag, so a callback that runs twice, or not at
// all, shows up as a wrong length as well as a wrong value.
TEST_F(CrossPromoAdsViewTest, SkipReportsFalseAndEveryRequestHearsBackOnce) {
    Boot();
    std::vector<bool> results;
    view->ShowReward([&](bool ok) { results.push_back(ok); });
    auto* window = Open();
    ASSERT_NE(window, nullptr);
    Tap(window->gameObject().name() + "/card/skipButton");
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(ads.bannerPauses.empty());
    // The window is already closed by the skip tap. Both exits are called again to show that
    // neither one reports a second time or adds to the list.
    window->Close();
    window->Skip();
    EXPECT_EQ(results.size(), 1u) << "a closed window does not report again";

    // A second request while one is open: the earlier one is told it was not shown.
    view->ShowRewardedInterstitial([&](bool ok) { results.push_back(ok); });
    // This callback stores the opposite of what it is told, so a true result is recorded as false.
    // The first request pushes false when it is displaced, giving two entries; the third false at
    // the end can only come from this callback receiving true.
    view->ShowRewardedInterstitial([&](bool ok) { results.push_back(!ok); });
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    // Goes past the ten-second bar of a rewarded interstitial, since Close does nothing while the
    // bar is still filling.
    Seconds(10.6f);
    Open()->Close();
    EXPECT_EQ(results, (std::vector<bool>{false, false, false})) << "the later request got true";
    EXPECT_TRUE(ads.bannerPauses.empty());
}

// Checks the wait for each kind with the skippable setting off and on. The setting shortens the
// two rewarded kinds from 10 to 5 seconds and leaves the interstitial at 3.
TEST_F(CrossPromoAdsViewTest, ProgressDurationPerKindAndSkippableReward) {
    struct Case {
        bool skippable;
        AdsType type;
        float seconds;
    } cases[] = {
        {false, AdsType::Reward, 10},
        {false, AdsType::RewardedInterstitial, 10},
        {false, AdsType::Interstitial, 3},
        {true, AdsType::Reward, 5},
        {true, AdsType::RewardedInterstitial, 5},
        {true, AdsType::Interstitial, 3},
    };
    Boot();
    for (const Case& c : cases) {
        // The setting is changed between requests without another Boot, so the view has to pick it
        // up for each new window instead of keeping the value from start-up.
        provider.config.MobileStoreConfigs[Config::StoreId::STORE_GOOGLEPLAY]
            .BackFill_skippableReward = c.skippable;
        // Both callback shapes feed this counter and the reported bool is ignored; only the number
        // of reports matters here. It is local to the loop, so each case starts from zero.
        int closed = 0;
        if (c.type == AdsType::Interstitial)
            view->ShowInterstitial([&] { ++closed; });
        else if (c.type == AdsType::Reward)
            view->ShowReward([&](bool) { ++closed; });
        else
            view->ShowRewardedInterstitial([&](bool) { ++closed; });
        auto* window = Open();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->ProgressDuration(), c.seconds);
        // The readings straddle the limit: for a 3-second window they fall at about 2.8 seconds,
        // not ready, and 3.2 seconds, ready. A wait that is off by more than 0.2 seconds either
        // way fails.
        Seconds(c.seconds - 0.2f);
        EXPECT_FALSE(window->IsCloseReady()) << ToString(c.type) << " " << c.skippable;
        Seconds(0.4f);
        EXPECT_TRUE(window->IsCloseReady()) << ToString(c.type) << " " << c.skippable;
        // Brings the clock to about 0.8 seconds past the limit. The button grows in after the bar
        // fills, so its scale is compared with exactly 1 only once that animation has ended.
        Seconds(0.6f);
        EXPECT_TRUE(window->IsCloseControlReady());
        EXPECT_EQ(window->CloseButton()->transform().localScale().x, 1.0f)
            << "the close button settles at full size";
        window->Close();
        EXPECT_EQ(closed, 1);
    }
}

// Follows one interstitial through its animations: the background fades in first, the close button
// pops up after three seconds, and the bar goes from half to full opacity by the end.
TEST_F(CrossPromoAdsViewTest, WindowFadesInAndCloseButtonOvershoots) {
    Boot();
    view->ShowInterstitial([] {});
    auto* window = Open();
    auto* bg = Get<engine::Image>(window->gameObject().name() + "/bgImage");
    auto* bar = Get<engine::Image>(window->gameObject().name() + "/card/progressBar");
    EXPECT_EQ(bg->color.a, 0.0f);
    EXPECT_EQ(bar->color.a, 0.5f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(bg->color.a, 0.92f);
    // With the 0.3 seconds already passed this makes about 3.1 seconds, just beyond the
    // interstitial's 3-second bar, so the frame-by-frame sampling starts near the beginning of the
    // button's pop-up.
    Seconds(2.8f);
    float maxScale = 0;
    // The overshoot lasts only a few frames and the scale ends at 1, so a single reading could
    // miss it. The largest scale over 40 frames is kept instead.
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        maxScale = std::max(maxScale, window->CloseButton()->transform().localScale().x);
    }
    EXPECT_GT(maxScale, 1.05f) << "the back-out curve overshoots before settling";
    // The curve has to start at 0 and end at 1 whatever it does in between; otherwise the button
    // would start visible or settle at the wrong size.
    EXPECT_FLOAT_EQ(CrossPromo::CrossPromoAdsWindowFullScreen::BackOut(0), 0.0f);
    EXPECT_FLOAT_EQ(CrossPromo::CrossPromoAdsWindowFullScreen::BackOut(1), 1.0f);
    Seconds(1);
    EXPECT_FLOAT_EQ(bar->color.a, 1.0f);
}

TEST_F(CrossPromoAdsViewTest, RepeatedRewardRequestsUseBothRewardWindows) {
    Boot();
    // A set drops repeats, so after 30 requests it holds just the distinct window names. The
    // comparison fails if one of the two is never used or if some other window appears, and it
    // does not depend on the order in which they are chosen.
    std::set<std::string> shown;
    for (int i = 0; i < 30; ++i) {
        view->ShowReward([](bool) {});
        shown.insert(Open()->gameObject().name());
        // Each window is dismissed before the next request, so no request displaces an earlier
        // one. Skip works at once, which spares the ten-second wait on every round.
        Open()->Skip();
    }
    EXPECT_EQ(shown, (std::set<std::string>{"CrossPromoReward_1", "CrossPromoReward_2"}));
}

TEST_F(CrossPromoAdsViewTest, BannersShowTopOnlyHideAllAndReportTheirSize) {
    Boot();
    // Zero size stands for no banner on screen. The same value must come back after HideBanner, so
    // a caller that reserves room for the banner can release it.
    EXPECT_EQ(view->GetBannerSize(), (engine::Vec2{0, 0}));
    EXPECT_FALSE(view->IsWindowActive(AdsType::Banner));
    view->ShowBanner();
    Frames(2);
    EXPECT_TRUE(Active("CrossPromoBanner_Top"));
    EXPECT_FALSE(Active("CrossPromoBanner_Bottom"));
    EXPECT_TRUE(view->IsWindowActive(AdsType::Banner));
    engine::Vec2 size = view->GetBannerSize();
    EXPECT_EQ(size.x, 1280.0f);
    EXPECT_FLOAT_EQ(size.y, 90.0f) << "90 canvas units on a 720-pixel-high screen";
    auto* banner = Get<engine::Image>("CrossPromoBanner_Top/banner");
    ASSERT_TRUE(banner->sprite);
    EXPECT_EQ(banner->sprite->path, "AppConfig/BackFill/vault-runner_Banner");
    EXPECT_FALSE(log().Contains("BackFill Banner loaded with wrong size"));

    // ShowBanner leaves the bottom banner off, so it is switched on by hand. Without this, the
    // check that HideBanner turns both off would pass for the bottom one without testing anything.
    Obj("CrossPromoBanner_Bottom")->SetActive(true);
    view->HideBanner();
    EXPECT_FALSE(Active("CrossPromoBanner_Top"));
    EXPECT_FALSE(Active("CrossPromoBanner_Bottom"));
    EXPECT_EQ(view->GetBannerSize(), (engine::Vec2{0, 0}));
}

TEST_F(CrossPromoAdsViewTest, BannersKeepClearOfTheSafeAreaInsets) {
    Boot();
    // The expectations below show which inset is which: the second argument, 36, lifts the bottom
    // banner, and the fourth, 72, lowers the top one. The values differ so that a swap of top and
    // bottom would be caught.
    engine::Screen::SetSafeAreaInsets(0, 36, 0, 72);
    Obj("CrossPromoBanner_Bottom")->SetActive(true);
    view->ShowBanner();
    Frames(2);
    // A 720-pixel-high screen is one canvas unit per pixel.
    EXPECT_EQ(Get<engine::RectTransform>("CrossPromoBanner_Top")->anchoredPosition,
              (engine::Vec2{0, -72}));
    // Positive y points up, so the bottom banner moves by +36 and the top one by -72, each away
    // from its own screen edge.
    EXPECT_EQ(Get<engine::RectTransform>("CrossPromoBanner_Bottom")->anchoredPosition,
              (engine::Vec2{0, 36}));
    // The insets are set through a static call and not on this test's objects, so they are cleared
    // here to keep them from shifting the layout in later tests.
    engine::Screen::ClearSafeArea();
}

TEST_F(CrossPromoAdsViewTest, LinkOpensThePromotedGamesStorePageInTheStoreColour) {
    Boot();
    view->ShowReward([](bool) {});
    auto* window = Open();
    std::string card = window->gameObject().name() + "/card/";
    EXPECT_EQ(Get<engine::Image>(card + "linkButton")->color,
              (engine::Color{1 / 255.0f, 135 / 255.0f, 95 / 255.0f, 1}));
    Tap(card + "linkButton");
    EXPECT_EQ(engine::Application::lastOpenedUrl(),
              "https://play.google.com/store/apps/details?id=com.vanta.vaultrunner");
    EXPECT_TRUE(Active("dummyCanvas")) << "the screen dims while the store page is up";
    EXPECT_TRUE(window->IsFullscreenWindowShowing()) << "the link does not close the window";
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(Get<engine::Image>("dummyCanvas/dummyBg")->color.a, 0.5f);
    // The dimming is still up at this point. The tap goes through real input, so it reaches the
    // skip button only if the dim layer lets presses through to the window.
    Tap(card + "skipButton");
    EXPECT_FALSE(window->IsFullscreenWindowShowing()) << "the dimming does not take the press";
    EXPECT_FALSE(Active("dummyCanvas")) << "the dimming goes with the window";

    // After the banner's link the game dims; a press on the dimmed game takes the dimming away.
    view->ShowBanner();
    Frames(2);
    Tap("CrossPromoBanner_Top/banner/linkButton");
    EXPECT_TRUE(Active("dummyCanvas"));
    // No window is open now, and here the dim layer does take the press. It removes only itself,
    // and the banner underneath stays up.
    Tap("dummyCanvas/dummyBg");
    EXPECT_FALSE(Active("dummyCanvas"));
    EXPECT_TRUE(Active("CrossPromoBanner_Top"));
}

// One press on the close control, once it is usable, closes the window and reports: with and
// without the top banner up, and after the player went to the store from the window's or the
// banner's link (the dimming that follows a link never stands in front of the close control).
TEST_F(CrossPromoAdsViewTest, OnePressOnTheCloseControlClosesTheWindow) {
    enum Link { NoLink, WindowLink, BannerLink };
    struct Case {
        AdsType kind;
        bool banner;
        Link link;
    } cases[] = {
        {AdsType::Interstitial, false, NoLink},   {AdsType::Interstitial, false, WindowLink},
        {AdsType::Interstitial, true, NoLink},    {AdsType::Interstitial, true, WindowLink},
        {AdsType::Interstitial, true, BannerLink}, {AdsType::Reward, true, WindowLink},
    };
    Boot();
    // Sized in full before the loop, so the reference each callback captures stays valid; a vector
    // that grew could move its elements. One counter per case also keeps a late report from
    // counting towards the next case.
    std::vector<int> closes(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        int& closed = closes[i];
        std::string label = std::string(ToString(c.kind)) + (c.banner ? ", banner up" : "") +
                            (c.link == WindowLink ? ", after the window's link"
                             : c.link == BannerLink ? ", after the banner's link"
                                                    : "");
        if (c.banner) {
            view->ShowBanner();
            Frames(2);
        }
        // Tapped before the window is requested, so the dimming is already up when the window
        // opens. The window's own link, further down, raises it while the window is showing; both
        // orders must leave the close control reachable.
        if (c.link == BannerLink) Tap("CrossPromoBanner_Top/banner/linkButton");
        // A reward that reports false adds 100 instead of 1, so the single check for 1 below
        // covers both the count and the result: one success gives 1, one failure gives 100, two
        // successes give 2.
        if (c.kind == AdsType::Interstitial)
            view->ShowInterstitial([&] { ++closed; });
        else
            view->ShowReward([&](bool ok) { closed += ok ? 1 : 100; });
        auto* window = Open();
        ASSERT_NE(window, nullptr) << label;
        std::string card = window->gameObject().name() + "/card/";
        if (c.link == WindowLink) Tap(card + "linkButton");
        Seconds(window->ProgressDuration() + 0.7f);
        ASSERT_TRUE(window->IsCloseControlReady()) << label;

        Tap(card + "closeButton");
        EXPECT_EQ(closed, 1) << label << ": one press closes it with success";
        EXPECT_FALSE(window->IsFullscreenWindowShowing()) << label;
        EXPECT_FALSE(Active("dummyCanvas")) << label << ": the dimming goes with the window";
        // A failed EXPECT does not end the test. If the press did not close the window, it is
        // skipped here, and the banner and dimming are removed as well, so one failing case does
        // not spoil the ones after it.
        if (window->IsFullscreenWindowShowing()) window->Skip();
        view->HideBanner();
        view->DisableDummy();
        Frames(1);
    }
}

TEST_F(CrossPromoAdsViewTest, NameAndInstallFollowTheDeviceLocale) {
    struct Case {
        const char* locale;
        const char* game;
        const char* name;
        const char* install;
    } cases[] = {
        {"en-US", "vault-runner", "Vault Runner: Heist Escape",
         "Install"},  // the store's own name first
        {"ru-RU", "vault-runner", "Беглец из хранилища", "Установить"},
        {"ko-KR", "lantern-keep", "등불의 성", "설치하다"},
        {"pt-BR", "lantern-keep", "A Torre da Lanterna", "Instalar"},
        {"sw-KE", "tidewatch", "Tidewatch", "Install"},
    };
    for (const Case& c : cases) {
        Boot(CELLBREAK_CONTENT_DIR, {c.game});
        // Set after Boot and before the request, so the window must read the locale when it is
        // shown. The sw-KE row covers a language without its own label and expects the English
        // "Install".
        engine::Application::info().defaultLocale = c.locale;
        view->ShowInterstitial([] {});
        auto* window = Open();
        std::string card = window->gameObject().name() + "/card/";
        EXPECT_EQ(Get<engine::Text>(card + "appNameText")->text, c.name) << c.locale;
        EXPECT_EQ(Get<engine::Text>(card + "linkButton/label")->text, c.install) << c.locale;
        EXPECT_TRUE(log().Contains(std::string("CrossPomo - appname lang: '") + c.locale + "'"));
        EXPECT_EQ(Get<engine::Image>(card + "icon")->sprite->path,
                  std::string("AppConfig/BackFill/") + c.game + "_Icon");
        window->Skip();
        // Each case boots again with another game, so the previous setup is taken down by hand.
        // The test framework calls TearDown once more after the body, which means it has to accept
        // a second call after the last case.
        TearDown();
    }
}

// Bad content: a copy of the real content with the promoted games' data broken in turn.
class CrossPromoBadContentTest : public CrossPromoViewFixture {
protected:
    // Builds a reduced content folder and must run before Boot is given its path. An empty
    // document writes no file at all, a false keep flag leaves that picture out, and smallBanner
    // stores the icon under the banner's file name.
    void Prepare(const std::string& game, const std::string& document, bool keepSplash,
                 bool keepIcon, bool smallBanner) {
        namespace fs = std::filesystem;
        fs::copy(fs::path(CELLBREAK_CONTENT_DIR) / "prefabs", fs::path(content.path()) / "prefabs",
                 fs::copy_options::recursive);
        fs::path resources = fs::path(CELLBREAK_CONTENT_DIR) / "resources";
        // A recursive copy creates the last folder of its target but not the missing parents, so
        // the parents are made first. The AppConfig folder below is prepared for the same reason.
        fs::create_directories(fs::path(content.path()) / "resources/CrossPromo");
        fs::copy(resources / "CrossPromo/Window",
                 fs::path(content.path()) / "resources/CrossPromo/Window",
                 fs::copy_options::recursive);
        fs::path src = resources / "AppConfig";
        fs::path dst = fs::path(content.path()) / "resources/AppConfig";
        fs::create_directories(dst / "BackFill");
        if (!document.empty())
            content.Write("resources/AppConfig/BackFill/" + game + ".json", document);
        if (keepSplash)
            fs::copy(src / "BackFill" / (game + "_Splash.png"),
                     dst / "BackFill" / (game + "_Splash.png"));
        if (keepIcon)
            fs::copy(src / "BackFill" / (game + "_Icon.png"),
                     dst / "BackFill" / (game + "_Icon.png"));
        // A picture of the wrong size where the banner should be.
        fs::copy(src / "BackFill" / (smallBanner ? game + "_Icon.png" : game + "_Banner.png"),
                 dst / "BackFill" / (game + "_Banner.png"));
    }
    // The framework makes a new fixture object for each test, so every test starts with its own
    // folder. The object is destroyed only after TearDown, so the folder object outlives the
    // booted view.
    testing_support::TempDir content;
};

TEST_F(CrossPromoBadContentTest, MalformedDocumentLogsAndTheWindowStillCloses) {
    // The text breaks off after the second key, so it is not valid JSON. AppId comes before the
    // break, yet the whole document is refused and neither a name nor a store link is available.
    Prepare("tidewatch", "{\"AppId\": \"tidewatch\", \"LocalizedAppName\": ", true, true, false);
    Boot(content.path(), {"tidewatch"});
    int calls = 0;
    view->ShowReward([&](bool ok) {
        ++calls;
        EXPECT_TRUE(ok);
    });
    auto* window = Open();
    ASSERT_NE(window, nullptr);
    // All three pictures are supplied, because a missing one would be logged under the same path
    // prefix and raise this count above one.
    EXPECT_EQ(log().Count("AppConfig/BackFill/tidewatch"), 1)
        << "the refused document is named once";
    std::string card = window->gameObject().name() + "/card/";
    EXPECT_EQ(Get<engine::Text>(card + "appNameText")->text, "Can't localize AppName");
    window->OnLinkClick();
    EXPECT_EQ(engine::Application::lastOpenedUrl(), "https://maker-site.invalid/")
        << "no link: the maker's site";
    // The bar has to run its full ten seconds as usual. Broken data changes the name and the link
    // but must not keep the player from closing the window and getting the reward.
    Seconds(10.8f);
    EXPECT_TRUE(Ads::FullscreenAdWindows::CloseShowing([this] { Frames(1); }));
    EXPECT_EQ(calls, 1);
}

TEST_F(CrossPromoBadContentTest, MissingPictureStopsTheRestAndWrongBannerSizeIsLoggedAndShown) {
    // The splash is left out while the icon is present, so an empty icon below means that loading
    // stopped at the splash and not that the icon file was missing. The icon also stands in for
    // the banner, which gives the 256x256 in the log.
    Prepare("vault-runner",
            R"({"AppId": "vault-runner", "LocalizedAppName": {"en": "Vault Runner"}})", false, true,
            true);
    Boot(content.path());
    view->ShowReward([](bool) {});
    auto* window = Open();
    std::string card = window->gameObject().name() + "/card/";
    EXPECT_FALSE(Get<engine::Image>(card + "splash")->sprite);
    EXPECT_FALSE(Get<engine::Image>(card + "icon")->sprite)
        << "the icon after the missing splash is not loaded";
    EXPECT_TRUE(log().Contains("AppConfig/BackFill/vault-runner_Splash"));
    // The name comes from the document and not from the pictures, so it is filled in even though
    // picture loading stopped early.
    EXPECT_EQ(Get<engine::Text>(card + "appNameText")->text, "Vault Runner");
    window->Skip();

    view->ShowBanner();
    EXPECT_TRUE(log().Contains("BackFill Banner loaded with wrong size(256x256) use (1024x150)!"));
    EXPECT_TRUE(Get<engine::Image>("CrossPromoBanner_Top/banner")->sprite) << "shown anyway";
    // Hides and shows the banner again to prove that the second showing reuses the loaded picture.
    // Loading it again would log the size message a second time.
    view->HideBanner();
    view->ShowBanner();
    EXPECT_EQ(log().Count("BackFill Banner loaded with wrong size"), 1)
        << "a filled slot keeps its picture";
}

TEST_F(CrossPromoBadContentTest, NoPromotedGameStillShowsAndReports) {
    Prepare("vault-runner", "", true, true, false);
    Boot(content.path(), {});
    // Starts as true so that the false checked at the end can only have come from the callback.
    bool got = true;
    view->ShowReward([&](bool ok) { got = ok; });
    EXPECT_TRUE(log().Contains(
        "CrossPromo - CrossPromoConfig.AvailableCrossPromos names no game for STORE_GOOGLEPLAY"));
    // With no game to promote, the window still opens and can be skipped, so the caller gets its
    // answer and the banner pause is released as in the normal case.
    ASSERT_NE(Open(), nullptr);
    Open()->Skip();
    EXPECT_FALSE(got);
    EXPECT_TRUE(ads.bannerPauses.empty());
}

}  // namespace
}  // namespace crosspromo_testing
