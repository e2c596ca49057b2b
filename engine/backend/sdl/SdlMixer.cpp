#include "engine/backend/sdl/SdlMixer.h"

#include <future>
#include <mutex>
#include <optional>

namespace engine::sdl {
namespace {

std::string gError;

template <class F>
bool Take(void* library, const char* name, F& slot) {
    slot = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    if (!slot && gError.empty()) gError = std::string("no ") + name + " in SDL2_mixer";
    return slot != nullptr;
}

const MixerApi* Load() {
    static MixerApi api;
    void* library = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
    if (!library) {
        gError = std::string("cannot load SDL2_mixer: ") + SDL_GetError();
        return nullptr;
    }
    // The library stays loaded for the process: mixer threads may still run at exit.
    bool ok = Take(library, "Mix_OpenAudio", api.OpenAudio) &
              Take(library, "Mix_QuerySpec", api.QuerySpec) &
              Take(library, "Mix_AllocateChannels", api.AllocateChannels) &
              Take(library, "Mix_CloseAudio", api.CloseAudio) &
              Take(library, "Mix_LoadWAV_RW", api.LoadWAV_RW) &
              Take(library, "Mix_QuickLoad_RAW", api.QuickLoad_RAW) &
              Take(library, "Mix_FreeChunk", api.FreeChunk) &
              Take(library, "Mix_GroupAvailable", api.GroupAvailable) &
              Take(library, "Mix_PlayChannelTimed", api.PlayChannelTimed) &
              Take(library, "Mix_HaltChannel", api.HaltChannel) &
              Take(library, "Mix_Volume", api.Volume) & Take(library, "Mix_Pause", api.Pause) &
              Take(library, "Mix_Resume", api.Resume) & Take(library, "Mix_Playing", api.Playing) &
              Take(library, "Mix_MasterVolume", api.MasterVolume) &
              Take(library, "Mix_LoadMUS", api.LoadMUS) &
              Take(library, "Mix_FreeMusic", api.FreeMusic) &
              Take(library, "Mix_PlayMusic", api.PlayMusic) &
              Take(library, "Mix_HaltMusic", api.HaltMusic) &
              Take(library, "Mix_VolumeMusic", api.VolumeMusic) &
              Take(library, "Mix_PauseMusic", api.PauseMusic) &
              Take(library, "Mix_ResumeMusic", api.ResumeMusic) &
              Take(library, "Mix_PlayingMusic", api.PlayingMusic);
    return ok ? &api : nullptr;
}

std::mutex gMutex;
std::optional<std::shared_future<const MixerApi*>> gLoad;

}  // namespace

void PreloadMixer() {
    std::lock_guard lock(gMutex);
    if (!gLoad) gLoad = std::async(std::launch::async, Load).share();
}

const MixerApi* Mixer() {
    PreloadMixer();
    std::shared_future<const MixerApi*> load;
    {
        std::lock_guard lock(gMutex);
        load = *gLoad;
    }
    return load.get();
}

const std::string& MixerError() {
    Mixer();
    return gError;
}

}  // namespace engine::sdl
