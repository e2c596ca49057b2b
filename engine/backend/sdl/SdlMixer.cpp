#include "engine/backend/sdl/SdlMixer.h"

#include "engine/core/RuntimeLibrary.h"

namespace engine::sdl {
namespace {

std::string gError;

const MixerApi* Load() {
    static MixerApi api;
    void* library = OpenLibrary("libSDL2_mixer-2.0.so.0", gError);
    if (!library) return nullptr;
    auto Take = [library](const char* name, auto& slot) {
        return TakeFunction(library, name, slot, "SDL2_mixer", gError);
    };
    bool ok = Take("Mix_OpenAudio", api.OpenAudio) &
              Take("Mix_QuerySpec", api.QuerySpec) &
              Take("Mix_AllocateChannels", api.AllocateChannels) &
              Take("Mix_CloseAudio", api.CloseAudio) &
              Take("Mix_LoadWAV_RW", api.LoadWAV_RW) &
              Take("Mix_QuickLoad_RAW", api.QuickLoad_RAW) &
              Take("Mix_FreeChunk", api.FreeChunk) &
              Take("Mix_GroupAvailable", api.GroupAvailable) &
              Take("Mix_PlayChannelTimed", api.PlayChannelTimed) &
              Take("Mix_HaltChannel", api.HaltChannel) &
              Take("Mix_Volume", api.Volume) & Take("Mix_Pause", api.Pause) &
              Take("Mix_Resume", api.Resume) & Take("Mix_Playing", api.Playing) &
              Take("Mix_MasterVolume", api.MasterVolume) &
              Take("Mix_LoadMUS", api.LoadMUS) &
              Take("Mix_FreeMusic", api.FreeMusic) &
              Take("Mix_PlayMusic", api.PlayMusic) &
              Take("Mix_HaltMusic", api.HaltMusic) &
              Take("Mix_VolumeMusic", api.VolumeMusic) &
              Take("Mix_PauseMusic", api.PauseMusic) &
              Take("Mix_ResumeMusic", api.ResumeMusic) &
              Take("Mix_PlayingMusic", api.PlayingMusic);
    return ok ? &api : nullptr;
}

LibraryLoad<MixerApi> gMixer(Load);

}  // namespace

void PreloadMixer() {
    gMixer.Start(std::launch::async);
}

bool MixerLoaded() {
    gMixer.Start(std::launch::async);
    return !gMixer.Loading();
}

const MixerApi* Mixer() {
    return gMixer.Start(std::launch::async).get();
}

const std::string& MixerError() {
    Mixer();
    return gError;
}

}  // namespace engine::sdl
