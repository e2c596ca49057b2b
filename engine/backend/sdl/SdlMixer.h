#pragma once
// The SDL2_mixer functions the audio backend calls, taken from the shared library at run time
// instead of at process start: the mixer and its codec libraries (tracker, MIDI synthesizer,
// FLAC, MP3, Opus, Vorbis, and what those pull in) are a good part of what a start would
// otherwise load before main(). PreloadMixer starts loading it on a worker thread (the window
// opens meanwhile); Mixer() waits for that, or loads it now.
//
//   engine::sdl::PreloadMixer();                 // early, returns at once
//   if (const MixerApi* mix = engine::sdl::Mixer()) mix->OpenAudio(44100, AUDIO_S16SYS, 2, 2048);
//
// A machine without the library gets nullptr and MixerError() says why. Thread-safe.

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <string>

namespace engine::sdl {

struct MixerApi {
    int (*OpenAudio)(int, Uint16, int, int);
    int (*QuerySpec)(int*, Uint16*, int*);
    int (*AllocateChannels)(int);
    void (*CloseAudio)();
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops*, int);
    Mix_Chunk* (*QuickLoad_RAW)(Uint8*, Uint32);
    void (*FreeChunk)(Mix_Chunk*);
    int (*GroupAvailable)(int);
    int (*PlayChannelTimed)(int, Mix_Chunk*, int, int);
    int (*HaltChannel)(int);
    int (*Volume)(int, int);
    void (*Pause)(int);
    void (*Resume)(int);
    int (*Playing)(int);
    int (*MasterVolume)(int);
    Mix_Music* (*LoadMUS)(const char*);
    void (*FreeMusic)(Mix_Music*);
    int (*PlayMusic)(Mix_Music*, int);
    int (*HaltMusic)();
    int (*VolumeMusic)(int);
    void (*PauseMusic)();
    void (*ResumeMusic)();
    int (*PlayingMusic)();
};

// Starts loading the library in the background (once; later calls do nothing).
void PreloadMixer();
// Whether the library has finished loading (or failing to) after PreloadMixer; never waits.
bool MixerLoaded();
// The mixer's functions, waiting for the load; nullptr when the library cannot be loaded.
const MixerApi* Mixer();
// Why Mixer() is nullptr ("" when it is not).
const std::string& MixerError();

}  // namespace engine::sdl
