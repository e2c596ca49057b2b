#pragma once
// The process's audio backend. Until a backend is installed the headless simulation serves,
// so game code and tests can always play. Installing a backend applies the listener's volume
// and pause to it; voices started on a replaced backend read as finished.
//
//   engine::AudioBackend::Set(std::make_unique<MyBackend>());  // once, at start
//   engine::AudioBackend::Get().Play(clip, 1, false, 1);        // what AudioSource does
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "engine/audio/IAudioBackend.h"

namespace engine {

class HeadlessAudioBackend;

class AudioBackend {
public:
    // Installs the backend; nullptr restores a fresh headless one.
    static void Set(std::unique_ptr<IAudioBackend> backend);
    // The current backend (a headless one until Set is called).
    static IAudioBackend& Get();
    // The current backend if it is the headless one (tests read its records), else nullptr.
    static HeadlessAudioBackend* Headless();
    // Changes with every Set: a voice belongs to the generation it was started in.
    static uint64_t generation();
};

}  // namespace engine
