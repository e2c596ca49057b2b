#pragma once
// Stand-in of the Unity Ads SDK: initialisation, placement loads and shows through listener
// interfaces, and the banner API, answering on the SDK's own thread as the sandbox decides
// (sdk/Sandbox.h, network "unityads"). Shown ads and banners are test-ad windows.
//
// Threads: calls on the main thread; every listener call and callback on the SDK's thread,
// later than the call that caused it. Listeners are held weakly: a listener gone by the time an
// answer arrives is not called. A placement must be loaded before it can be shown; a show uses
// the load up.

#include <functional>
#include <memory>
#include <string>

namespace sdk {
class AdNetwork;
}

namespace sdk::unityads {

enum class UnityAdsInitializationError { UNKNOWN, INTERNAL_ERROR, INVALID_ARGUMENT, AD_BLOCKER_DETECTED };
enum class UnityAdsLoadError { INITIALIZE_FAILED, INTERNAL_ERROR, INVALID_ARGUMENT, NO_FILL, TIMEOUT };
enum class UnityAdsShowError {
    NOT_INITIALIZED, NOT_READY, VIDEO_PLAYER_ERROR, INVALID_ARGUMENT, NO_CONNECTION, ALREADY_SHOWING, INTERNAL_ERROR
};
enum class UnityAdsShowCompletionState { SKIPPED, COMPLETED, UNKNOWN };
enum class BannerPosition { TOP_LEFT, TOP_CENTER, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_CENTER, BOTTOM_RIGHT, CENTER };

const char* ToString(UnityAdsInitializationError e);
const char* ToString(UnityAdsLoadError e);
const char* ToString(UnityAdsShowError e);
const char* ToString(UnityAdsShowCompletionState s);

class IUnityAdsInitializationListener {
public:
    virtual ~IUnityAdsInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(UnityAdsInitializationError error, const std::string& message) = 0;
};

class IUnityAdsLoadListener {
public:
    virtual ~IUnityAdsLoadListener() = default;
    virtual void OnUnityAdsAdLoaded(const std::string& placementId) = 0;
    virtual void OnUnityAdsFailedToLoad(const std::string& placementId, UnityAdsLoadError error,
                                        const std::string& message) = 0;
};

class IUnityAdsShowListener {
public:
    virtual ~IUnityAdsShowListener() = default;
    virtual void OnUnityAdsShowFailure(const std::string& placementId, UnityAdsShowError error,
                                       const std::string& message) = 0;
    virtual void OnUnityAdsShowStart(const std::string& placementId) = 0;
    virtual void OnUnityAdsShowClick(const std::string& placementId) = 0;
    virtual void OnUnityAdsShowComplete(const std::string& placementId, UnityAdsShowCompletionState state) = 0;
};

struct BannerLoadOptions {
    std::function<void()> loadCallback;
    std::function<void(const std::string& message)> errorCallback;
};

struct BannerOptions {
    std::function<void()> clickCallback;
    std::function<void()> showCallback;
    std::function<void()> hideCallback;
};

class Advertisement {
public:
    // "4.4.1".
    static std::string version();
    // The SDK reported itself initialised.
    static bool isInitialized();
    // Starts the SDK; the listener hears the outcome (a network load error fails it).
    static void Initialize(const std::string& gameId, bool testMode,
                           std::weak_ptr<IUnityAdsInitializationListener> listener);
    static void Load(const std::string& placementId, std::weak_ptr<IUnityAdsLoadListener> listener);
    // Shows a loaded placement (NOT_READY failure otherwise).
    static void Show(const std::string& placementId, std::weak_ptr<IUnityAdsShowListener> listener);
    // Inspection: Initialize calls in this run; whether a placement is loaded.
    static int InitializeCalls();
    static bool IsLoaded(const std::string& placementId);
    static AdNetwork& Network();

    class Banner {
    public:
        static void SetPosition(BannerPosition position);
        static void Load(const std::string& placementId, BannerLoadOptions options);
        static void Show(const std::string& placementId, BannerOptions options);
        // Hides the banner; destroy also drops it (a new Load is needed).
        static void Hide(bool destroy = false);
        static bool isLoaded();
        // Shown on screen now (tests).
        static bool IsVisible();
    };
};

}  // namespace sdk::unityads
