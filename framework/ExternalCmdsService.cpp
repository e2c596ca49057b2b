/*
 * Carries commands between the application and a hosting web page. Outgoing requests keep their
 * callback first and then call a page function by its name from kSendingNames. Incoming calls
 * enter through OnPageCall, which handles Recieve itself and finds the other methods in
 * IncomingTable; the handlers pass the answer to a kept callback, to the shared event, or to both.
 * The page can reach the object only after Awake has registered it, and OnDestroy or the
 * destructor withdraws it.
 */
#include "framework/ExternalCmdsService.h"

#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace VantaSubmodules::VantaCommon::Framework {

static const engine::Register<ExternalCmdsService> kExternalCmdsService("ExternalCmdsService",
                                                                         [](auto&) {});

namespace {

// Indexed by the value of ExternalSendingCmdId, so order and count must follow the enum: 5 gives
// "ShowAutentification". The page's functions are called by these exact spellings, so correcting
// one here would break that call.
constexpr const char* kSendingNames[] = {"None",
                                         "GetCurrentLanguage",
                                         "GetCurrentDomain",
                                         "ExecuteFocusWatcher",
                                         "GetAutentificationState",
                                         "ShowAutentification",
                                         "ShowAdsInterstitial",
                                         "ShowAdsReward",
                                         "ShowBanner",
                                         "GetRateAvailiableState",
                                         "ShowRateNative"};
// Indexed by ExternalRecieveCmdId and also searched by the text form of Recieve, so a new command
// needs its enum value and its name at the same position: 13 is "OnAdsRewardRecieved".
constexpr const char* kRecieveNames[] = {"None",
                                         "Inited",
                                         "SetCurrentLanguage",
                                         "SetDomain",
                                         "Focused",
                                         "UnFocus",
                                         "SetUserAutentificatedState",
                                         "OnAutentificationClose",
                                         "OnAdsInterstitialOpen",
                                         "OnAdsInterstitialClose",
                                         "OnAdsInterstitialFailed",
                                         "OnAdsRewardOpen",
                                         "OnAdsRewardClose",
                                         "OnAdsRewardRecieved",
                                         "OnAdsRewardFailed",
                                         "OnRateState",
                                         "UserLogined"};
// Seventeen names, so identifiers 0 to 16 are accepted.
constexpr int kRecieveCount = static_cast<int>(std::size(kRecieveNames));

// The page's text goes into a log line: one line, of a readable length.
std::string ForLog(std::string_view text) {
    constexpr size_t kMax = 200;
    std::string out(text.substr(0, kMax));
    // Without the cast, bytes from 0x80 up, as in UTF-8 letters, would be negative where char is
    // signed and would be replaced like control characters.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    // Tests the original text because out is already cut: 250 bytes become 200 and three dots.
    if (text.size() > kMax) out += "...";
    return out;
}

using Kind = engine::HostArgument::Kind;
using Service = ExternalCmdsService;

// One incoming method: the argument it takes and what it does.
struct Incoming {
    // OnPageCall compares this with the argument's kind before it uses call, so a handler can read
    // a.text without checking.
    Kind takes;
    // A plain function pointer, so the lambdas in the table cannot capture; the service comes in
    // as a parameter.
    void (*call)(Service&, const engine::HostArgument&);
};

// Built on first use and shared by all instances. The std::less<> comparator lets find take a
// string_view without building a std::string. These method names are a separate set from
// kRecieveNames: "SdkInited" is a method here but no command there.
const std::map<std::string, Incoming, std::less<>>& IncomingTable() {
    static const std::map<std::string, Incoming, std::less<>> table = {
        {"SetUserAutentificatedState", {Kind::Text, [](Service& s, auto& a) { s.SetUserAutentificatedState(a.text); }}},
        {"OnAutentificationClose", {Kind::Text, [](Service& s, auto& a) { s.OnAutentificationClose(a.text); }}},
        {"SetRateAvailiableState", {Kind::Text, [](Service& s, auto& a) { s.SetRateAvailiableState(a.text); }}},
        {"RateAvailiable", {Kind::None, [](Service& s, auto&) { s.RateAvailiable(); }}},
        {"RateUnavailiable", {Kind::None, [](Service& s, auto&) { s.RateUnavailiable(); }}},
        {"UserLogined", {Kind::None, [](Service& s, auto&) { s.UserLogined(); }}},
        {"UserUnlogined", {Kind::None, [](Service& s, auto&) { s.UserUnlogined(); }}},
        {"SetCurrentLanguage", {Kind::Text, [](Service& s, auto& a) { s.SetCurrentLanguage(a.text); }}},
        {"SetDomain", {Kind::Text, [](Service& s, auto& a) { s.SetDomain(a.text); }}},
        {"SdkInited", {Kind::None, [](Service& s, auto&) { s.SdkInited(); }}},
        {"SdkIsNotInited", {Kind::None, [](Service& s, auto&) { s.SdkIsNotInited(); }}},
        {"OnAdsInterstitialOpen", {Kind::None, [](Service& s, auto&) { s.OnAdsInterstitialOpen(); }}},
        {"OnAdsInterstitialClose", {Kind::None, [](Service& s, auto&) { s.OnAdsInterstitialClose(); }}},
        {"OnAdsInterstitialFailed", {Kind::None, [](Service& s, auto&) { s.OnAdsInterstitialFailed(); }}},
        {"OnAdsRewardOpen", {Kind::None, [](Service& s, auto&) { s.OnAdsRewardOpen(); }}},
        {"OnAdsRewardClose", {Kind::None, [](Service& s, auto&) { s.OnAdsRewardClose(); }}},
        {"OnAdsRewardRecieved", {Kind::None, [](Service& s, auto&) { s.OnAdsRewardRecieved(); }}},
        {"OnAdsRewardFailed", {Kind::Text, [](Service& s, auto& a) { s.OnAdsRewardFailed(a.text); }}},
    };
    return table;
}

const char* KindName(Kind k) {
    switch (k) {
        case Kind::None: return "no argument";
        case Kind::Text: return "a text";
        case Kind::Number: return "a number";
    }
    return "";
}

}  // namespace

// The bounds check covers an id cast from any integer; Send recognises such an id by the empty
// string.
const char* ToString(ExternalSendingCmdId id) {
    int i = static_cast<int>(id);
    return i >= 0 && i < static_cast<int>(std::size(kSendingNames)) ? kSendingNames[i] : "";
}

const char* ToString(ExternalRecieveCmdId id) {
    int i = static_cast<int>(id);
    return i >= 0 && i < kRecieveCount ? kRecieveNames[i] : "";
}

ExternalCmdsService::ExternalCmdsService() = default;

// Covers destruction without an earlier OnDestroy: the registered lambda holds this, so a receiver
// left behind would let a page call reach a destroyed object.
ExternalCmdsService::~ExternalCmdsService() {
    if (_receiving) engine::HostPage::RemoveReceiver(kObjectName);
}

void ExternalCmdsService::Awake() {
    // The page addresses the bridge by this name, whatever the object is called.
    engine::HostPage::AddReceiver(kObjectName, [this](std::string_view method, const engine::HostArgument& arg) {
        OnPageCall(method, arg);
    });
    _receiving = true;
}

void ExternalCmdsService::OnDestroy() {
    if (_receiving) engine::HostPage::RemoveReceiver(kObjectName);
    // Removal goes by name, so a second one from the destructor could drop a receiver registered
    // since then under the same name.
    _receiving = false;
}

// ---------------------------------------------------------------- outgoing

void ExternalCmdsService::Send(ExternalSendingCmdId cmdId) {
    const char* name = ToString(cmdId);
    if (!*name) {
        engine::Log::Error("ExternalCmdsService: no page command " + std::to_string(static_cast<int>(cmdId)));
        return;
    }
    engine::HostPage::CallPage(name);
}

// The callback is stored before sending, so it is in place even if the page answers before Send
// returns. SetUserAutentificatedState, UserLogined and UserUnlogined all answer it. An empty
// result clears the kept callback, and answers are then ignored.
void ExternalCmdsService::GetAutentificationState(std::function<void(bool)> result) {
    _getAutentificationStateCallback = std::move(result);
    Send(ExternalSendingCmdId::GetAutentificationState);
}

// Answered by OnAutentificationClose alone; UserLogined goes to the login-state callback instead.
void ExternalCmdsService::TryToLogin(std::function<void(bool)> result) {
    _tryToLoginCallback = std::move(result);
    Send(ExternalSendingCmdId::ShowAutentification);
}

// Answered either by SetRateAvailiableState with a text or by RateAvailiable and RateUnavailiable
// without one.
void ExternalCmdsService::GetRateAvailiableState(std::function<void(bool)> result) {
    _getRateAvailiableStateCallback = std::move(result);
    Send(ExternalSendingCmdId::GetRateAvailiableState);
}

void ExternalCmdsService::ShowRateNativeDialog() { Send(ExternalSendingCmdId::ShowRateNative); }

void ExternalCmdsService::GetCurrentLang(std::function<void(std::string)> result) {
    // Asking twice with the same function adds it twice, so one answer then calls it twice. An
    // empty result adds nothing but the page is still asked.
    if (result) _getCurrentLangCallback.Add(std::move(result));
    Send(ExternalSendingCmdId::GetCurrentLanguage);
}

void ExternalCmdsService::GetCurrentDomain(std::function<void(std::string)> domain) {
    currentDomainGeted = std::move(domain);
    Send(ExternalSendingCmdId::GetCurrentDomain);
}

// ---------------------------------------------------------------- incoming

void ExternalCmdsService::OnPageCall(std::string_view method, const engine::HostArgument& arg) {
    // Handled apart from the table because it takes a text or a number, while a table entry allows
    // a single kind.
    if (method == "Recieve") {
        if (arg.kind == Kind::Text) return Recieve(arg.text);
        if (arg.kind == Kind::Number) {
            // Only a whole number inside the table names a command.
            double n = arg.number;
            // The range is tested on the double because converting one that does not fit an int is
            // undefined behaviour. 14.0 passes and becomes OnAdsRewardFailed; 2.5, 17 and NaN are
            // refused.
            if (std::isfinite(n) && n == std::floor(n) && n >= 0 && n < kRecieveCount)
                return Recieve(static_cast<int>(n));
            engine::Log::Error("ExternalCmdsService: Cannot parse cmd" + ForLog(std::to_string(n)));
            return;
        }
        engine::Log::Error("ExternalCmdsService: Recieve takes a command, got no argument");
        return;
    }
    const auto& table = IncomingTable();
    auto it = table.find(method);
    if (it == table.end()) {
        engine::Log::Error("ExternalCmdsService: unknown page call '" + ForLog(method) + "'");
        return;
    }
    if (arg.kind != it->second.takes) {
        // The method name equals a table key at this point, so it is logged without ForLog.
        engine::Log::Error("ExternalCmdsService: " + std::string(method) + " takes " + KindName(it->second.takes) +
                           ", got " + KindName(arg.kind));
        return;
    }
    it->second.call(*this, arg);
}

// Raises only the event and leaves the kept callbacks alone: command 16 does not call the
// login-state callback, whereas a page call of the method UserLogined does. The range is tested
// here again because the method is public and can be called directly.
void ExternalCmdsService::Recieve(int cmdId) {
    if (cmdId < 0 || cmdId >= kRecieveCount) {
        engine::Log::Error("ExternalCmdsService: Cannot parse cmd" + std::to_string(cmdId));
        return;
    }
    _onExternalCmdRecieved.Raise(static_cast<ExternalRecieveCmdId>(cmdId), "");
}

void ExternalCmdsService::Recieve(const std::string& cmdIdStr) {
    // Names only, in their exact letter case: a number in text is not an identifier here.
    for (int i = 0; i < kRecieveCount; ++i)
        if (cmdIdStr == kRecieveNames[i]) {
            _onExternalCmdRecieved.Raise(static_cast<ExternalRecieveCmdId>(i), "");
            return;
        }
    engine::Log::Error("ExternalCmdsService: Cannot parse cmd" + ForLog(cmdIdStr));
}

// Only the exact text "true" means yes; "True" or "1" gives false. The event is not raised for
// this answer.
void ExternalCmdsService::SetUserAutentificatedState(const std::string& result) {
    if (_getAutentificationStateCallback) _getAutentificationStateCallback(result == "true");
}

void ExternalCmdsService::OnAutentificationClose(const std::string& result) {
    if (_tryToLoginCallback) _tryToLoginCallback(result == "true");
}

void ExternalCmdsService::SetRateAvailiableState(const std::string& data) {
    if (_getRateAvailiableStateCallback) _getRateAvailiableStateCallback(data == "true");
}

void ExternalCmdsService::RateAvailiable() {
    if (_getRateAvailiableStateCallback) _getRateAvailiableStateCallback(true);
}

void ExternalCmdsService::RateUnavailiable() {
    if (_getRateAvailiableStateCallback) _getRateAvailiableStateCallback(false);
}

void ExternalCmdsService::UserLogined() {
    if (_getAutentificationStateCallback) _getAutentificationStateCallback(true);
}

void ExternalCmdsService::UserUnlogined() {
    if (_getAutentificationStateCallback) _getAutentificationStateCallback(false);
}

// The subscribers from GetCurrentLang run before the event's listeners, and both get the same
// text.
void ExternalCmdsService::SetCurrentLanguage(const std::string& data) {
    _getCurrentLangCallback.Raise(data);
    _onExternalCmdRecieved.Raise(ExternalRecieveCmdId::SetCurrentLanguage, data);
}

// The event is raised even when no one has asked for the domain.
void ExternalCmdsService::SetDomain(const std::string& data) {
    if (currentDomainGeted) currentDomainGeted(data);
    _onExternalCmdRecieved.Raise(ExternalRecieveCmdId::SetDomain, data);
}

// Success and failure share the identifier Inited, so a listener must compare the text, "Inited"
// or "NotInited". The same command sent through Recieve carries an empty text and matches neither.
void ExternalCmdsService::SdkInited() { _onExternalCmdRecieved.Raise(ExternalRecieveCmdId::Inited, "Inited"); }

void ExternalCmdsService::SdkIsNotInited() {
    _onExternalCmdRecieved.Raise(ExternalRecieveCmdId::Inited, "NotInited");
}

// No callback is kept for ads, so the event is the only way their progress reaches the
// application.
void ExternalCmdsService::OnAdsInterstitialOpen() {
    _onExternalCmdRecieved.Raise(ExternalRecieveCmdId::OnAdsInterstitialOpen, "");
}

void ExternalCmdsService::OnAdsInterstitialClose() {
    _onExternalCmdRecieved.Raise(ExternalRecieveCmdId::OnAdsInterstitialClose, "");
}

void ExternalCmdsService::OnAdsInterstitialFailed() {
    _onExternalCmdRecieved.Raise(ExternalRecieveCmdId::OnAdsInterstitialFailed, "");
}

void ExternalCmdsService::OnAdsRewardOpen() { _onExternalCmdRecieved.Raise(ExternalRecieveCmdId::OnAdsRewardOpen, ""); }

void ExternalCmdsService::OnAdsRewardClose() {
    _onExternalCmdRecieved.Raise(ExternalRecieveCmdId::OnAdsRewardClose, "");
}

// Nothing is checked against earlier open or close calls: two of these calls raise the event
// twice, so a listener that must reward once has to keep count itself.
void ExternalCmdsService::OnAdsRewardRecieved() {
    _onExternalCmdRecieved.Raise(ExternalRecieveCmdId::OnAdsRewardRecieved, "");
}

// Passes the page's text on unchanged; the same command through Recieve arrives with an empty
// text.
void ExternalCmdsService::OnAdsRewardFailed(const std::string& data) {
    _onExternalCmdRecieved.Raise(ExternalRecieveCmdId::OnAdsRewardFailed, data);
}

}  // namespace VantaSubmodules::VantaCommon::Framework
