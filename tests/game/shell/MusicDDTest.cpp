// The music player: one for the whole run, the menu restarts the first track, scenes switch
// tracks only when they differ.

#include "engine/audio/AudioSource.h"
#include "game/shell/MusicDD.h"
#include "tests/game/shell/ShellFixture.h"

using cellbreak::shell::MusicDD;

namespace {

class ShellMusic : public shell_testing::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        const std::string track = R"({"prefab": "MusicPlayer"}, {"name": "SceneMusic", "components":
                                     [{"type": "ChangeClip", "choosedClip": "Music/)";
        Scene("Hallway", track + "PrisonTheme\"}]}");
        Scene("Toilet", track + "PrisonTheme\"}]}");
        Scene("Start1", track + "MenuTheme\"}]}");
    }
    static engine::AudioSource* Source() { return MusicDD::instance()->MenuSource.Get(); }
    static std::string Track() {
        auto* s = Source();
        return s && s->clip ? s->clip->path : "";
    }
    void Enter(const char* scene) {
        engine::SceneManager::LoadScene(scene);
        Step(2);
    }
};

TEST_F(ShellMusic, MenuRestartsTheFirstTrackAndScenesChangeItOnlyWhenItDiffers) {
    Open("MenuStart");
    ASSERT_TRUE(MusicDD::instance());
    MusicDD* player = MusicDD::instance();
    EXPECT_EQ(Track(), "Music/MenuTheme");
    EXPECT_TRUE(Source()->isPlaying());
    Wait(3);
    Enter("Hallway");  // a different track: switched and started
    EXPECT_EQ(Track(), "Music/PrisonTheme");
    Wait(2);
    const float into = Source()->time();
    EXPECT_GT(into, 1.5f);
    Enter("Toilet");  // the same track: plays on
    EXPECT_GT(Source()->time(), into);
    Enter("MenuStart");  // the menu starts the first track from its beginning
    EXPECT_EQ(Track(), "Music/MenuTheme");
    EXPECT_LT(Source()->time(), 0.1f);
    Wait(2);
    Enter("MenuStart");  // ...also when it was already playing
    EXPECT_LT(Source()->time(), 0.1f);
    Wait(1);
    const float menuInto = Source()->time();
    Enter("Start1");  // wants the first track, which is playing: no restart
    EXPECT_GT(Source()->time(), menuInto);
    EXPECT_EQ(MusicDD::instance(), player);  // the scenes' copies removed themselves
    int players = 0;
    for (auto& o : game.rt().engine().objects())
        if (!o->IsDestroyed() && o->GetComponent<MusicDD>()) ++players;
    EXPECT_EQ(players, 1);
}

}  // namespace
