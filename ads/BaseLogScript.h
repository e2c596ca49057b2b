#pragma once
// The small logging base of the framework's units: every line an object writes through
// ScriptLog is its ScriptName, " - " and the message ("Admob - Interstitial - Init"). A unit
// that never set its name writes lines that begin with " - ".

#include <string>
#include <string_view>

namespace VantaSubmodules::VantaCommon::AdsService {

class BaseLogScript {
public:
    virtual ~BaseLogScript() = default;

    // The prefix of this object's log lines ("" until set).
    virtual std::string ScriptName() const { return _scriptName; }
    // Sets the prefix.
    virtual void SetScriptName(std::string name) { _scriptName = std::move(name); }

protected:
    // Writes the information line ScriptName() + " - " + str.
    virtual void ScriptLog(std::string_view str) const;

private:
    std::string _scriptName;
};

}  // namespace VantaSubmodules::VantaCommon::AdsService
