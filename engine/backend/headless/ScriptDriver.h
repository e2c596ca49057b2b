#pragma once
// The script driver: plays a text script against the running game through real input and
// checks state. One command per line, '#' starts a comment; ScriptDriver::Validate holds the
// list of commands and their shapes. The whole script is parsed before anything runs, so a
// syntax error never leaves a half-played game.
//
// Exit status: 0 when every expectation held; 1 at the first failed expectation, printing
// "FILE:LINE: expected ..., got ..."; 2 for a script that cannot run (syntax, unknown object,
// a command whose subsystem is missing), printing "FILE:LINE: message".
//
// The driver advances the game only through `step` (one frame of 1/fps seconds), so a headless
// run is deterministic for a given script, seed and settings.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class LogCapture;

// What the driver needs from subsystems above the core; an empty hook means "not available".
struct ScriptHooks {
    std::function<void()> step;                                   // runs one frame
    std::function<std::optional<Rect>(GameObject*)> uiRect;       // screen rect of a UI element
    std::function<std::optional<std::string>(GameObject*)> text;  // text an object shows
    std::function<float()> volume;                                // listener volume
    std::function<bool(const std::string&)> screenshot;           // write the frame as PNG
    // Closes a full-screen ad or promotion window if one is up: waits (by stepping) until its
    // close control works and taps it once. Returns "" when no window is up afterwards (none
    // was, or the press closed it), else what went wrong (the play then fails on that line).
    std::function<std::string()> adClose;
};

class ScriptDriver {
public:
    ScriptDriver(ScriptHooks hooks, std::shared_ptr<LogCapture> capture, int fps = 60);
    ~ScriptDriver();

    // Parses and runs the file. Returns the exit status; messages go to stderr.
    int RunFile(const std::string& file);
    // Same, from text (tests); file is the name used in messages.
    int RunText(const std::string& text, const std::string& file);
    // The message of the last failure ("" after success).
    const std::string& lastMessage() const { return _message; }

    struct Command {
        int line = 0;
        std::vector<std::string> args;  // args[0] is the verb
    };
    // Splits a line into words; "double quoted" words may hold spaces and \" escapes.
    static std::optional<std::vector<std::string>> Tokenize(const std::string& line, std::string& error);
    // Checks a command's shape. Returns "" when valid, else the reason.
    static std::string Validate(const std::vector<std::string>& args);

private:
    enum class Outcome { Ok, Failed, Error, Missing };
    Outcome Run(const Command& c, const std::vector<std::string>& args);
    Outcome Expect(const Command& c, const std::vector<std::string>& args);
    Outcome Fail(const Command& c, const std::string& message);
    Outcome Error(const Command& c, const std::string& message);
    void Frames(int n);
    std::optional<Vec2> AimPoint(GameObject* obj);  // screen, bottom-left origin
    // The first active object of that name, or nullptr with outcome set (Missing under `try`).
    GameObject* ActiveObject(const Command& c, const std::string& name, Outcome& outcome);
    // The same among all objects, inactive ones included (expectations).
    GameObject* AnyObject(const Command& c, const std::string& name, Outcome& outcome);

    ScriptHooks _hooks;
    std::shared_ptr<LogCapture> _capture;
    int _fps;
    std::string _file;
    std::string _message;
    size_t _logMark = 0;
    bool _adsAuto = false;
    bool _tryMode = false;
};

}  // namespace engine
