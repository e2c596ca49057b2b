#pragma once
// Stand-in of Google's User Messaging Platform SDK (privacy consent): the consent information
// update with its request parameters and debug geography, the consent status, the form's
// availability, can-request-ads, reset, and the consent form with its load and show. The form
// is a window on screen with an accept and a decline control (sdk/TestAdWindow.h); it serves as
// the privacy-options entry too (shown again for a revoke).
//
// Geography: the request's debug geography when it is not Disabled, else the sandbox's
// (sandbox.consent.geography, default "outside"). Outside the region consent is NotRequired and
// ads may be requested at once; inside it is Required until the form is answered (Obtained,
// whichever the answer: a decline asks for non-personalised ads, it does not forbid them).
// The answer lasts for the run; Reset forgets it.
//
// Threads: calls on the main thread; answers on the SDK's own thread, later than the call.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sdk {
class AdNetwork;
class SdkThread;
}

namespace sdk::ump {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
const char* ToString(ConsentStatus status);

enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
    ump::DebugGeography DebugGeography = ump::DebugGeography::Disabled;
    std::vector<std::string> TestDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool TagForUnderAgeOfConsent = false;
    ump::ConsentDebugSettings ConsentDebugSettings;
};

struct FormError {
    int ErrorCode = 0;
    std::string Message;
};

class ConsentInformation {
public:
    // Updates the consent information; onComplete(no error) or onComplete(error) on the thread.
    static void Update(const ConsentRequestParameters& request,
                       std::function<void(std::optional<FormError>)> onComplete);
    static ump::ConsentStatus ConsentStatus();
    // Ads may be requested: the information is up to date and consent is not required or given.
    static bool CanRequestAds();
    static bool IsConsentFormAvailable();
    // Forgets the consent information and the answer.
    static void Reset();
    // Whether the consent form is on screen (tests).
    static bool IsFormShowing();
    static SdkThread& Thread();
};

class ConsentForm : public std::enable_shared_from_this<ConsentForm> {
public:
    using LoadCallback = std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)>;
    // Loads a form (an error when no form is available).
    static void Load(LoadCallback callback);
    // Shows the form; onDismissed once after the user answered it.
    void Show(std::function<void(std::optional<FormError>)> onDismissed);
};

}  // namespace sdk::ump
