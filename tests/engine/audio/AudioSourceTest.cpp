// Audio sources, the listener and the headless backend: what plays, for how long, and what
// stops it.

#include <gtest/gtest.h>

#include <cstring>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "tests/support/TestContent.h"

using namespace engine;

namespace {

// A PCM WAV header (16-bit mono, 44.1 kHz) with seconds of silence.
std::string Wav(double seconds) {
    // Samples are truncated to a whole number before the two bytes of each are counted, so the
    // size stays even: 0.5 s gives 22050 samples and 44100 bytes.
    uint32_t data = static_cast<uint32_t>(seconds * 44100) * 2;
    std::string s = "RIFF";
    // Both helpers append the value's bytes in host order, which fits WAV's little-endian fields
    // when the tests run on a little-endian machine.
    auto put32 = [&s](uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&s](uint16_t v) { s.append(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size leaves out the first 8 bytes of the file, so the 44-byte header counts as 36.
    put32(36 + data);
    s += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(44100);
    // Bytes per second: 44100 samples of 2 bytes in one channel.
    put32(88200);
    put16(2);
    put16(16);
    s += "data";
    put32(data);
    // Zero is the silent level for signed 16-bit samples.
    s.append(data, '\0');
    return s;
}

// The backend and the listener's settings are static and outlive a test, so the fixture resets
// them around the game it owns. Time moves through Run, and what reached the backend is read
// through headless().
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioBackend::Set(nullptr);  // a fresh headless backend
        AudioListener::SetVolume(1);
        AudioListener::SetPause(false);
        game.content.Write("resources/Sound/Half.wav", Wav(0.5));
        game.content.Write("resources/Sound/Blip.wav", Wav(0.1));
    }
    // Group volumes are put back here and not in SetUp, so a test that changes them leans on this
    // for the next one to start at 1.
    void TearDown() override {
        AudioListener::SetVolume(1);
        AudioListener::SetGroupVolume(AudioGroup::Music, 1);
        AudioListener::SetGroupVolume(AudioGroup::Effects, 1);
        AudioListener::SetPause(false);
        AudioBackend::Set(nullptr);
    }
    // Boots a scene with one object "Speaker" whose AudioSource has the given JSON fields.
    AudioSource* Boot(const std::string& fields) {
        // Extra fields are spliced in after the type with a leading comma; an empty string adds no
        // comma, which keeps the JSON valid.
        game.Scene("S",
                   R"({"objects": [{"name": "Speaker", "components": [{"type": "AudioSource")" +
                       (fields.empty() ? "" : ", " + fields) + "}]}]}");
        game.Boot();
        // EXPECT and not ASSERT, since ASSERT can return only from a void function.
        EXPECT_TRUE(game.rt().LoadScene("S"));
        return GameObject::Find("Speaker")->GetComponent<AudioSource>();
    }
    // Takes 60 steps for a second of play. Adding 0.5 rounds to the nearest step, so 0.35 s is 21
    // steps even if the product lands just under 21. The 0.02 tolerances in the tests are a little
    // more than one step.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) game.rt().Step();
    }
    // Looked up on each call, because tests swap the backend and a kept reference would point at
    // the old one. The installed backend must be a headless one.
    HeadlessAudioBackend& headless() { return *AudioBackend::Headless(); }

    testing_support::TestGame game;
};

TEST_F(AudioTest, PlayOnAwakeRecordsThePlayAndEndsWithTheClip) {
    AudioSource* s = Boot(R"("clip": "Sound/Half", "volume": 0.4)");
    ASSERT_EQ(headless().plays().size(), 1u);
    EXPECT_EQ(headless().plays()[0].path, "Sound/Half");
    EXPECT_FLOAT_EQ(headless().plays()[0].volume, 0.4f);
    EXPECT_TRUE(s->isPlaying());
    Run(0.25);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.25, 0.02);
    // 0.55 s in all, past the 0.5 s clip. A finished source reports time 0, not the clip's length.
    Run(0.3);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
}

TEST_F(AudioTest, LoopingClipKeepsPlayingAndWrapsItsTime) {
    AudioSource* s = Boot(R"("clip": "Sound/Half", "loop": true)");
    // Two full rounds of 0.5 s and 0.2 s into the third.
    Run(1.2);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.2, 0.02);
}

TEST_F(AudioTest, NoPlayWithoutPlayOnAwakeUntilPlayIsCalled) {
    AudioSource* s = Boot(R"("clip": "Sound/Half", "playOnAwake": false)");
    EXPECT_TRUE(headless().plays().empty());
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Run(0.3);
    s->Play();  // restarts from the beginning
    EXPECT_NEAR(s->time(), 0, 1e-6);
    // One live voice shows that the second Play replaced the first voice and did not layer over
    // it.
    EXPECT_EQ(headless().liveVoiceCount(), 1);
}

// Everything that takes the source away stops what it plays.
TEST_F(AudioTest, DeactivatingDisablingOrDestroyingStops) {
    // The lambdas capture nothing, so they convert to plain function pointers and the cases fit in
    // a table.
    struct Case {
        const char* what;
        void (*act)(AudioSource*);
    } cases[] = {
        {"object deactivated", [](AudioSource* s) { s->gameObject().SetActive(false); }},
        {"component disabled", [](AudioSource* s) { s->SetEnabled(false); }},
        {"object destroyed", [](AudioSource* s) { GameObject::Destroy(&s->gameObject()); }},
        {"component destroyed", [](AudioSource* s) { GameObject::Destroy(s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh backend for each case, so voices left from the case before can't enter the
        // counts below.
        AudioBackend::Set(nullptr);
        testing_support::TestGame local;
        local.content.Write("resources/Sound/Half.wav", Wav(0.5));
        local.Scene("S", R"({"objects": [{"name": "Speaker", "components": [
            {"type": "AudioSource", "clip": "Sound/Half", "loop": true}]}]})");
        local.Boot();
        ASSERT_TRUE(local.rt().LoadScene("S"));
        AudioSource* s = GameObject::Find("Speaker")->GetComponent<AudioSource>();
        // Gives the source a second voice beside its looping clip, so the case covers both kinds.
        s->PlayOneShot(Resources::LoadClip("Sound/Half"));
        EXPECT_EQ(AudioBackend::Headless()->liveVoiceCount(), 2);
        c.act(s);
        // The count is read after one step, so an action may take effect within the call or during
        // the frame. One step is far shorter than the 0.5 s one-shot, so neither voice could have
        // ended by itself.
        local.rt().Step();
        EXPECT_EQ(AudioBackend::Headless()->liveVoiceCount(), 0);
    }
}

TEST_F(AudioTest, ReactivatedSourceWithPlayOnAwakePlaysAgain) {
    AudioSource* s = Boot(R"("clip": "Sound/Half")");
    // No step follows: deactivating must stop the voice within the call, and activating must start
    // a new one the same way.
    s->gameObject().SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->gameObject().SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    // The backend's record keeps plays that have stopped: one from loading the scene, one from
    // reactivating.
    EXPECT_EQ(headless().plays().size(), 2u);
}

TEST_F(AudioTest, MissingClipPlaysNothingAndLogsOnceNamingTheObject) {
    AudioSource* s = Boot(R"("playOnAwake": false)");
    s->Play();
    s->Play();
    s->PlayOneShot(nullptr);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(headless().plays().empty());
    // Three calls without a clip, two through Play and one through PlayOneShot, share a single log
    // entry.
    EXPECT_EQ(game.rt().capture()->Count("AudioSource on 'Speaker'"), 1);
}

TEST_F(AudioTest, PlayOnAnInactiveSourceDoesNothing) {
    AudioSource* s = Boot(R"("clip": "Sound/Half", "playOnAwake": false)");
    s->gameObject().SetActive(false);
    s->Play();
    EXPECT_TRUE(headless().plays().empty());
}

TEST_F(AudioTest, PauseHoldsTheTimeAndUnPauseGoesOnFromThere) {
    AudioSource* s = Boot(R"("clip": "Sound/Half")");
    Run(0.2);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    Run(1.0);  // longer than the clip: a held voice does not run out
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.2, 0.02);
    // 0.2 s before the pause and 0.35 s after it make 0.55 s, so the clip runs out.
    Run(0.35);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, ListenerPauseHoldsEverySourceAndKeepsOwnPauses) {
    AudioSource* a = Boot(R"("clip": "Sound/Half")");
    GameObject* other = game.rt().engine().CreateObject("Other");
    auto* b = other->AddComponent<AudioSource>();
    b->clip = Resources::LoadClip("Sound/Half");
    b->Play();
    Run(0.1);
    // b is paused by its own call before the listener pauses, so the two kinds of pause overlap
    // and lifting one must not lift the other.
    b->Pause();
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    Run(1.0);
    EXPECT_TRUE(a->isPlaying());  // held by the listener, not finished
    EXPECT_NEAR(a->time(), 0.1, 0.02);
    // A source started during the pause starts held too.
    auto* c = other->AddComponent<AudioSource>();
    c->clip = Resources::LoadClip("Sound/Blip");
    c->Play();
    Run(1.0);
    EXPECT_NEAR(c->time(), 0, 1e-6);
    AudioListener::SetPause(false);
    Run(0.2);
    // 0.1 s before the listener's pause plus 0.2 s after it; the two seconds run while held do not
    // count.
    EXPECT_NEAR(a->time(), 0.3, 0.02);
    EXPECT_FALSE(b->isPlaying());  // its own pause outlives the listener's
    EXPECT_NEAR(b->time(), 0.1, 0.02);
    EXPECT_FALSE(c->isPlaying());  // 0.1 s clip, played out after the resume
}

TEST_F(AudioTest, VolumeMuteAndListenerVolumeReachTheBackend) {
    AudioSource* s = Boot(R"("clip": "Sound/Half", "loop": true, "volume": 0.8)");
    VoiceId voice = 1;  // the first voice of a fresh backend
    EXPECT_FLOAT_EQ(headless().VolumeOf(voice), 0.8f);
    s->volume = 0.3f;
    // The volume and mute fields are plain members, so the test lets a step pass before it expects
    // the backend to have them.
    game.rt().Step();
    EXPECT_FLOAT_EQ(headless().VolumeOf(voice), 0.3f);
    s->mute = true;
    game.rt().Step();
    EXPECT_FLOAT_EQ(headless().VolumeOf(voice), 0.0f);
    s->volume = 7;  // out of range: clamped once unmuted
    s->mute = false;
    game.rt().Step();
    EXPECT_FLOAT_EQ(headless().VolumeOf(voice), 1.0f);

    AudioListener::SetVolume(0.25f);
    // No step is needed here: the listener hands its volume to the backend within the call.
    EXPECT_FLOAT_EQ(headless().masterVolume(), 0.25f);
    AudioListener::SetVolume(-1);
    // A negative volume is clamped to 0.
    EXPECT_EQ(AudioListener::volume(), 0);
    // A backend installed later gets the listener's state.
    AudioBackend::Set(std::make_unique<HeadlessAudioBackend>());
    EXPECT_EQ(headless().masterVolume(), 0);
}

TEST_F(AudioTest, GroupVolumesMultiplyTheirSourcesOnly) {
    game.Scene("S", R"({"objects": [
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "Sound/Half",
                                          "loop": true, "volume": 0.8, "music": true}]},
        {"name": "Effects", "components": [{"type": "AudioSource", "clip": "Sound/Half",
                                            "loop": true, "volume": 0.5}]}]})");
    game.Boot();
    ASSERT_TRUE(game.rt().LoadScene("S"));
    auto* effects = GameObject::Find("Effects")->GetComponent<AudioSource>();
    // A fresh backend numbers its voices from 1, so reordering the scene's objects would swap
    // these two.
    const VoiceId music = 1, loop = 2;  // in scene order
    AudioListener::SetGroupVolume(AudioGroup::Music, 0.5f);
    game.rt().Step();
    // 0.8 x 0.5. The other source has no "music" field, so it belongs to the effects group and
    // keeps its 0.5.
    EXPECT_FLOAT_EQ(headless().VolumeOf(music), 0.4f);
    EXPECT_FLOAT_EQ(headless().VolumeOf(loop), 0.5f);
    AudioListener::SetGroupVolume(AudioGroup::Effects, 0.2f);
    effects->PlayOneShot(effects->clip, 0.5f);
    game.rt().Step();
    // 0.5 x 0.2: a change of group volume also reaches a voice that is already playing.
    EXPECT_FLOAT_EQ(headless().VolumeOf(loop), 0.1f);
    EXPECT_FLOAT_EQ(headless().VolumeOf(3), 0.05f);  // the one-shot: 0.5 x 0.5 x 0.2
    EXPECT_FLOAT_EQ(headless().VolumeOf(music), 0.4f);
    // The listener volume stays apart, over both groups.
    EXPECT_FLOAT_EQ(headless().masterVolume(), 1.0f);
    AudioListener::SetGroupVolume(AudioGroup::Music, 3);
    // Group volumes are clamped to 1 at the top.
    EXPECT_EQ(AudioListener::groupVolume(AudioGroup::Music), 1);
    AudioListener::SetGroupVolume(AudioGroup::Music, 1);
    AudioListener::SetGroupVolume(AudioGroup::Effects, 1);
}

TEST_F(AudioTest, OneShotsLayerOverTheClipAndStopStopsThemAll) {
    AudioSource* s = Boot(R"("clip": "Sound/Half", "volume": 0.5)");
    auto blip = Resources::LoadClip("Sound/Blip");
    s->PlayOneShot(blip, 0.5f);
    s->PlayOneShot(blip);
    ASSERT_EQ(headless().plays().size(), 3u);
    // The one-shot's scale multiplies the source's volume: 0.5 x 0.5. Left out, the scale is 1, so
    // the next play has the source's own 0.5.
    EXPECT_FLOAT_EQ(headless().plays()[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(headless().plays()[2].volume, 0.5f);
    EXPECT_FALSE(headless().plays()[1].loop);
    EXPECT_EQ(headless().liveVoiceCount(), 3);
    s->Stop();
    EXPECT_EQ(headless().liveVoiceCount(), 0);
    EXPECT_FALSE(s->isPlaying());

    // A one-shot alone keeps the source playing until it ends.
    s->PlayOneShot(blip);
    EXPECT_TRUE(s->isPlaying());
    // The time follows the clip's voice, and a one-shot does not move it.
    EXPECT_EQ(s->time(), 0);
    Run(0.15);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, VoicesOfAReplacedBackendReadAsFinished) {
    AudioSource* s = Boot(R"("clip": "Sound/Half", "loop": true)");
    // The looping voice would still be alive on the old backend. Since a new backend numbers its
    // voices from 1 again, the source must not take its old id for one of the new voices.
    AudioBackend::Set(std::make_unique<HeadlessAudioBackend>());
    EXPECT_FALSE(s->isPlaying());
    s->Stop();  // must not reach the new backend's voice 1
    s->Play();
    EXPECT_TRUE(s->isPlaying());
}

TEST(AudioHeadless, ClipOfUnknownLengthEndsAtOnceUnlessItLoops) {
    double now = 0;
    // The clock is passed in and read by reference, so assigning to now moves time without an
    // engine or any waiting.
    HeadlessAudioBackend b([&now] { return now; });
    // The third field is the length in seconds, and 0 stands for unknown.
    AudioClip clip{"Music/Theme", "Theme.ogg", 0, true};
    VoiceId once = b.Play(clip, 1, false, 1);
    VoiceId looped = b.Play(clip, 1, true, 1);
    EXPECT_FALSE(b.IsPlaying(once));
    now = 100;
    EXPECT_TRUE(b.IsPlaying(looped));
    // With no length there is nothing to wrap the time by, so the position stays 0 even after 100
    // s.
    EXPECT_EQ(b.Position(looped), 0);
}

TEST(AudioHeadless, PitchScalesHowFastTheClipPlays) {
    double now = 0;
    HeadlessAudioBackend b([&now] { return now; });
    AudioClip clip{"Sound/One", "One.wav", 1.0f, true};
    VoiceId fast = b.Play(clip, 1, false, 2);
    VoiceId slow = b.Play(clip, 1, false, 0.5f);
    now = 0.6;
    // At pitch 2 the 1 s clip lasts 0.5 s, so it is over at 0.6 s. At pitch 0.5 it lasts 2 s and
    // has reached 0.6 x 0.5 = 0.3 s of the clip.
    EXPECT_FALSE(b.IsPlaying(fast));
    EXPECT_TRUE(b.IsPlaying(slow));
    EXPECT_NEAR(b.Position(slow), 0.3, 1e-9);
}

}  // namespace
