// The mixer's own sums, mixed by hand on a device that is opened but not running (SDL's dummy
// driver): chunks at their volumes under the master volume, clamping, ends and loops, and
// music streamed from WAV files of several layouts, looping across its end.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlMixer.h"
#include "tests/engine/backend/sdl/SdlTestSupport.h"
#include "tests/support/TestContent.h"

using namespace engine::sdl;
using namespace sdl_test;

namespace {

// A 16-bit PCM WAV of samples (mono), with an extra chunk of odd size before its samples when
// asked (files from editors carry "LIST" chunks there).
std::string Wav(const std::vector<int16_t>& samples, int rate, bool listChunk = false) {
    // Appends the low bytes of v first, as WAV stores numbers: 44100 is 0xAC44, so four bytes come
    // out as 44 AC 00 00.
    auto le = [](std::string& s, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    // The RIFF size counts what follows it, "WAVE" included, so the body is built first and its
    // length written into the header at the end.
    std::string body = "WAVEfmt ";
    le(body, 16, 4);
    le(body, 1, 2);  // PCM
    le(body, 1, 2);  // mono
    le(body, static_cast<uint32_t>(rate), 4);
    // Bytes per second: one channel of two bytes per sample. The next two fields are the bytes per
    // frame and the bits per sample.
    le(body, static_cast<uint32_t>(rate * 2), 4);
    le(body, 2, 2);
    le(body, 16, 2);
    if (listChunk) {
        body += "LIST";
        // The size says 3 though 4 bytes follow, because RIFF pads chunks to an even length
        // without counting the pad. A reader that skips just 3 bytes is off by one and misses
        // "data".
        le(body, 3, 4);
        body += std::string("abc") + '\0';  // odd size, padded
    }
    body += "data";
    le(body, static_cast<uint32_t>(samples.size() * 2), 4);
    for (int16_t v : samples) le(body, static_cast<uint16_t>(v), 2);
    std::string file = "RIFF";
    le(file, static_cast<uint32_t>(body.size()), 4);
    return file + body;
}

class SdlMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // With the device not running, nothing but the test's own Render calls takes samples, so
        // frame positions are exact.
        mixer = SoundMixer::Open(44100, why, /*running*/ false);
        ASSERT_TRUE(mixer) << why;
    }
    // A chunk of frames stereo frames, every sample value.
    static SoundMixer::ChunkPtr Constant(int16_t value, size_t frames) {
        auto c = std::make_shared<SoundMixer::Chunk>();
        // Samples are interleaved left and right, two for each frame.
        c->samples.assign(frames * 2, value);
        return c;
    }
    std::vector<Sint16> Render(int frames) {
        // Filled with -1 so that an expected silence of 0 must really be written by the mixer.
        std::vector<Sint16> out(static_cast<size_t>(frames) * 2, -1);
        mixer->Render(out.data(), frames);
        return out;
    }

    // Declared before the mixer so that the driver is chosen before SetUp opens the device and
    // stays set until the mixer is destroyed.
    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    std::unique_ptr<SoundMixer> mixer;
};

TEST_F(SdlMixerTest, ChunksSumAtTheirVolumesUnderTheMasterAndClamp) {
    struct Case {
        int volumeA, volumeB, master;
        int expected;
    };
    const int full = SoundMixer::kMaxVolume, half = full / 2;
    // 10000 + 30000 = 40000 clamps to 32767 at full master but gives 20000 at half. The master
    // must therefore apply before the clamp; clamping first would give about 16383.
    for (const Case& c :
         {Case{full, half, full, 10000 + 15000}, Case{full, full, full, 32767},
          Case{full, full, half, 20000}, Case{0, half, full, 15000}, Case{full, full, 0, 0}}) {
        // Halts all channels. The 64-frame chunks outlast the 8 frames rendered, so the last
        // case's sounds would otherwise add to this one.
        mixer->Halt(-1);
        mixer->SetMasterVolume(c.master);
        mixer->Play(Constant(10000, 64), false, c.volumeA, false);
        mixer->Play(Constant(30000, 64), false, c.volumeB, false);
        std::vector<Sint16> out = Render(8);
        EXPECT_EQ(out[0], c.expected) << c.volumeA << " " << c.volumeB << " " << c.master;
        // Index 15 is the right side of the eighth and last frame.
        EXPECT_EQ(out[15], c.expected);
    }
    mixer->Halt(-1);
    mixer->SetMasterVolume(SoundMixer::kMaxVolume);
    mixer->Play(Constant(-30000, 8), false, SoundMixer::kMaxVolume, false);
    mixer->Play(Constant(-30000, 8), false, SoundMixer::kMaxVolume, false);
    // The sum of -60000 stops at the lowest 16-bit value, one further from zero than the positive
    // limit.
    EXPECT_EQ(Render(1)[0], -32768);
}

TEST_F(SdlMixerTest, AChunkEndsWhereItsSamplesDoAndALoopWrapsWithoutAGap) {
    const int once = mixer->Play(Constant(1000, 5), false, SoundMixer::kMaxVolume, false);
    const int loop = mixer->Play(Constant(10, 3), true, SoundMixer::kMaxVolume, false);
    const int held = mixer->Play(Constant(7, 100), false, SoundMixer::kMaxVolume, true);
    // Frames 0 to 4 hold 1000 + 10, later ones just the loop's 10. The loop wraps at frames 3 and
    // 6, where a gap would lose its 10. The held chunk adds nothing, or each sum would be 7
    // higher.
    std::vector<Sint16> out = Render(8);
    for (int f = 0; f < 8; ++f)
        EXPECT_EQ(out[static_cast<size_t>(f) * 2], (f < 5 ? 1010 : 10)) << "frame " << f;
    EXPECT_FALSE(mixer->Playing(once));
    EXPECT_TRUE(mixer->Playing(loop));
    EXPECT_TRUE(mixer->Playing(held)) << "a paused channel still plays";
    EXPECT_TRUE(mixer->Paused(held));
    mixer->Pause(held, false);
    // The loop's 10 plus the resumed chunk's 7.
    EXPECT_EQ(Render(1)[0], 17) << "resumed";
    const int next = mixer->Play(Constant(1, 1), false, SoundMixer::kMaxVolume, false);
    EXPECT_EQ(next, once) << "the ended channel is taken again";
    mixer->Halt(loop);
    EXPECT_FALSE(mixer->Playing(loop));
}

TEST_F(SdlMixerTest, MusicStreamsItsFileAndLoopsAcrossTheEndOrEnds) {
    // Each sample's value is its own frame number, so an output value tells which frame of the
    // file was played.
    std::vector<int16_t> ramp;
    for (int i = 0; i < 3000; ++i) ramp.push_back(static_cast<int16_t>(i));
    testing_support::TempDir dir;
    dir.Write("Plain.wav", Wav(ramp, 44100));
    dir.Write("Listed.wav", Wav(ramp, 44100, /*listChunk*/ true));
    for (const char* name : {"Plain.wav", "Listed.wav"}) {
        for (bool loop : {true, false}) {
            std::string why;
            // The looping pass leaves its music playing, so this call must also replace the
            // current music and start the new file from frame 0.
            ASSERT_TRUE(
                mixer->PlayMusic(dir.path() + "/" + name, loop, SoundMixer::kMaxVolume, false, why))
                << name << ": " << why;
            // 1000 frames more than the file holds, so one call crosses its end: frame 3999 is 999
            // when looping and silence otherwise.
            std::vector<Sint16> out = Render(4000);
            // Mono goes to both sides; the conversion may round by one.
            for (int f : {0, 1, 1500, 2999}) {
                EXPECT_NEAR(out[static_cast<size_t>(f) * 2], f, 1) << name << " frame " << f;
                EXPECT_NEAR(out[static_cast<size_t>(f) * 2 + 1], f, 1) << name;
            }
            for (int f : {3000, 3001, 3999})
                EXPECT_NEAR(out[static_cast<size_t>(f) * 2], loop ? f - 3000 : 0, 1)
                    << name << (loop ? " loops" : " ends") << " at frame " << f;
            EXPECT_EQ(mixer->PlayingMusic(), loop) << name;
        }
    }
    mixer->SetMasterVolume(0);
    std::string why;
    ASSERT_TRUE(
        mixer->PlayMusic(dir.path() + "/Plain.wav", false, SoundMixer::kMaxVolume / 2, false, why));
    // Index 4000 is the left side of frame 2000, whose value 2000 at half volume gives 1000, even
    // with the master at zero.
    EXPECT_NEAR(Render(2001)[4000], 1000, 1) << "at its own volume; the master leaves it alone";
    mixer->PauseMusic(true);
    // Unpaused, the next frame would be near 1000; paused music mixes as silence yet is still
    // there to be resumed.
    EXPECT_EQ(Render(1)[0], 0);
    EXPECT_TRUE(mixer->PausedMusic());
    mixer->HaltMusic();
    EXPECT_FALSE(mixer->PlayingMusic());
}

TEST_F(SdlMixerTest, WhatIsNotAWavFailsWithAReason) {
    testing_support::TempDir dir;
    dir.Write("Noise.ogg", "OggS not really");
    dir.Write("Short.wav", "RIFF....WAVE");
    // In turn: a file with another format's header, a WAV cut off before any chunk, and a file
    // that does not exist.
    for (const char* name : {"Noise.ogg", "Short.wav", "Missing.wav"}) {
        const std::string file = dir.path() + "/" + name;
        // Separate strings, so a reason left by Load cannot pass for one from PlayMusic.
        std::string loadWhy, streamWhy;
        EXPECT_FALSE(mixer->Load(file, loadWhy)) << name;
        EXPECT_FALSE(loadWhy.empty()) << name;
        EXPECT_FALSE(mixer->PlayMusic(file, true, SoundMixer::kMaxVolume, false, streamWhy))
            << name;
        EXPECT_FALSE(streamWhy.empty()) << name;
        EXPECT_FALSE(mixer->PlayingMusic());
    }
}

}  // namespace
