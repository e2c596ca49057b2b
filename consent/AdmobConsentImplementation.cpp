/*
 * Drives the consent SDK from a routine that polls once a frame and from the direct calls behind
 * revoking and debugging. Each request stores its handler in a member and gives the SDK a
 * callback, which turns an error into text and posts the rest to the main thread. There the posted
 * work updates the form, raises the status event where the state may have changed, and calls the
 * stored handler. Each operation has a single handler slot, so a newer call replaces the older
 * handler. The routine learns of answers through shared flags that its handlers set.
 */
#include "consent/AdmobConsentImplementation.h"

#include "engine/core/Engine.h"
#include "framework/IMainThreadExecutor.h"
#include "screen/StringXts.h"

namespace VantaSubmodules::VantaCommon::ConsentService {
namespace {

std::string Bool(bool b) { return b ? "True" : "False"; }

}  // namespace

using namespace sdk::ump;

// _self holds a pointer back to this object, and posters keep only weak references to it. When the
// object is destroyed they expire, which is how late SDK answers are recognised.
AdmobConsentImplementation::AdmobConsentImplementation()
    : _self(std::make_shared<AdmobConsentImplementation*>(this)) {
    SetScriptName("AdmobConsentManager");
}

// Code 3 with the message "timeout" gives "3 - timeout".
std::string AdmobConsentImplementation::ErrorText(const FormError& e) {
    return std::to_string(e.ErrorCode) + " - " + e.Message;
}

// The weak reference is locked when the job runs, not when it is posted, so an object destroyed in
// between is simply skipped. Without an executor the current engine's queue is used, and without
// either the work is dropped.
void AdmobConsentImplementation::Poster::operator()(std::function<void(AdmobConsentImplementation&)> work) const {
    std::function<void()> job = [weak = weak, work = std::move(work)] {
        if (auto self = weak.lock()) work(**self);
    };
    if (executor) {
        executor->ExecuteInMainThread(std::move(job));
    } else if (engine::Engine* e = engine::Engine::Current()) {
        e->Post(std::move(job));
    }
}

bool AdmobConsentImplementation::IsNeedRevokeButton() const {
    ConsentStatus s = ConsentInformation::ConsentStatus();
    return s == ConsentStatus::Obtained || s == ConsentStatus::Required;
}

void AdmobConsentImplementation::Init(Framework::IMainThreadExecutor* executor, Framework::GlobalCoroutinePlayer* host) {
    // Stored before the routine starts, because each later MainPoster copies this pointer.
    _executor = executor;
    _host = host;
    _corStart = Framework::CoroutineHandle::Start(host, CorStart());
}

// First repeats the update until it succeeds, then loops without end, keeping a form loaded and
// showing it at most once by itself.
engine::Routine AdmobConsentImplementation::CorStart() {
    co_await engine::NextFrame();
    for (;;) {
        // The flags are shared because the handler stays in its member after this pass is over and
        // may outlive these locals.
        auto updating = std::make_shared<bool>(true);
        auto succeeded = std::make_shared<bool>(false);
        UpdateConsentInfo([updating, succeeded](bool ok, std::optional<std::string>) {
            *updating = false;
            *succeeded = ok;
        });
        while (*updating) co_await engine::NextFrame();
        if (*succeeded) break;
        co_await engine::WaitForSecondsRealtime(UPDATE_CONSENT_ERROR_DELAY);
    }
    _isShowedOnStart = false;
    for (;;) {
        if (!ConsentInformation::IsConsentFormAvailable()) {
            co_await engine::NextFrame();
            continue;
        }
        // Also brings the replacement: showing a form clears consentForm, so the next pass loads a
        // new one. The delay applies only after a failed load.
        while (!consentForm) {
            auto loading = std::make_shared<bool>(true);
            LoadConsentForm([loading](bool, std::optional<std::string>) { *loading = false; });
            while (*loading) co_await engine::NextFrame();
            if (!consentForm) co_await engine::WaitForSecondsRealtime(LOAD_FORM_ERROR_DELAY);
        }
        // The status is read anew each frame, so a form can still be shown if it becomes Required
        // later.
        if (_isShowedOnStart || ConsentInformation::ConsentStatus() != ConsentStatus::Required) {
            co_await engine::NextFrame();
            continue;
        }
        // Set before showing, so a failed show is not repeated automatically.
        _isShowedOnStart = true;
        auto dismissed = std::make_shared<bool>(false);
        ShowConsentForm([dismissed](bool, std::optional<std::string>) { *dismissed = true; });
        while (!*dismissed) co_await engine::NextFrame();
    }
}

void AdmobConsentImplementation::UpdateConsentInfo(Handler onComplete) {
    ScriptLog("UpdateConsentInfo");
    onUpdateConsentInfo = std::move(onComplete);
    ConsentRequestParameters request;
    request.TagForUnderAgeOfConsent = false;
    request.ConsentDebugSettings.DebugGeography = DebugGeography::Disabled;
    request.ConsentDebugSettings.TestDeviceHashedIds = {};
    // The poster is made here, on the main thread, and travels inside the callback, which
    // therefore never touches this object directly.
    ConsentInformation::Update(request, [post = MainPoster()](std::optional<FormError> error) {
        std::optional<std::string> text;
        if (error) text = ErrorText(*error);
        post([text](AdmobConsentImplementation& self) {
            if (text) {
                self.ScriptLog("OnConsentInfoUpdated - error: '" + *text + "'");
            } else {
                self.ScriptLog("OnConsentInfoUpdated - available: " + Bool(ConsentInformation::IsConsentFormAvailable()) +
                               ", status: " + ToString(ConsentInformation::ConsentStatus()) + ".");
            }
            // Raised on failure too, and before the handler, so listeners re-read the status
            // first.
            self._onUpdateStatus.Raise();
            // Calls a copy, so a handler that starts a new request can replace the member without
            // destroying the function being run.
            if (auto handler = self.onUpdateConsentInfo) handler(!text, text);
        });
    });
    // Logged without waiting for the answer to the request above.
    ScriptLog("AfterUpdate CanRequestAds is: " + Bool(ConsentInformation::CanRequestAds()));
}

void AdmobConsentImplementation::LoadConsentForm(Handler handler) {
    ScriptLog("LoadConsentForm");
    onLoadConsentForm = std::move(handler);
    ConsentForm::Load([post = MainPoster()](std::shared_ptr<ConsentForm> form, std::optional<FormError> error) {
        std::optional<std::string> text;
        if (error) text = ErrorText(*error);
        // Capturing form keeps it alive until the main thread takes it over. On an error the form
        // already held stays in place.
        post([form, text](AdmobConsentImplementation& self) {
            if (text) {
                self.ScriptLog("OnLoadConsentForm - error: '" + *text + "'");
            } else {
                self.ScriptLog("OnLoadConsentForm");
                self.consentForm = form;
            }
            if (auto h = self.onLoadConsentForm) h(!text, text);
        });
    });
}

void AdmobConsentImplementation::ShowConsentForm(Handler handler) {
    onShowConsentFrom = std::move(handler);
    // With no form the handler is called at once, before this method returns, and the SDK is not
    // asked.
    if (!consentForm) {
        ScriptLog("ShowConsentForm - error: Is not loaded now!");
        if (auto h = onShowConsentFrom) h(false, std::string("Is not loaded now!"));
        return;
    }
    ScriptLog("ShowConsentForm");
    consentForm->Show([post = MainPoster()](std::optional<FormError> error) {
        std::optional<std::string> text;
        if (error) text = ErrorText(*error);
        post([text](AdmobConsentImplementation& self) {
            self.ScriptLog(text ? "OnShowConsentFrom - error: '" + *text + "'" : std::string("OnShowConsentFrom"));
            // Dropped after success and failure alike, which makes CorStart load the next one.
            self.consentForm = nullptr;
            self._onUpdateStatus.Raise();
            if (auto h = self.onShowConsentFrom) h(!text, text);
        });
    });
}

// Listeners are told right after the reset, so they see the cleared status before the new request
// is answered.
void AdmobConsentImplementation::DebugReset() {
    ConsentInformation::Reset();
    _onUpdateStatus.Raise();
    UpdateConsentInfo(nullptr);
}

std::string AdmobConsentImplementation::DebugStatus() const {
    // LOADED tells whether this object holds a form, while IsConsentFormAvailable is the SDK's own
    // answer.
    return "IsNeedRevokeButton: " + Bool(IsNeedRevokeButton()) + "\n" + "\n" + "ConsentStatus: " +
           ToString(ConsentInformation::ConsentStatus()) + "\n" + "IsConsentFormAvailable: " +
           Bool(ConsentInformation::IsConsentFormAvailable()) + ", LOADED: " + Bool(consentForm != nullptr) + "\n" +
           "CanRequestAds: " + Bool(ConsentInformation::CanRequestAds()) + "\n";
}

void EditorDummyImplementation::Revoke() {
    cellbreak::screen::StringXts::LogEditor("Revoke consent was called!");
}

}  // namespace VantaSubmodules::VantaCommon::ConsentService
