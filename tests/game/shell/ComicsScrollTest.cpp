// The comics: pages per language, the scroll steps, the masks, and where each comic leads.

#include "engine/ui/Image.h"
#include "game/shell/ComicsScroll.h"
#include "game/shell/EndComicsScroll.h"
#include "tests/game/shell/ShellFixture.h"

using engine::PlayerPrefs;

namespace {

class ShellComics : public shell_testing::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Scene("PrisonLock");
    }
    static float PageY() { return Obj("ComicsPage")->transform().localPosition().y; }
    static float PageHeight() {
        return Obj("ComicsPage")->GetComponent<engine::RectTransform>()->rect().height;
    }
    static float Alpha(const char* mask) {
        return Obj(mask)->GetComponent<engine::Image>()->color.a;
    }
    // Presses the page and lets the smoothing settle.
    void PressAndSettle() {
        Press("ComicsPage");
        Wait(2.5);
    }
};

TEST_F(ShellComics, PagesOfTheSavedLanguage) {
    Boot();
    for (const auto& [language, page] :
         {std::pair{1, "Comics/Page1_Eng"}, std::pair{2, "Comics/Page1_Rus"},
          std::pair{3, "Comics/Page1_Kor"}}) {
        PlayerPrefs::SetInt("Language", language);
        Open("ComicsScene");
        EXPECT_EQ(PictureOf("ComicsPage"), page);
    }
}

TEST_F(ShellComics, OpeningComicsStepsAndLeadsToThePrisonLock) {
    Boot();
    PlayerPrefs::SetInt("Language", 3);
    Open("ComicsScene");
    const float h = PageHeight();
    ASSERT_NEAR(h, 1280 / 1.2f, 0.1f);  // stretched by ScreenSize in proportion to its width
    const float start = PageY();
    EXPECT_NEAR(start, -(h - 720) / 2, 0.1f);  // the page's top at the frame's top
    Wait(0.5);
    EXPECT_NEAR(Alpha("UpperMask1"), 0, 1e-6);  // at the top: only the lower masks
    EXPECT_NEAR(Alpha("LowerMask2"), 1, 1e-6);

    Press("ComicsPage");
    Step(3);
    EXPECT_NEAR(Alpha("UpperMask2"), 0.4f,
                1e-5);  // one fade step per frame (the press frame and 3 more)
    Wait(2.5);
    EXPECT_NEAR(PageY(), start + h / 5 + 20, 0.5f);
    PressAndSettle();  // past the threshold: the page stops fully scrolled
    EXPECT_NEAR(PageY(), -start, 0.5f);
    EXPECT_NEAR(Alpha("UpperMask1"), 1, 1e-6);
    EXPECT_NEAR(Alpha("LowerMask1"), 0, 1e-6);

    Press("ComicsPage");  // the second page, from the top
    Step();
    EXPECT_EQ(PictureOf("ComicsPage"), "Comics/Page2_Kor");
    EXPECT_NEAR(PageY(), start, 0.5f);
    Wait(1);
    PressAndSettle();
    EXPECT_NEAR(PageY(), start + h / 12, 0.5f);  // the first step is a twelfth of the page
    PressAndSettle();
    EXPECT_NEAR(PageY(), start + h / 12 + h / 6 + 20, 0.5f);  // later ones a sixth + 20
    PressAndSettle();
    EXPECT_NEAR(PageY(), -start, 0.5f);
    EXPECT_EQ(SceneName(), "ComicsScene");

    Press("ComicsPage");  // the load takes effect at the end of the press frame, behind the screen
    EXPECT_EQ(SceneName(), "PrisonLock");
    EXPECT_TRUE(Active("LoadingScreen"));
    Step();
    EXPECT_FALSE(Active("LoadingScreen"));
}

TEST_F(ShellComics, ClosingComicLeadsToTheLastPictureAndTheRatingScene) {
    Boot();
    PlayerPrefs::SetInt("Language", 2);
    PlayerPrefs::SetString("SavedScene", "Roof2");
    Open("Comics2");
    EXPECT_EQ(PictureOf("ComicsPage"), "Comics/EndPage_Rus");
    const float h = PageHeight();
    ASSERT_NEAR(h, 1280 / 0.9f, 0.1f);
    const float start = PageY();
    PressAndSettle();
    EXPECT_NEAR(PageY(), start + h / 5, 0.5f);  // no added 20 here
    for (int i = 0;
         i < 3 && !Obj("ComicsPage")->GetComponent<cellbreak::shell::EndComicsScroll>()->lastClick;
         ++i)
        PressAndSettle();
    ASSERT_TRUE(Obj("ComicsPage")->GetComponent<cellbreak::shell::EndComicsScroll>()->lastClick);
    Press("ComicsPage");
    Step();
    EXPECT_TRUE(Active("LastImageGO"));
    EXPECT_FALSE(Active("ComicsFrame"));
    EXPECT_EQ(PictureOf("LastImageGO"), "Comics/LastImage1");
    Tap("LastImageGO");
    EXPECT_EQ(PictureOf("LastImageGO"), "Comics/LastImage2");
    EXPECT_EQ(SceneName(), "Comics2");
    Tap("LastImageGO");
    EXPECT_EQ(SceneName(), "RateUs");
    EXPECT_EQ(PlayerPrefs::GetString("SavedScene"),
              "Roof2");  // the rating scene's buttons delete it
}

TEST_F(ShellComics, APlayerWhoRatedGoesStraightToTheMenuWithoutContinue) {
    Boot();
    PlayerPrefs::SetInt("Language", 1);
    PlayerPrefs::SetInt("RateDontRemain", 1);
    PlayerPrefs::SetString("SavedScene", "Roof2");
    Open("Comics2");
    Obj("LastImageGO")->SetActive(true);
    Step();
    Tap("LastImageGO");
    Tap("LastImageGO");
    EXPECT_EQ(SceneName(), "MenuStart");
    EXPECT_FALSE(PlayerPrefs::HasKey("SavedScene"));
    Step();
    EXPECT_FALSE(Active("continueGo"));
}

}  // namespace
