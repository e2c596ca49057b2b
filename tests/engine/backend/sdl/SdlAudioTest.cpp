// Sound output on our mixer through SDL's dummy audio driver (which consumes samples in real
// time): generated sounds play, end, loop, pause; broken files and missing devices fail softly.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/backend/sdl/SdlAudioBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "tests/engine/backend/sdl/SdlTestSupport.h"
#include "tests/support/TestContent.h"

using namespace engine;
using namespace sdl_test;
using namespace std::chrono_literals;

namespace {

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::AddSink(capture);
        Resources::SetRoot(std::string(CELLBREAK_CONTENT_DIR) + "/resources");
    }
    void TearDown() override {
        AudioBackend::Set(nullptr);
        Log::RemoveSink(capture);
    }
    AudioClip Clip(const std::string& path) {
        auto clip = Resources::LoadClip(path);
        EXPECT_TRUE(clip) << path;
        return clip ? *clip : AudioClip{};
    }
    // Waits up to limit for the voice to finish.
    static bool EndsWithin(const sdl::SdlAudioBackend& b, VoiceId v,
                           std::chrono::milliseconds limit) {
        auto until = std::chrono::steady_clock::now() + limit;
        while (b.IsPlaying(v) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(5ms);
        return !b.IsPlaying(v);
    }

    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    std::shared_ptr<LogCapture> capture = std::make_shared<LogCapture>();
};

TEST_F(SdlAudioTest, GeneratedSoundPlaysForItsLengthAndEnds) {
    auto b = sdl::SdlAudioBackend::Open();
    ASSERT_TRUE(b);
    AudioClip click = Clip("fixture/Click");
    EXPECT_NEAR(b->LengthOf(click.file), 0.15, 0.01);
    VoiceId v = b->Play(click, 1, false, 1);
    ASSERT_NE(v, 0u);
    EXPECT_TRUE(b->IsPlaying(v));
    EXPECT_GE(b->ChannelOf(v), 0);
    EXPECT_TRUE(EndsWithin(*b, v, 2000ms));
    EXPECT_EQ(b->Position(v), 0);
}

TEST_F(SdlAudioTest, LoopPlaysUntilStoppedAndPauseHoldsTheChannel) {
    auto b = sdl::SdlAudioBackend::Open();
    ASSERT_TRUE(b);
    VoiceId v = b->Play(Clip("fixture/Click"), 0.5f, true, 1);
    std::this_thread::sleep_for(400ms);
    EXPECT_TRUE(b->IsPlaying(v));
    b->Pause(v, true);
    EXPECT_TRUE(b->mixer().Paused(b->ChannelOf(v)));
    double held = b->Position(v);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(b->Position(v), held);
    b->PauseAll(true);
    b->PauseAll(false);
    EXPECT_TRUE(b->mixer().Paused(b->ChannelOf(v))) << "its own pause outlives the listener's";
    b->Pause(v, false);
    EXPECT_FALSE(b->mixer().Paused(b->ChannelOf(v)));
    b->Stop(v);
    EXPECT_FALSE(b->IsPlaying(v));
}

// Music streams from its file: it plays, holds under its own and the listener's pause, takes
// its volume under the listener's and stops; a second long clip meanwhile plays as a chunk.
TEST_F(SdlAudioTest, LongClipStreamsAndAnswersLikeAnyVoice) {
    auto b = sdl::SdlAudioBackend::Open();
    ASSERT_TRUE(b);
    AudioClip menu = Clip("Music/MenuTheme"), prison = Clip("Music/PrisonTheme");
    ASSERT_GE(menu.length, sdl::SdlAudioBackend::kStreamSeconds);
    VoiceId v = b->Play(menu, 0.5f, true, 1);
    ASSERT_NE(v, 0u);
    EXPECT_TRUE(b->IsStreamed(v));
    EXPECT_TRUE(b->IsPlaying(v));
    EXPECT_TRUE(b->mixer().PlayingMusic());
    b->SetMasterVolume(0.5f);
    EXPECT_EQ(b->mixer().musicVolume(), sdl::SoundMixer::kMaxVolume / 4);  // 0.5 of 0.5, rounded
    b->Pause(v, true);
    EXPECT_TRUE(b->mixer().PausedMusic());
    double held = b->Position(v);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(b->Position(v), held);
    b->PauseAll(true);
    b->PauseAll(false);
    EXPECT_TRUE(b->mixer().PausedMusic()) << "its own pause outlives the listener's";
    b->Pause(v, false);
    EXPECT_FALSE(b->mixer().PausedMusic());
    VoiceId other = b->Play(prison, 1, false, 1);
    EXPECT_FALSE(b->IsStreamed(other));
    EXPECT_GE(b->ChannelOf(other), 0);
    EXPECT_TRUE(b->IsPlaying(v));
    b->Stop(v);
    EXPECT_FALSE(b->IsPlaying(v));
    EXPECT_FALSE(b->mixer().PlayingMusic());
    EXPECT_TRUE(b->IsPlaying(other));
    b->Stop(other);
    VoiceId again = b->Play(menu, 1, false, 1);
    EXPECT_TRUE(b->IsStreamed(again));
    EXPECT_NE(again, v);
    EXPECT_FALSE(b->IsPlaying(v)) << "a stopped voice stays dead";
    EXPECT_EQ(capture->Count("Audio:"), 0);
}

TEST_F(SdlAudioTest, BusyChannelsGrowAndFinishedVoicesStayDead) {
    auto b = sdl::SdlAudioBackend::Open();
    ASSERT_TRUE(b);
    AudioClip hum = Clip("fixture/Hum");
    std::vector<VoiceId> voices;
    for (int i = 0; i < 40; ++i) voices.push_back(b->Play(hum, 0.1f, true, 1));
    for (VoiceId v : voices) EXPECT_TRUE(b->IsPlaying(v));
    b->Stop(voices[0]);
    VoiceId next = b->Play(hum, 0.1f, false, 1);  // may reuse the stopped voice's channel
    EXPECT_FALSE(b->IsPlaying(voices[0]));
    EXPECT_TRUE(b->IsPlaying(next));
}

TEST_F(SdlAudioTest, PitchPlaysAResampledCopy) {
    auto b = sdl::SdlAudioBackend::Open();
    ASSERT_TRUE(b);
    AudioClip hum = Clip("fixture/Hum");  // one second
    VoiceId fast = b->Play(hum, 0.1f, false, 4);
    EXPECT_TRUE(EndsWithin(*b, fast, 700ms)) << "a quarter of a second at pitch 4";
}

TEST_F(SdlAudioTest, UnicodePathsAndSpeechPlay) {
    auto b = sdl::SdlAudioBackend::Open();
    ASSERT_TRUE(b);
    EXPECT_GT(b->LengthOf(Clip("Chapter3/Sound/\u0421onnect3Item").file), 0.3);
    EXPECT_GT(b->LengthOf(Clip("fixture/Voice").file), 0.5);
}

TEST_F(SdlAudioTest, BrokenSoundPlaysNothingWithOneLineNamingIt) {
    testing_support::TempDir dir;
    dir.Write("Broken.wav", "RIFF....WAVEnot really");
    auto b = sdl::SdlAudioBackend::Open();
    ASSERT_TRUE(b);
    AudioClip broken{"Broken", dir.path() + "/Broken.wav", 1, true};
    EXPECT_EQ(b->Play(broken, 1, false, 1), 0u);
    EXPECT_EQ(b->Play(broken, 1, false, 1), 0u);
    EXPECT_EQ(capture->Count(broken.file), 1);
}

TEST_F(SdlAudioTest, SourcesPlayThroughTheInstalledMixer) {
    ASSERT_TRUE(sdl::InstallAudio());
    testing_support::TestGame game;
    game.Boot();
    Resources::SetRoot(std::string(CELLBREAK_CONTENT_DIR) + "/resources");
    auto* s = game.rt().engine().CreateObject("Speaker")->AddComponent<AudioSource>();
    s->clip = Resources::LoadClip("fixture/Click");
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    auto* mixer = dynamic_cast<sdl::SdlAudioBackend*>(&AudioBackend::Get());
    ASSERT_TRUE(mixer);
    std::this_thread::sleep_for(400ms);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(SdlAudioTest, NoSoundDeviceLogsOnceAndStaysSilentlyHeadless) {
    ScopedEnv none("SDL_AUDIODRIVER", "no-such-driver");
    AudioBackend::Set(nullptr);
    EXPECT_FALSE(sdl::InstallAudio());
    EXPECT_TRUE(AudioBackend::Headless());
    EXPECT_EQ(capture->Count("Audio: no sound device"), 1);
}

// The window installs the mixer unopened: once its first frame is on screen the device opens
// on the first sound (or when the window says), with the listener's volume set while it waited.
TEST_F(SdlAudioTest, DeferredBackendOpensOnFirstPlayWithTheKeptListenerVolume) {
    sdl::AllowSoundDevice();  // the window's first frame is on screen
    sdl::DeferredSdlAudioBackend d;
    d.SetMasterVolume(0.5f);
    d.PauseAll(false);
    d.Stop(7);
    d.SetVolume(7, 1);
    d.Pause(7, true);
    EXPECT_FALSE(d.IsPlaying(7));
    EXPECT_EQ(d.Position(7), 0.0);
    EXPECT_FALSE(d.opened()) << "calls about voices must not open the device";

    VoiceId v = d.Play(Clip("fixture/Click"), 1, false, 1);
    ASSERT_TRUE(d.opened());
    ASSERT_NE(v, 0u);
    EXPECT_TRUE(d.IsPlaying(v));
    ASSERT_TRUE(d.device());
    EXPECT_EQ(d.device()->mixer().masterVolume(), sdl::SoundMixer::kMaxVolume / 2);
    auto until = std::chrono::steady_clock::now() + 2s;
    while (d.IsPlaying(v) && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
    EXPECT_FALSE(d.IsPlaying(v)) << "the voice is the mixer's: it ends with the clip";
    EXPECT_EQ(capture->Count("Audio:"), 0);
}

// A sound played before the window's first frame is on screen does not hold that frame while
// the device opens: it waits, is changed where it waits, and starts when the device opens;
// one stopped meanwhile never plays.
TEST_F(SdlAudioTest, DeferredBackendStartsSoundsPlayedBeforeTheFirstFrameWhenItOpens) {
    sdl::DeferredSdlAudioBackend d;
    VoiceId music = d.Play(Clip("fixture/Click"), 1, true, 1);
    VoiceId click = d.Play(Clip("fixture/Click"), 1, false, 1);
    ASSERT_FALSE(d.opened()) << "no frame is on screen yet";
    ASSERT_NE(music, click);
    EXPECT_TRUE(d.IsPlaying(music));
    EXPECT_EQ(d.Position(music), 0.0);
    d.SetVolume(music, 0.25f);
    d.Pause(music, true);
    d.Stop(click);
    EXPECT_FALSE(d.IsPlaying(click));
    d.OpenNow();
    ASSERT_TRUE(d.opened());
    EXPECT_TRUE(d.IsPlaying(music)) << "started, paused as it was left";
    EXPECT_FALSE(d.IsPlaying(click)) << "stopped before it could start";
    SDL_Delay(100);
    EXPECT_LT(d.Position(music), 0.02) << "held by its pause";
    d.Pause(music, false);
    d.Stop(music);
    EXPECT_FALSE(d.IsPlaying(music));
    EXPECT_EQ(capture->Count("Audio:"), 0);
}

TEST_F(SdlAudioTest, DeferredBackendWithoutADeviceLogsOnceAndPlaysTheSimulation) {
    ScopedEnv none("SDL_AUDIODRIVER", "no-such-driver");
    sdl::DeferredSdlAudioBackend d;
    d.OpenNow();
    EXPECT_FALSE(d.opened());
    // As the headless backend would: the voice lives for the clip's length, so routines that
    // wait for a sound to end still wait.
    VoiceId v = d.Play(Clip("fixture/Click"), 1, true, 1);
    ASSERT_NE(v, 0u);
    EXPECT_TRUE(d.IsPlaying(v));
    d.Stop(v);
    EXPECT_FALSE(d.IsPlaying(v));
    d.OpenNow();
    EXPECT_EQ(capture->Count("Audio: no sound device"), 1);
}

}  // namespace
