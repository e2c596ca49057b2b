// Episode 1's navigation: arrows, the cell block without interstitials, the facade for the rest,
// the arrows that depend on the state, and the pause.

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Taps.h"
#include "engine/resources/Resources.h"
#include "game/episodes/EP1InventoryController.h"
#include "game/episodes/EP1MoveControll.h"
#include "screen/SafeAreaKeeper.h"
#include "tests/game/episodes/EpisodeFixture.h"

namespace {

using episode_testing::EpisodeFixture;

// Taps the arrows of episode 1 and checks which view follows, when it loads and whether an
// interstitial comes first. A move logs its scene number, then loads the view at once or hands the
// load to the ads facade, which runs it when the ad closes. Most tests work without a facade or
// put one over the fake service, whose stored callbacks let a test hold an ad open. The last test
// starts from the Start scene to have the real ads and banner objects.
class EpisodesNavigation : public EpisodeFixture {};

// The facade is installed so that an interstitial could be asked for; an empty list at the end
// then shows that none of the five moves did.
TEST_F(EpisodesNavigation, CellBlockMovesLoadAtOnceWithoutAnInterstitial) {
    InstallFacade();
    struct Case {
        const char* view;
        const char* arrow;
        const char* target;
        const char* number;
    };
    const Case cases[] = {{"PrisonLock", "PrisonLockUpButton", "GratingLock", "1"},
                          {"PrisonLock", "BadSceneButton", "BadScene", "3"},
                          {"PrisonLock", "ToiletButton", "Toilet", "4"},
                          {"BadScene", "BadSceneButtonDown", "PrisonLock", "2"},
                          {"GratingLock", "GratingLockDownButton", "PrisonLock", "2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrow);
        Load(c.view);
        // Cleared after the load, so the lines matched below come from the tap and not from
        // entering the view or from the case before.
        log().Clear();
        Play(std::string("tap ") + c.arrow + "\nwait 0.1");
        EXPECT_EQ(Scene(), c.target);
        EXPECT_TRUE(log().Contains(std::string("Loading scene: ") + c.number));
        EXPECT_FALSE(log().Contains("Ads.ShowInterstitialWithLoading"));
    }
    EXPECT_TRUE(fakeAds.interstitials.empty());
}

// The scene number is logged when the arrow is tapped, but the load itself sits in the callback
// held by the fake service. A full second passes without a change of view until the test closes
// the ad.
TEST_F(EpisodesNavigation, HallwayLeftLoadsOnlyInTheInterstitialsCallback) {
    InstallFacade();
    Load("Hallway");
    Play("tap HallwayLeft\nwait 1");
    EXPECT_TRUE(log().Contains("Loading scene: 6"));
    EXPECT_TRUE(log().Contains("Ads.ShowInterstitialWithLoading"));
    ASSERT_EQ(fakeAds.interstitials.size(), 1u);
    EXPECT_EQ(Scene(), "Hallway");  // the ad is still up
    fakeAds.CloseInterstitial();
    // The callback only asks for the load; the new view is there after the next frame.
    Frames(1);
    EXPECT_EQ(Scene(), "HallwaySecureLock");
    // The pending number goes back to 0 once its view has loaded, so it cannot start a second
    // load.
    EXPECT_EQ(Get<cellbreak::episodes::EP1MoveControll>("Inventory")->currentLevel, 0);
}

// Entering a view names the views its arrows lead to, and a move names its target at once, so
// a drawing backend can decode their pictures ahead of need.
TEST_F(EpisodesNavigation, ViewsAheadAreNamedForTheirPicturesOnEntryAndOnTheMove) {
    std::vector<std::string> named;
    // The preloader is global and its lambda holds a reference to the local vector, so it has to
    // be taken off before this test returns.
    engine::Resources::SetScenePreloader([&](const std::string& s, bool) { named.push_back(s); });
    Load("Hallway");
    Frames(1);
    for (const char* next : {"HallwaySecureLock", "CompositionDoor"})
        EXPECT_NE(std::find(named.begin(), named.end(), next), named.end()) << next;
    // EscapeRoom lies two moves away, behind HallwaySecureLock, and only direct neighbours are to
    // be named.
    EXPECT_EQ(std::find(named.begin(), named.end(), "EscapeRoom"), named.end()) << "not a neighbour";
    named.clear();
    Play("tap HallwayRight\nwait 0.1");
    EXPECT_EQ(Scene(), "CompositionDoor");
    // The target comes first in the list, ahead of the neighbours that the new view names on its
    // own entry.
    EXPECT_EQ(named.front(), "CompositionDoor");
    engine::Resources::SetScenePreloader(nullptr);
}

// No InstallFacade here: the move finds no facade, logs that and loads the view directly instead
// of waiting for a callback that would never come.
TEST_F(EpisodesNavigation, WithoutAFacadeTheViewStillLoads) {
    Load("Hallway");
    Play("tap HallwayRight\nwait 0.1");
    EXPECT_EQ(Scene(), "CompositionDoor");
    EXPECT_TRUE(log().Contains("no ads facade"));
}

TEST_F(EpisodesNavigation, GratingUpArrowStandsOffScreenUntilTheLockIsOpen) {
    Load("GratingLock");
    // The press goes to a screen point and not to the arrow by name, because the arrow is parked
    // at y -100 while the lock is closed.
    Play("expect pos GratingLockUpButton 0 -100 0\ntap-at 640 72\nwait 0.2");
    EXPECT_EQ(Scene(), "GratingLock");
    // The key changes while the view is already up, and one frame is enough to bring the arrow to
    // y 4; no reload is needed.
    SetKey("GratingLock", 1);
    Frames(1);
    Play("expect pos GratingLockUpButton 0 4 0\ntap GratingLockUpButton\nwait 0.2");
    EXPECT_EQ(Scene(), "Hallway");
}

// Both presses on TableItem are the same; only the open keypad between them and the exit makes the
// first one count for nothing.
TEST_F(EpisodesNavigation, TableDoesNothingWhileTheKeypadIsOpen) {
    Load("HallwaySecureLock");
    Play("tap CodeItem\nexpect active Code true\ntap TableItem\nwait 0.3");
    EXPECT_EQ(Scene(), "HallwaySecureLock");
    Play("tap Exit\ntap TableItem\nwait 0.2");
    EXPECT_EQ(Scene(), "HallwayTable");
}

// The first tap on StepladderItem uses Item4 there and the second comes too early. After 0.2 s
// CanLoadFinishLevel is still 0; with 0.8 s more the second is full, the key is 1 and the same tap
// leads on.
TEST_F(EpisodesNavigation, StepladderLeadsUpOnlyOneSecondAfterItStands) {
    SetKey("Hands", 1);
    SetKey("Item4Picked", 1);
    Load("EscapeRoom");
    Play(
        "tap Inventory\nwait 0.5\ntap Item4\ntap StepladderItem\nexpect int Item4Picked 2\n"
        "tap StepladderItem\nwait 0.2\nexpect int CanLoadFinishLevel 0");
    EXPECT_EQ(Scene(), "EscapeRoom");
    Play("wait 0.8\nexpect int CanLoadFinishLevel 1\ntap StepladderItem\nwait 0.2");
    EXPECT_EQ(Scene(), "EscapeRoomVentilation");
}

TEST_F(EpisodesNavigation, NothingReactsWhilePaused) {
    SetKey("Hands", 1);
    SetKey("Item1Picked", 1);
    Load("PrisonLock");
    // Frames go on being stepped at time scale 0, so the script's waits still end and a tap that
    // was wrongly accepted would have time to show.
    engine::Time::SetTimeScale(0);
    Play("tap PrisonLockUpButton\ntap Inventory\nwait 0.5");
    EXPECT_EQ(Scene(), "PrisonLock");
    auto* inventory = Get<cellbreak::episodes::EP1InventoryController>("Inventory");
    EXPECT_FALSE(inventory->inventoryOpen);

    // Loading a view does not lift the pause, so Toilet is entered with time still standing.
    Load("Toilet");
    Play("tap Dart\nwait 1.5");
    EXPECT_EQ(Key("DartPicked"), 0);
    // With time running again the arrow works, which shows that the earlier presses were stopped
    // by the pause alone.
    engine::Time::SetTimeScale(1);
    Play("tap ToiletButtonDown\nwait 0.2");
    EXPECT_EQ(Scene(), "PrisonLock");
}

// 42 belongs to no view, so LoadBySwitch changes nothing and leaves the number as it was, unlike a
// real move, which ends with currentLevel at 0.
TEST_F(EpisodesNavigation, NumberWithoutASceneLoadsNothing) {
    Load("Hallway");
    auto* move = Get<cellbreak::episodes::EP1MoveControll>("Inventory");
    move->currentLevel = 42;
    move->LoadBySwitch();
    Frames(1);
    EXPECT_EQ(Scene(), "Hallway");
    EXPECT_EQ(move->currentLevel, 42);
}

}  // namespace

namespace {

// The whole game as the executable starts it (framework, ads service, promotion view), with the
// top banner brought up over a view: a press on the banner belongs to it alone.
TEST_F(EpisodesNavigation, APressOnTheTopBannerOpensItsPageAndMovesNobody) {
    auto& app = engine::Application::info();
    // The application info is shared by the whole process, so it is put back at the end. With
    // opening turned off, the script can still check the address without starting a browser.
    app.openUrls = false;
    SetKey("FirstPlay", 1);
    SetKey("GratingLock", 1);
    // Start builds the facade and the banner that this test needs, so neither InstallFacade nor
    // the fake service is used.
    ASSERT_TRUE(rt().LoadScene("Start"));
    Play("wait 1\nexpect scene MenuStart\nscene GratingLock\nwait 0.2");
    ASSERT_EQ(Scene(), "GratingLock");
    auto* ads = VantaSubmodules::VantaCommon::AdsService::AdvController::instance();
    ASSERT_NE(ads, nullptr);
    ads->ShowHideBanner(true);
    // Gives the banner time to appear and the arrow time to move out of its way before their boxes
    // are read.
    Frames(2);
    ASSERT_TRUE(Active("CrossPromoBanner_Top"));
    // The up arrow at the top of the view stands below the banner's strip, which takes its
    // presses for itself.
    auto* banner =
        engine::GameObject::Find("CrossPromoBanner_Top")->GetComponent<engine::RectTransform>();
    auto* arrow = engine::GameObject::Find("GratingLockUpButton")
                      ->GetComponent<cellbreak::screen::SafeAreaKeeper>();
    ASSERT_TRUE(banner && arrow && arrow->ScreenBox());
    const engine::Rect strip = banner->ScreenRect(), box = *arrow->ScreenBox();
    // Screen y grows upward here: the arrow's top must not pass the strip's lower edge, with half
    // a pixel allowed for rounding. The next check keeps the arrow from being pushed off the
    // bottom.
    EXPECT_LE(box.yMax(), strip.y + 0.5f);
    EXPECT_GT(box.y, 0);
    Play("tap CrossPromoBanner_Top\nwait 0.5\n"
         "expect url \"play.google.com\"\nexpect scene GratingLock\nexpect no-log \"Loading scene\"");

    // The store page dimmed the game; the next press takes the dimming away, and nothing else.
    Play("expect active dummyCanvas true\ntap-at 5 700\nexpect active dummyCanvas false\n"
         "expect scene GratingLock");
    ads->ShowHideBanner(false);
    // With the banner hidden, the same arrow leads on as usual. Ads are answered automatically
    // from here, since the move may wait for an interstitial.
    Play("frames 1\nexpect active CrossPromoBanner_Top false\n"
         "ads auto on\ntap GratingLockUpButton\nwait 0.5\nexpect scene Hallway");
    app.openUrls = true;
}

}  // namespace
