/*
 * Simulates a consent flow: an update decides whether the user is inside the consent region, then
 * a form can be loaded and shown, and answering it turns Required into Obtained. One State object
 * holds the result, with a mutex because answers write it on the SDK thread while queries read it
 * from the caller's. An update has to succeed first, since a form does not count as available
 * while the status is Unknown. Update and Load fix their outcome when called, so later sandbox
 * changes do not alter a pending answer.
 */
#include "sdk/ump/UserMessagingPlatform.h"

#include <atomic>
#include <mutex>

#include "sdk/Sandbox.h"
#include "sdk/SdkThread.h"
#include "sdk/TestAdWindow.h"

namespace sdk::ump {
namespace {

struct State {
    std::mutex mutex;
    ump::ConsentStatus status = ump::ConsentStatus::Unknown;
    bool inside = false;
    // Kept apart from status so that a later Update inside the region yields Obtained again
    // instead of asking once more.
    bool answered = false;
    bool formShowing = false;  // main thread
};

State& S() {
    static State state;
    return state;
}

double Latency() {
    ConsentSandbox s = Sandbox::Consent();
    return Sandbox::DrawLatency(s.latencyMinMs, s.latencyMaxMs);
}

}  // namespace

const char* ToString(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown: return "Unknown";
        case ConsentStatus::NotRequired: return "NotRequired";
        case ConsentStatus::Required: return "Required";
        case ConsentStatus::Obtained: return "Obtained";
    }
    return "Unknown";
}

SdkThread& ConsentInformation::Thread() {
    static SdkThread thread("UMP SDK");
    // The static initialiser runs once, so the reset hook is registered a single time however
    // often Thread() is called.
    static bool registered = [] {
        SdkThread::OnEngineGone([] {
            std::lock_guard lock(S().mutex);
            S().status = ump::ConsentStatus::Unknown;
            S().inside = S().answered = S().formShowing = false;
        });
        return true;
    }();
    (void)registered;
    return thread;
}

void ConsentInformation::Update(const ConsentRequestParameters& request,
                                std::function<void(std::optional<FormError>)> onComplete) {
    SdkThread& t = Thread();
    SdkThread::Attach();
    ConsentSandbox s = Sandbox::Consent();
    bool inside = s.geography == "inside";
    // Disabled matches neither test and leaves the sandbox's choice standing.
    if (request.ConsentDebugSettings.DebugGeography == DebugGeography::EEA) inside = true;
    if (request.ConsentDebugSettings.DebugGeography == DebugGeography::NotEEA) inside = false;
    bool fails = Sandbox::Chance(s.updateError);
    t.Post(Latency(), [onComplete = std::move(onComplete), inside, fails] {
        // A failed update leaves the state untouched, so an earlier Obtained still lets ads be
        // requested.
        if (fails) {
            if (onComplete) onComplete(FormError{2, "Error making request: the consent server could not be reached"});
            return;
        }
        {
            std::lock_guard lock(S().mutex);
            S().inside = inside;
            S().status = !inside ? ump::ConsentStatus::NotRequired
                         : S().answered ? ump::ConsentStatus::Obtained
                                        : ump::ConsentStatus::Required;
        }
        // Called after the lock's scope has ended: the callback may call CanRequestAds, which
        // takes the same non-recursive mutex.
        if (onComplete) onComplete(std::nullopt);
    });
}

ump::ConsentStatus ConsentInformation::ConsentStatus() {
    std::lock_guard lock(S().mutex);
    return S().status;
}

bool ConsentInformation::CanRequestAds() {
    std::lock_guard lock(S().mutex);
    return S().status == ump::ConsentStatus::NotRequired || S().status == ump::ConsentStatus::Obtained;
}

// Stays true once consent is Obtained, so the form can be opened again to change the answer.
bool ConsentInformation::IsConsentFormAvailable() {
    std::lock_guard lock(S().mutex);
    return S().inside && S().status != ump::ConsentStatus::Unknown;
}

void ConsentInformation::Reset() {
    std::lock_guard lock(S().mutex);
    S().status = ump::ConsentStatus::Unknown;
    S().answered = false;
    S().inside = false;
}

bool ConsentInformation::IsFormShowing() { return S().formShowing; }

void ConsentForm::Load(LoadCallback callback) {
    SdkThread& t = ConsentInformation::Thread();
    SdkThread::Attach();
    // Availability is judged now, not when the answer is delivered: a Load made while the first
    // Update is still pending fails.
    bool fails = !ConsentInformation::IsConsentFormAvailable() || Sandbox::Chance(Sandbox::Consent().formError);
    t.Post(Latency(), [callback = std::move(callback), fails] {
        if (!callback) return;
        if (fails) {
            callback(nullptr, FormError{1, "No available form can be built"});
        } else {
            callback(std::make_shared<ConsentForm>(), std::nullopt);
        }
    });
}

void ConsentForm::Show(std::function<void(std::optional<FormError>)> onDismissed) {
    SdkThread::Attach();
    if (S().formShowing) {
        ConsentInformation::Thread().Post(0, [onDismissed = std::move(onDismissed)] {
            if (onDismissed) onDismissed(FormError{4, "A form is already being shown"});
        });
        return;
    }
    S().formShowing = true;
    // The accept or decline flag is ignored, as both count as an answer. Outside the region the
    // answer is remembered but the status stays NotRequired.
    TestAdWindow::OpenConsentForm([onDismissed = std::move(onDismissed)](bool) {
        S().formShowing = false;
        {
            std::lock_guard lock(S().mutex);
            S().answered = true;
            if (S().inside) S().status = ump::ConsentStatus::Obtained;
        }
        ConsentInformation::Thread().Post(Latency() / 4, [onDismissed] {
            if (onDismissed) onDismissed(std::nullopt);
        });
    });
}

}  // namespace sdk::ump
