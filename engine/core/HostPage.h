#pragma once
// The hosting page: when the application runs inside a web page (game portals), the page and
// the application call each other by name. This is the engine's side of that contract.
//
// Outgoing: CallPage(function) calls a function of the page's script by name (no arguments).
// Without a host installed the call goes nowhere.
// Incoming: the page addresses one application object by name and calls a method on it with at
// most one argument (a text or a number). A subsystem that takes such calls registers a
// receiver under its object's name; the host delivers with SendMessage. Main thread only.
//
// Hosts: a browser host belongs to a web build. LocalHostPage is the desktop's stand-in that a
// test or a scripted play drives: it records what the application called and lets the caller
// send calls in. The engine knows no command names: they belong to the receiver.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The argument of one page call into the application.
struct HostArgument {
    enum class Kind { None, Text, Number };
    Kind kind = Kind::None;
    std::string text;     // Kind::Text
    double number = 0.0;  // Kind::Number

    static HostArgument None() { return {}; }
    static HostArgument Text(std::string t) { return {Kind::Text, std::move(t), 0.0}; }
    static HostArgument Number(double n) { return {Kind::Number, {}, n}; }
};

// What a page host implements: the application's calls out to the page.
class IHostPage {
public:
    virtual ~IHostPage() = default;
    // Calls the page's script function of that name.
    virtual void Call(const std::string& function) = 0;
};

class HostPage {
public:
    // Takes one incoming call: method name and argument.
    using Receiver = std::function<void(std::string_view method, const HostArgument& argument)>;

    // Installs the host (nullptr removes it). The application is hosted while one is installed.
    static void SetHost(std::shared_ptr<IHostPage> host);
    // The installed host, or nullptr on a build without a page.
    static IHostPage* host();
    // Calls the page's function by name; nothing without a host.
    static void CallPage(const std::string& function);

    // Registers receiver under objectName, replacing an earlier one of that name.
    static void AddReceiver(const std::string& objectName, Receiver receiver);
    // Removes the receiver of objectName (no effect when there is none).
    static void RemoveReceiver(const std::string& objectName);
    // Delivers a page call to the receiver of objectName. False (and one log line) when no
    // receiver has that name.
    static bool SendMessage(std::string_view objectName, std::string_view method, const HostArgument& argument);
};

// The desktop's page: records outgoing calls in order; incoming calls are sent with Send.
class LocalHostPage : public IHostPage {
public:
    void Call(const std::string& function) override { _calls.push_back(function); }
    // Every function the application called, oldest first.
    const std::vector<std::string>& calls() const { return _calls; }
    void ClearCalls() { _calls.clear(); }
    // The page calls method on the application object objectName.
    bool Send(std::string_view objectName, std::string_view method, const HostArgument& argument = {}) {
        return HostPage::SendMessage(objectName, method, argument);
    }

private:
    std::vector<std::string> _calls;
};

}  // namespace engine
