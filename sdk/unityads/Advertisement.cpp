/*
 * Builds the initialise, load, show and banner calls on a shared AdNetwork, translating its
 * generic answers into listener calls and callbacks. One State object links the calls: a
 * successful load adds the placement to a set and a show takes it out again. Banners take a
 * separate path, where Load opens the window and its answer sets a flag without which Banner::Show
 * does nothing. The mutex guards the placement set and the call counter, while atomics carry the
 * flags that answers set on the SDK thread.
 */
#include "sdk/unityads/Advertisement.h"

#include <atomic>
#include <mutex>
#include <set>

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "sdk/AdNetwork.h"
#include "sdk/TestAdWindow.h"

namespace sdk::unityads {
namespace {

struct State {
    std::mutex mutex;
    // Being a set, it keeps one entry for a placement loaded twice, which is enough for one show.
    std::set<std::string> loaded;
    std::atomic<bool> initialized{false};
    int initializeCalls = 0;
    BannerPosition bannerPosition = BannerPosition::BOTTOM_CENTER;
    engine::Ref<TestAdWindow> banner;  // main thread only
    std::atomic<bool> bannerLoaded{false};
    std::function<void()> hideCallback;  // main thread only
};

State& S() {
    static State state;
    return state;
}

// Only two kinds have a counterpart of their own; whatever else the sandbox names is reported as
// NO_FILL.
UnityAdsLoadError ToLoadError(const SandboxError& e) {
    if (e.kind == "network") return UnityAdsLoadError::TIMEOUT;
    if (e.kind == "invalid_request") return UnityAdsLoadError::INVALID_ARGUMENT;
    return UnityAdsLoadError::NO_FILL;
}

}  // namespace

const char* ToString(UnityAdsInitializationError e) {
    switch (e) {
        case UnityAdsInitializationError::UNKNOWN: return "UNKNOWN";
        case UnityAdsInitializationError::INTERNAL_ERROR: return "INTERNAL_ERROR";
        case UnityAdsInitializationError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
        case UnityAdsInitializationError::AD_BLOCKER_DETECTED: return "AD_BLOCKER_DETECTED";
    }
    return "UNKNOWN";
}

const char* ToString(UnityAdsLoadError e) {
    switch (e) {
        case UnityAdsLoadError::INITIALIZE_FAILED: return "INITIALIZE_FAILED";
        case UnityAdsLoadError::INTERNAL_ERROR: return "INTERNAL_ERROR";
        case UnityAdsLoadError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
        case UnityAdsLoadError::NO_FILL: return "NO_FILL";
        case UnityAdsLoadError::TIMEOUT: return "TIMEOUT";
    }
    // Reached only for a value outside the enumerators. This enum has no UNKNOWN member, so
    // INTERNAL_ERROR takes its place.
    return "INTERNAL_ERROR";
}

const char* ToString(UnityAdsShowError e) {
    switch (e) {
        case UnityAdsShowError::NOT_INITIALIZED: return "NOT_INITIALIZED";
        case UnityAdsShowError::NOT_READY: return "NOT_READY";
        case UnityAdsShowError::VIDEO_PLAYER_ERROR: return "VIDEO_PLAYER_ERROR";
        case UnityAdsShowError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
        case UnityAdsShowError::NO_CONNECTION: return "NO_CONNECTION";
        case UnityAdsShowError::ALREADY_SHOWING: return "ALREADY_SHOWING";
        case UnityAdsShowError::INTERNAL_ERROR: return "INTERNAL_ERROR";
    }
    return "INTERNAL_ERROR";
}

const char* ToString(UnityAdsShowCompletionState s) {
    switch (s) {
        case UnityAdsShowCompletionState::SKIPPED: return "SKIPPED";
        case UnityAdsShowCompletionState::COMPLETED: return "COMPLETED";
        case UnityAdsShowCompletionState::UNKNOWN: return "UNKNOWN";
    }
    return "UNKNOWN";
}

AdNetwork& Advertisement::Network() {
    static AdNetwork network("unityads", "Unity Ads");
    static bool registered = [] {
        // State is a function-local static that outlives an engine run, so loads, flags and
        // callbacks have to be cleared here or the next run would start with them.
        SdkThread::OnEngineGone([] {
            std::lock_guard lock(S().mutex);
            S().loaded.clear();
            S().initialized = false;
            S().initializeCalls = 0;
            S().bannerLoaded = false;
            S().banner = nullptr;
            S().hideCallback = nullptr;
        });
        return true;
    }();
    (void)registered;
    return network;
}

std::string Advertisement::version() { return "4.4.1"; }
bool Advertisement::isInitialized() { return S().initialized; }

int Advertisement::InitializeCalls() {
    std::lock_guard lock(S().mutex);
    return S().initializeCalls;
}

bool Advertisement::IsLoaded(const std::string& placementId) {
    std::lock_guard lock(S().mutex);
    return S().loaded.count(placementId) != 0;
}

void Advertisement::Initialize(const std::string& gameId, bool,
                               std::weak_ptr<IUnityAdsInitializationListener> listener) {
    AdNetwork& n = Network();
    SdkThread::Attach();
    {
        // Counted before ThrowIfAsked, so an attempt that ends there is included. The block
        // releases the mutex before the network is involved.
        std::lock_guard lock(S().mutex);
        ++S().initializeCalls;
    }
    AdSandbox s = n.Settings();
    n.ThrowIfAsked(s, "initialize");
    // Decided at call time. Only a "network" load error fails the start; with another load error
    // set, a non-empty gameId still initialises.
    bool fails = gameId.empty() || s.loadError == "network";
    n.Answer(s, n.DrawLatency(s), [listener, fails] {
        auto l = listener.lock();
        if (fails) {
            if (l)
                l->OnInitializationFailed(UnityAdsInitializationError::INVALID_ARGUMENT,
                                          "the game identifier is missing or the server is unreachable");
            return;
        }
        // Set even when the listener is gone, and before it is notified, so isInitialized() is
        // already true inside OnInitializationComplete.
        S().initialized = true;
        if (l) l->OnInitializationComplete();
    });
}

void Advertisement::Load(const std::string& placementId, std::weak_ptr<IUnityAdsLoadListener> listener) {
    Network().Load([placementId, listener](std::optional<SandboxError> error) {
        // The placement is recorded before the listener hears of it, so a Show issued in reply
        // finds it. The lock ends with this block because IsLoaded and Show take the same mutex.
        if (!error) {
            std::lock_guard lock(S().mutex);
            S().loaded.insert(placementId);
        }
        auto l = listener.lock();
        if (!l) return;
        if (error) {
            l->OnUnityAdsFailedToLoad(placementId, ToLoadError(*error), error->message);
        } else {
            l->OnUnityAdsAdLoaded(placementId);
        }
    });
}

void Advertisement::Show(const std::string& placementId, std::weak_ptr<IUnityAdsShowListener> listener) {
    AdNetwork& n = Network();
    SdkThread::Attach();
    bool loaded;
    {
        std::lock_guard lock(S().mutex);
        // erase returns how many entries it removed, so the check and the use of the load are one
        // step under the lock. The load is spent even if the show fails later.
        loaded = S().loaded.erase(placementId) != 0;
    }
    if (!loaded) {
        AdSandbox s = n.Settings();
        n.ThrowIfAsked(s, "show");
        // Sent through the network rather than called directly, so the listener is not re-entered
        // from inside Show.
        n.Answer([placementId, listener] {
            if (auto l = listener.lock())
                l->OnUnityAdsShowFailure(placementId, UnityAdsShowError::NOT_READY, "the placement is not loaded");
        });
        return;
    }
    // The reward and the close arrive in separate handlers, so both share this flag. A reward
    // before the close gives COMPLETED; a close without one gives SKIPPED.
    auto rewarded = std::make_shared<std::atomic<bool>>(false);
    AdNetwork::ShowHandlers h;
    h.opened = [placementId, listener] {
        if (auto l = listener.lock()) l->OnUnityAdsShowStart(placementId);
    };
    h.failed = [placementId, listener](const std::string& message) {
        if (auto l = listener.lock()) l->OnUnityAdsShowFailure(placementId, UnityAdsShowError::VIDEO_PLAYER_ERROR, message);
    };
    h.rewarded = [rewarded] { *rewarded = true; };
    h.closed = [placementId, listener, rewarded] {
        if (auto l = listener.lock())
            l->OnUnityAdsShowComplete(placementId, *rewarded ? UnityAdsShowCompletionState::COMPLETED
                                                             : UnityAdsShowCompletionState::SKIPPED);
    };
    // A placement's kind is set on the network's dashboard; here a placement whose name says
    // "Reward" ("Rewarded_Android") plays as a rewarded video, others as interstitials.
    bool rewardedPlacement = placementId.find("eward") != std::string::npos;
    // Searching for "eward" accepts either case of the first letter: "Rewarded_Android" and
    // "my_reward" match, while "Interstitial_Android" does not. An all-capitals "REWARDED" does
    // not match either and plays as an interstitial.
    n.Show(rewardedPlacement ? AdNetwork::Format::Rewarded : AdNetwork::Format::Interstitial, std::move(h));
}

// Read only when Banner::Load opens a window, so a change made while one exists takes effect after
// Hide(true) and a new Load.
void Advertisement::Banner::SetPosition(BannerPosition position) { S().bannerPosition = position; }

void Advertisement::Banner::Load(const std::string&, BannerLoadOptions options) {
    AdNetwork& n = Network();
    SdkThread::Attach();
    // An existing window is reused, so repeated loads do not stack banners.
    if (!S().banner.Get()) {
        BannerPosition p = S().bannerPosition;
        // The window is told only top or not top: left and right are not passed on, and CENTER is
        // treated like the bottom positions.
        bool top = p == BannerPosition::TOP_LEFT || p == BannerPosition::TOP_CENTER || p == BannerPosition::TOP_RIGHT;
        // 50 dp scaled by density: 320 dpi gives a factor of 2 and a height of 100. The 0.5 floor
        // keeps the height at 25 or more even if the dpi reads 0.
        S().banner = TestAdWindow::OpenBanner(n.displayName(), top, 50 * std::max(0.5f, engine::Screen::dpi() / 160.0f));
    }
    n.Load([options = std::move(options)](std::optional<SandboxError> error) {
        // A failure leaves bannerLoaded as it was, so a banner loaded earlier can still be shown.
        if (error) {
            if (options.errorCallback) options.errorCallback(error->message);
            return;
        }
        S().bannerLoaded = true;
        if (options.loadCallback) options.loadCallback();
    });
}

void Advertisement::Banner::Show(const std::string&, BannerOptions options) {
    AdNetwork& n = Network();
    TestAdWindow* w = S().banner.Get();
    // Returns without any callback when there is no window or the load has not been answered yet.
    if (!w || !S().bannerLoaded) return;
    w->SetVisible(true);
    // Kept for a later Hide; a second Show replaces it, and the earlier callback is then not
    // called.
    S().hideCallback = options.hideCallback;
    n.Answer([show = options.showCallback] {
        if (show) show();
    });
}

void Advertisement::Banner::Hide(bool destroy) {
    AdNetwork& n = Network();
    if (TestAdWindow* w = S().banner.Get()) {
        w->SetVisible(false);
        if (destroy) {
            w->Dismiss();
            S().banner = nullptr;
            // With the flag cleared, Show does nothing until a new Load has opened a window and
            // succeeded.
            S().bannerLoaded = false;
        }
    }
    if (auto hide = std::move(S().hideCallback)) {
        // A moved-from std::function is left in an unspecified state, so it is emptied explicitly;
        // a second Hide without a Show in between then calls nothing.
        S().hideCallback = nullptr;
        n.Answer([hide] { hide(); });
    }
}

bool Advertisement::Banner::isLoaded() { return S().bannerLoaded; }

bool Advertisement::Banner::IsVisible() {
    TestAdWindow* w = S().banner.Get();
    return w && w->IsVisible();
}

}  // namespace sdk::unityads
