/*
 * Routes calls by name between the application and its hosting page. Outgoing calls go to the
 * installed host; incoming ones look up a receiver in a map and run it before SendMessage returns.
 */
#include "engine/core/HostPage.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct State {
    std::shared_ptr<IHostPage> host;
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, HostPage::Receiver, std::less<>> receivers;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void HostPage::SetHost(std::shared_ptr<IHostPage> host) { S().host = std::move(host); }

IHostPage* HostPage::host() { return S().host.get(); }

void HostPage::CallPage(const std::string& function) {
    if (IHostPage* h = host()) h->Call(function);
}

void HostPage::AddReceiver(const std::string& objectName, Receiver receiver) {
    S().receivers[objectName] = std::move(receiver);
}

void HostPage::RemoveReceiver(const std::string& objectName) {
    auto& receivers = S().receivers;
    if (auto it = receivers.find(objectName); it != receivers.end()) receivers.erase(it);
}

bool HostPage::SendMessage(std::string_view objectName, std::string_view method, const HostArgument& argument) {
    auto& receivers = S().receivers;
    auto it = receivers.find(objectName);
    // An empty receiver counts as missing, because calling an empty std::function throws.
    if (it == receivers.end() || !it->second) {
        // The page's text is not trusted: the line names the object only up to a sane length.
        std::string name(objectName.substr(0, 64));
        // Control characters would break up the log line: a name "a", newline, "b" is logged as
        // "a?b".
        for (char& ch : name)
            if (static_cast<unsigned char>(ch) < 0x20) ch = '?';
        Log::Error("HostPage: no object '" + name + "' takes page calls");
        return false;
    }
    Receiver receiver = it->second;  // a copy: the receiver may remove itself
    receiver(method, argument);
    return true;
}

}  // namespace engine
