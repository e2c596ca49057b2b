// The music and sound-effect volumes of the pause panel: group volumes under the listener,
// kept in the preferences file of the data folder and never in the saved keys.

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/ui/Slider.h"
#include "game/shell/SoundVolumes.h"
#include "tests/game/shell/ShellFixture.h"

using cellbreak::shell::SoundVolumes;
using engine::AudioGroup;
using engine::AudioListener;

namespace {

// Follows the music and effects volumes both ways: from the pause panel's sliders to the audio
// groups and the preferences file, and from the file back through SoundVolumes::Load() to the
// groups and sliders. The first test makes the full round trip and checks that the listener volume
// and the saved keys stay untouched. The second writes files by hand and checks which values
// Load() accepts. Both set the groups to known values before loading, because group volumes
// outlast a scene and a test.
class ShellSoundVolumes : public shell_testing::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Scene("Hallway", R"({"prefab": "LoadingScreen"}, {"prefab": "PauseController"})");
    }
    void TearDown() override {
        // The base fixture resets the listener volume but not the groups, so they are put back
        // here for the tests that follow.
        AudioListener::SetGroupVolume(AudioGroup::Music, 1);
        AudioListener::SetGroupVolume(AudioGroup::Effects, 1);
        ShellFixture::TearDown();
    }
    static engine::Slider* SliderOf(const char* name) {
        // Obj() finds inactive objects too, so a slider can be read while the pause panel is
        // closed.
        return Obj(name)->GetComponent<engine::Slider>();
    }
    static void WriteFile(const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // Load() reads it.
        std::ofstream(SoundVolumes::FilePath(), std::ios::binary) << text;
    }
    static nlohmann::json ReadFile() {
        std::ifstream in(SoundVolumes::FilePath(), std::ios::binary);
        return nlohmann::json::parse(in, nullptr, false);
    }
};

TEST_F(ShellSoundVolumes, SlidersSetTheirGroupAndKeepItInThePreferencesFileOnly) {
    Open("Hallway");
    Tap("PauseVoid");
    Step();
    EXPECT_FLOAT_EQ(SliderOf("MusicVolume")->value, 1.0f);
    SliderOf("MusicVolume")->SetValue(0.4f);
    EXPECT_FLOAT_EQ(AudioListener::groupVolume(AudioGroup::Music), 0.4f);
    EXPECT_FLOAT_EQ(AudioListener::groupVolume(AudioGroup::Effects), 1.0f);
    SliderOf("EffectsVolume")->SetValue(0.25f);
    EXPECT_FLOAT_EQ(AudioListener::groupVolume(AudioGroup::Effects), 0.25f);
    // The listener volume and the menu's "Sound" key are the menu's alone.
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Sound"));
    // The file is read a frame after the last change, which leaves room for a write that waits
    // until then.
    Step();
    const nlohmann::json doc = ReadFile();
    ASSERT_TRUE(doc.is_object());
    // The fallback of -1 is no valid volume, so a missing key fails the comparison.
    EXPECT_FLOAT_EQ(doc.value("musicVolume", -1.0f), 0.4f);
    EXPECT_FLOAT_EQ(doc.value("effectsVolume", -1.0f), 0.25f);

    // Read back at the next start, and shown by the sliders when the panel opens again.
    AudioListener::SetGroupVolume(AudioGroup::Music, 1);
    AudioListener::SetGroupVolume(AudioGroup::Effects, 1);
    // The groups were just moved to 1, so 0.4 and 0.25 can only come from the file.
    SoundVolumes::Load();
    EXPECT_FLOAT_EQ(AudioListener::groupVolume(AudioGroup::Music), 0.4f);
    EXPECT_FLOAT_EQ(AudioListener::groupVolume(AudioGroup::Effects), 0.25f);
    engine::SceneManager::LoadScene("Hallway");
    Step(2);
    EXPECT_FLOAT_EQ(SliderOf("MusicVolume")->value, 0.4f);
    EXPECT_FLOAT_EQ(SliderOf("EffectsVolume")->value, 0.25f);
}

TEST_F(ShellSoundVolumes, ABadFileChangesNothingItCannotRead) {
    Boot();
    struct Case {
        const char* text;
        float music, effects;
        bool logged;
    };
    // A text that is not a JSON object changes nothing and is logged. Within an object each value
    // stands alone: a missing, non-numeric or out-of-range one leaves its group at 1 without a log
    // line. Out-of-range values are ignored, not clamped, since -1 would otherwise give 0; a plain
    // 0 is accepted.
    const Case cases[] = {
        {"", 1, 1, true},
        {"not json", 1, 1, true},
        {"[0.5]", 1, 1, true},
        {R"({"musicVolume": 0.5})", 0.5f, 1, false},
        {R"({"musicVolume": 2, "effectsVolume": -1})", 1, 1, false},
        {R"({"musicVolume": "loud", "effectsVolume": 0})", 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        AudioListener::SetGroupVolume(AudioGroup::Music, 1);
        AudioListener::SetGroupVolume(AudioGroup::Effects, 1);
        // Log lines pile up over the cases, so each case looks for growth in the count, not for
        // the text itself.
        const int before = LoggedCount("is not a preferences document");
        WriteFile(c.text);
        SoundVolumes::Load();
        EXPECT_FLOAT_EQ(AudioListener::groupVolume(AudioGroup::Music), c.music);
        EXPECT_FLOAT_EQ(AudioListener::groupVolume(AudioGroup::Effects), c.effects);
        EXPECT_EQ(LoggedCount("is not a preferences document") > before, c.logged);
    }
    // No file at all: nothing to read, nothing logged.
    std::filesystem::remove(SoundVolumes::FilePath());
    // Counts the wider text "SoundVolumes", so that other messages naming it are noticed as well.
    const int before = LoggedCount("SoundVolumes");
    SoundVolumes::Load();
    EXPECT_EQ(LoggedCount("SoundVolumes"), before);
}

}  // namespace
