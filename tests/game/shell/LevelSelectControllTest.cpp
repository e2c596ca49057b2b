// The level select: which chapters are open, the badges, the language rules, the 0.4 s unlock.

#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "tests/game/shell/ShellFixture.h"
#include "tests/support/BannerOnlyAdsService.h"

using engine::PlayerPrefs;
using engine::SystemLanguage;

namespace {

// Prepares the stored keys and the device language, opens LevelSelect, and checks which objects
// are active, what the keys hold afterwards and where taps lead. The Language key picks one of two
// sets of chapter cards, and the episode flags pick the open or closed card within it. The order
// is Boot, then the keys, then Open, because the screen applies them while it opens. Texts and
// buttons settle later, so those tests step or wait before they look.
class ShellLevelSelect : public shell_testing::ShellFixture {};

// Chapter 1 has a single card because it has no closed state; the others have one object for each
// state. The two arrays let a test check that a whole set is hidden.
const char* kEnglish[] = {"Chapter1Eng", "Chapter2EngOpen", "Chapter2EngClose", "Chapter3EngOpen",
                          "Chapter3EngClose"};
const char* kRussian[] = {"Chapter1Rus", "Chapter2RusOpen", "Chapter2RusClose", "Chapter3RusOpen",
                          "Chapter3RusClose"};

TEST_F(ShellLevelSelect, ChaptersAndBadgesFollowTheFinishedEpisodes) {
    struct Case {
        int e1, e2, e3;
        bool open2, open3;
    };
    // The last two rows can only come from a changed store: each flag opens its own chapter.
    const Case cases[] = {{0, 0, 0, false, false},
                          {1, 0, 0, true, false},
                          {1, 1, 1, true, true},
                          {0, 1, 0, false, true},
                          {0, 0, 1, false, false}};
    Boot();
    for (const Case& c : cases) {
        // Reads the three flags as digits: 1, 0, 0 is traced as 100 and 0, 0, 1 as 1.
        SCOPED_TRACE(c.e1 * 100 + c.e2 * 10 + c.e3);
        // Written again in each pass, so the English set is expected whatever the previous opening
        // left in the key.
        PlayerPrefs::SetInt("Language", 1);
        PlayerPrefs::SetInt("Episode1IsFinish", c.e1);
        PlayerPrefs::SetInt("Episode2IsFinish", c.e2);
        PlayerPrefs::SetInt("Episode3IsFinish", c.e3);
        Open("LevelSelect");
        EXPECT_TRUE(Active("Chapter1Eng"));
        // Open and closed are separate objects, so exactly one of them may show. With flags 1, 0,
        // 0 chapter 2 is open and chapter 3 closed.
        EXPECT_EQ(Active("Chapter2EngOpen"), c.open2);
        EXPECT_EQ(Active("Chapter2EngClose"), !c.open2);
        EXPECT_EQ(Active("Chapter3EngOpen"), c.open3);
        EXPECT_EQ(Active("Chapter3EngClose"), !c.open3);
        for (const char* name : kRussian) EXPECT_FALSE(Active(name)) << name;
        EXPECT_EQ(Active("Ep1Finish"), c.e1 == 1);
        EXPECT_EQ(Active("Ep2Finish"), c.e2 == 1);
        // The third flag opens no chapter; its badge is the only thing it changes.
        EXPECT_EQ(Active("Ep3Finish"), c.e3 == 1);
        EXPECT_EQ(PlayerPrefs::GetString("SavedScene"), "LevelSelect");
    }
}

TEST_F(ShellLevelSelect, LanguageRules) {
    struct Case {
        SystemLanguage device;
        // The key before the screen opens, and the value the screen is expected to leave in it.
        int stored, expected;
        bool russianSet;
    };
    const Case cases[] = {
        {SystemLanguage::Russian, 1, 2, true},  // a Russian device shows the Russian set
        {SystemLanguage::Korean, 2, 3, false},  // Korean uses the English set
        {SystemLanguage::German, 2, 2, true},   // other devices keep what is stored...
        {SystemLanguage::German, 0, 0, false},  // ...even nothing: then no chapter shows at all
    };
    Boot();
    for (const Case& c : cases) {
        // The stored value is part of the trace because German appears twice and the name alone
        // would not tell the rows apart.
        SCOPED_TRACE(engine::SystemLanguageName(c.device) + std::to_string(c.stored));
        engine::Application::info().systemLanguage = c.device;
        PlayerPrefs::SetInt("Language", c.stored);
        Open("LevelSelect");
        EXPECT_EQ(PlayerPrefs::GetInt("Language"), c.expected);
        // No set is chosen here, so all ten cards have to be hidden, and the checks below, which
        // expect one set or the other, don't apply.
        if (c.expected == 0) {
            for (const char* name : kEnglish) EXPECT_FALSE(Active(name)) << name;
            for (const char* name : kRussian) EXPECT_FALSE(Active(name)) << name;
            continue;
        }
        EXPECT_EQ(Active("Chapter1Rus"), c.russianSet);
        EXPECT_EQ(Active("Chapter1Eng"), !c.russianSet);
    }
}

TEST_F(ShellLevelSelect, LanguageButtonsSwitchTheSetAndTheTexts) {
    // German lets the stored language stand, so the test starts from the 1 written below and later
    // changes come from the buttons alone.
    engine::Application::info().systemLanguage = SystemLanguage::German;
    Boot();
    PlayerPrefs::SetInt("Language", 1);
    Open("LevelSelect");
    EXPECT_EQ(TextOf("Title"), "Choose a chapter");
    Tap("LanguageRU");
    EXPECT_EQ(PlayerPrefs::GetInt("Language"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("LanguageHasBeenChanged"), 1);
    EXPECT_TRUE(Active("Chapter1Rus"));
    Step(2);  // the texts follow at the next fixed step
    EXPECT_EQ(TextOf("Title"), "Выберите главу");
    // Korean shares the cards of the English set but has its own texts, so the cards and the title
    // are checked separately.
    Tap("LanguageKR");
    EXPECT_TRUE(Active("Chapter1Eng"));
    Step(2);
    EXPECT_EQ(TextOf("Title"), "챕터를 선택하세요");
}

// The finished first episode makes the open card of chapter 2 appear, and the added ToiletVent
// scene gives its tap somewhere to go.
TEST_F(ShellLevelSelect, ChapterTapsWaitForTheUnlock) {
    Scene("ToiletVent");
    Boot();
    PlayerPrefs::SetInt("Language", 1);
    PlayerPrefs::SetInt("Episode1IsFinish", 1);
    Open("LevelSelect");
    auto* button = Obj("Chapter2EngOpen")->GetComponent<engine::Button>();
    EXPECT_FALSE(button->interactable);
    Tap("Chapter2EngOpen");  // within the first 0.4 s: ignored
    EXPECT_EQ(SceneName(), "LevelSelect");
    EXPECT_FALSE(Active("LoadingScreen"));
    Wait(0.4);
    EXPECT_TRUE(button->interactable);
    Tap("Chapter2EngOpen");
    EXPECT_EQ(SceneName(), "ToiletVent");
    EXPECT_TRUE(Active("LoadingScreen"));
    // The loading screen goes on the first frame of the new scene, so one more frame has to run.
    Step();
    EXPECT_FALSE(Active("LoadingScreen"));
}

TEST_F(ShellLevelSelect, SoundButtonsOnlyWriteTheKey) {
    Boot();
    PlayerPrefs::SetInt("Language", 1);
    PlayerPrefs::SetInt("Sound", 1);
    // Set to full by hand, so that a button which also silenced the game would be noticed below.
    engine::AudioListener::SetVolume(1);
    Open("LevelSelect");
    EXPECT_TRUE(Active("SoundOn"));
    EXPECT_FALSE(Active("SoundOff"));
    Tap("SoundOn");
    // 1 stands for sound on and 2 for off; the visible button shows the current state, and a tap
    // on it stores the other one.
    EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 2);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);  // the main menu applies it
    EXPECT_TRUE(Active("SoundOff"));
    Tap("SoundOff");
    EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 1);
}

TEST_F(ShellLevelSelect, BackGoesToTheMenuWithoutTheLoadingScreen) {
    Open("LevelSelect");
    Tap("BackToMenu");
    EXPECT_EQ(SceneName(), "MenuStart");
    EXPECT_FALSE(Active("LoadingScreen"));
}

// On every screen shape, with the banner and notches taking room, no control of the level select
// covers another and all of them stay in the safe area below the banner: the chapter cards
// shrink into the room between the title and the language buttons.
TEST_F(ShellLevelSelect, ControlsNeitherOverlapNorLeaveTheSafeAreaOnAnyScreen) {
    struct Shape {
        int w, h;
        // Carries four insets in the order SetSafeAreaInsets takes them, not a position and a
        // size.
        engine::Rect insets;
    } shapes[] = {{1280, 720, {}}, {1024, 768, {}}, {1024, 768, {0, 40, 0, 30}},
                  {2340, 1080, {132, 63, 132, 0}}};
    // The closed cards of chapters 2 and 3 are listed because this test sets no episode flag.
    const char* controls[] = {"BackToMenu", "SoundOn", "Title", "Chapter1Eng", "Chapter2EngClose",
                              "Chapter3EngClose", "LanguageENG", "LanguageRU", "LanguageKR"};
    testing_support::BannerOnlyService ads;
    ads.banner = {320, 90};
    testing_support::OneServiceResolver resolver(&ads);
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
        engine::RuntimeOptions o = testing_support::Screen(shape.w, shape.h, shape.insets);
        Boot(o);
        engine::Screen::SetSize(shape.w, shape.h);
        engine::Screen::SetSafeAreaInsets(shape.insets.x, shape.insets.y, shape.insets.width,
                                          shape.insets.height);
        game.rt().engine().SetResolver(&resolver);
        PlayerPrefs::SetInt("Language", 1);
        Open("LevelSelect");
        Step(2);
        engine::Rect safe = engine::Screen::safeArea();
        // The height counts up from y, so shortening it takes the strip off the top. For 1024x768
        // with insets of 40 and 30 this leaves 768 - 70 - 90 = 608.
        safe.height -= 90;  // the banner at the top of the safe area
        std::vector<std::pair<const char*, engine::Rect>> boxes;
        for (const char* name : controls) {
            auto* obj = engine::GameObject::Find(name);
            ASSERT_TRUE(obj) << name;
            engine::Rect r = obj->GetComponent<engine::RectTransform>()->ScreenRect();
            // The half pixel absorbs rounding in the layout.
            EXPECT_TRUE(r.x >= safe.x - 0.5f && r.xMax() <= safe.xMax() + 0.5f &&
                        r.y >= safe.y - 0.5f && r.yMax() <= safe.yMax() + 0.5f)
                << name << " leaves the safe area";
            // Compares a control only with those placed before it, so each pair is tested once:
            // nine controls make 36 pairs. The comparisons are strict, so edges that merely touch
            // are no overlap.
            for (auto& [other, o2] : boxes)
                EXPECT_FALSE(r.x < o2.xMax() && o2.x < r.xMax() && r.y < o2.yMax() &&
                             o2.y < r.yMax())
                    << name << " overlaps " << other;
            boxes.emplace_back(name, r);
        }
    }
    // The insets were set through static functions of Screen, so they are cleared here to keep
    // them from reaching later tests.
    engine::Screen::ClearSafeArea();
}

}  // namespace
