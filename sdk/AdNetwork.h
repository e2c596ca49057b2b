#pragma once
// The common engine of the three ad network stand-ins: each vendor surface (sdk/admob,
// sdk/unityads, sdk/yandex) keeps its own calls, callbacks and error objects and asks one
// AdNetwork for the outcome of a load and for a shown ad. An AdNetwork owns its network's
// answering thread and reads its sandbox settings on every decision.
//
// Load: the outcome and latency are drawn at once (main thread); the answer comes later on the
// network's thread, never when the sandbox is silent, twice when it duplicates. Show: either a
// show failure is answered, or a test-ad window opens at once and "opened" is answered after a
// latency; when the player closes the window the reward (for rewarded kinds, as the sandbox
// says) and "closed" are answered. With "throws" both calls throw std::runtime_error.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/Sandbox.h"
#include "sdk/SdkThread.h"
#include "sdk/TestAdWindow.h"

namespace sdk {

class AdNetwork {
public:
    // The full-screen kinds a network shows.
    enum class Format { Interstitial, Rewarded, AppOpen };

    // What a shown ad reports; each may be empty. All run on the network's thread.
    struct ShowHandlers {
        std::function<void()> opened;
        std::function<void(const std::string& message)> failed;
        std::function<void()> rewarded;
        std::function<void()> closed;
    };

    // sandboxName: the settings key ("admob"); displayName: drawn on the test ads ("AdMob").
    AdNetwork(std::string sandboxName, std::string displayName);

    const std::string& sandboxName() const { return _sandboxName; }
    const std::string& displayName() const { return _displayName; }
    SdkThread& thread() { return *_thread; }
    AdSandbox Settings() const { return Sandbox::Ads(_sandboxName); }

    // Decides a load; answer(no error) for a fill, answer(error) otherwise, on the thread.
    void Load(std::function<void(std::optional<SandboxError>)> answer);
    // Shows a full-screen test ad (main thread; attaches the SDK threads to the engine).
    void Show(Format format, ShowHandlers handlers);
    // Posts an answer after a drawn latency, twice when the sandbox duplicates, never when it
    // is silent.
    void Answer(std::function<void()> job);
    void Answer(const AdSandbox& s, double delay, std::function<void()> job);
    // Throws std::runtime_error when the sandbox makes calls throw.
    void ThrowIfAsked(const AdSandbox& s, const char* call) const;
    // A latency drawn from the sandbox range.
    double DrawLatency(const AdSandbox& s) const;

private:
    std::string _sandboxName, _displayName;
    std::unique_ptr<SdkThread> _thread;
};

}  // namespace sdk
