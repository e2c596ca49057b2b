/*
 * Turns script text into checked commands, then plays them one by one against the live engine.
 * RunText tokenizes and validates the lines into a list first; Run then carries out each command,
 * handing expectations to Expect and calling itself for the command inside a repeat or try. Input
 * is queued and takes effect as Frames steps the game through the step hook, so each pointer or
 * key action is followed by at least one frame. An Outcome travels back up from Run to RunText,
 * which turns it into the exit status. The log mark, the try mode and the automatic ad closing are
 * state that outlives a single command.
 */
#include "engine/backend/headless/ScriptDriver.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Camera.h"
#include "engine/core/Cursor.h"
#include "engine/core/Engine.h"
#include "engine/core/HostPage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Settings.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/Time.h"
#include "engine/core/Application.h"
#include "engine/store/PlayerPrefs.h"

namespace engine {
namespace {

// Succeeds when the whole word is a number: "3px" parses as 3 but leaves p short of the end, so it
// is refused. from_chars ignores the locale, so the decimal separator is a dot on every machine.
bool ParseFloat(const std::string& s, float& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e;
}

// Longest span one command may ask for: a day of simulated time.
constexpr float kMaxScriptSeconds = 86400.0f;

// A number of seconds a command can run for: finite, from 0 to kMaxScriptSeconds.
bool ParseSeconds(const std::string& s, float& out) {
    // ParseFloat comes first because the range tests read the value it stores. "1.5" passes; "-1",
    // "90000" and "inf" do not.
    return ParseFloat(s, out) && std::isfinite(out) && out >= 0.0f && out <= kMaxScriptSeconds;
}

// A fraction is refused, since parsing "2.5" stops at the dot, and so is a number too large for
// int, which from_chars reports as out of range.
bool ParseInt(const std::string& s, int& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e;
}

// Accepts exactly these two lower-case words; for others out is left untouched.
bool ParseBool(const std::string& s, bool& out) {
    if (s == "true") return out = true, true;
    // The comma operator stores the value and then returns true for "parsed". Returning the
    // assignment alone would hand back false here and look like a parse failure.
    if (s == "false") return out = false, true;
    return false;
}

// Gives up to six significant digits without trailing zeros, so 0.5 prints as "0.5" rather than
// "0.500000". The longest such text fits easily in the buffer.
std::string Fmt(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Used in failure messages, where the quotes make an empty text or stray spaces at the ends
// visible.
std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// How many frames the scene command waits for its scene to become active: 10 simulated seconds at
// 60 frames per second.
constexpr int kMaxSceneFrames = 600;


}  // namespace

// _fps turns seconds into frame counts, so zero or a negative rate falls back to 60; with zero, a
// wait of any length would run no frames.
ScriptDriver::ScriptDriver(ScriptHooks hooks, std::shared_ptr<LogCapture> capture, int fps)
    : _hooks(std::move(hooks)), _capture(std::move(capture)), _fps(fps > 0 ? fps : 60) {}

ScriptDriver::~ScriptDriver() = default;

// Quotes and '#' have meaning at the start of a word only: in a#b the '#' is an ordinary
// character. A closing quote ends the word even without a space after it, and "" yields an empty
// word. For example, the line tap "Play \"now\"" # go gives two words: tap, and Play "now" with
// its inner quotes kept. A blank or comment line gives an empty list, which is not an error.
std::optional<std::vector<std::string>> ScriptDriver::Tokenize(const std::string& line, std::string& error) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        // The carriage return counts as a blank so that files with Windows line ends read the
        // same; otherwise it would stick to the last word of each line.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '\\' && i < line.size()) {
                    char n = line[i++];
                    word += n == 'n' ? '\n' : n;
                } else if (d == '"') {
                    closed = true;
                    break;
                } else {
                    word += d;
                }
            }
            if (!closed) {
                error = "unterminated string";
                return std::nullopt;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

// Run and Expect index their arguments and ignore parse results because this check has passed
// first. A command added or reshaped there needs the matching rule here, or it would read
// arguments that do not exist or numbers that were never set.
std::string ScriptDriver::Validate(const std::vector<std::string>& a) {
    if (a.empty()) return "empty command";
    const std::string& v = a[0];
    size_t n = a.size();
    // Scratch targets for the parsers. The values are dropped, as what counts here is whether the
    // words parse; Run parses them again when it needs them.
    float f;
    int k;
    bool b;
    // The usage text is copied into the returned string before the call ends, so callers may pass
    // c_str() of a temporary.
    auto count = [&](size_t want, const char* usage) -> std::string {
        return n == want ? "" : std::string("usage: ") + usage;
    };
    // Checks the words from index from up to, but not including, to, and stops early at the end of
    // the command.
    auto numbers = [&](size_t from, size_t to) -> bool {
        for (size_t i = from; i < to && i < n; ++i)
            if (!ParseFloat(a[i], f)) return false;
        return true;
    };
    if (v == "scene") return count(2, "scene NAME");
    if (v == "tap" || v == "press" || v == "move") return count(2, (v + " NAME").c_str());
    if (v == "tap-at" || v == "press-at" || v == "move-at") {
        if (n != 3) return "usage: " + v + " X Y";
        return numbers(1, 3) ? "" : "X and Y must be numbers";
    }
    if (v == "release" || v == "delete-all") return count(1, v.c_str());
    if (v == "hold" || v == "follow") {
        if (n != 3) return "usage: " + v + " NAME SECONDS";
        return ParseSeconds(a[2], f) ? "" : "SECONDS must be a number from 0 to 86400";
    }
    if (v == "wait") {
        if (n != 2) return "usage: wait SECONDS";
        return ParseSeconds(a[1], f) ? "" : "SECONDS must be a number from 0 to 86400";
    }
    if (v == "frames") {
        if (n != 2) return "usage: frames N";
        return ParseInt(a[1], k) && k >= 0 ? "" : "N must be a whole number >= 0";
    }
    if (v == "key") {
        if (n != 2) return "usage: key KEYNAME";
        return KeyCodeFromName(a[1]) == KeyCode::None ? "unknown key '" + a[1] + "'" : "";
    }
    if (v == "set") {
        if (n != 4) return "usage: set int|float|string KEY VALUE";
        if (a[1] == "int") return ParseInt(a[3], k) ? "" : "VALUE must be an integer";
        if (a[1] == "float") return ParseFloat(a[3], f) ? "" : "VALUE must be a number";
        if (a[1] == "string") return "";
        return "set takes int, float or string, not '" + a[1] + "'";
    }
    if (v == "delete") return count(2, "delete KEY");
    if (v == "screenshot") return count(2, "screenshot FILE");
    if (v == "ad") return n == 2 && a[1] == "close" ? "" : "usage: ad close";
    if (v == "ads") return n == 3 && a[1] == "auto" && (a[2] == "on" || a[2] == "off") ? "" : "usage: ads auto on|off";
    if (v == "page") {
        // page OBJECT METHOD [text ARG | number N]: the hosting page calls into the application
        if (n == 3) return "";
        if (n == 5 && a[3] == "text") return "";
        if (n == 5 && a[3] == "number") return ParseFloat(a[4], f) ? "" : "N must be a number";
        return "usage: page OBJECT METHOD [text ARG | number N]";
    }
    // sandbox NETWORK.FIELD VALUE: the ad and consent stand-ins' setting "sandbox.NETWORK.FIELD"
    // (a number, true/false, a word or a JSON value), read by the stand-ins at their next decision.
    if (v == "sandbox") {
        if (n != 3) return "usage: sandbox NETWORK.FIELD VALUE";
        // Needs at least one character on each side of the first dot: "a.b" passes, while ".b",
        // "a." and "ab" do not.
        size_t dot = a[1].find('.');
        return dot != std::string::npos && dot > 0 && dot + 1 < a[1].size() ? "" : "KEY must be NETWORK.FIELD";
    }
    if (v == "repeat") {
        if (n < 3 || !ParseInt(a[1], k) || k < 0) return "usage: repeat N COMMAND";
        // The words after the count are checked as a command of their own, so repeat and try can
        // nest and a mistake deep inside is still found before the script starts.
        return Validate({a.begin() + 2, a.end()});
    }
    if (v == "try") {
        if (n < 2) return "usage: try COMMAND";
        return Validate({a.begin() + 1, a.end()});
    }
    if (v == "expect") {
        if (n < 2) return "usage: expect WHAT ...";
        const std::string& w = a[1];
        if (w == "scene") return count(3, "expect scene NAME");
        if (w == "int") return n == 4 && ParseInt(a[3], k) ? "" : "usage: expect int KEY INTEGER";
        if (w == "float") return n == 4 && ParseFloat(a[3], f) ? "" : "usage: expect float KEY NUMBER";
        if (w == "string") return count(4, "expect string KEY VALUE");
        if (w == "absent") return count(3, "expect absent KEY");
        if (w == "active" || w == "found")
            return n == 4 && ParseBool(a[3], b) ? "" : "usage: expect " + w + " NAME true|false";
        // Three coordinates, or four numbers when a tolerance is given; numbers runs to n so that
        // it covers the optional one too.
        if (w == "pos") return (n == 6 || n == 7) && numbers(3, n) ? "" : "usage: expect pos NAME X Y Z [EPS]";
        if (w == "text") return count(4, "expect text NAME \"TEXT\"");
        if (w == "log" || w == "no-log" || w == "url") return count(3, ("expect " + w + " \"TEXT\"").c_str());
        if (w == "timescale" || w == "volume")
            return n == 3 && ParseFloat(a[2], f) ? "" : "usage: expect " + w + " NUMBER";
        if (w == "cursor")
            return n == 3 && (a[2] == "hand" || a[2] == "arrow")
                       ? ""
                       : "usage: expect cursor hand|arrow";
        return "unknown expectation '" + w + "'";
    }
    return "unknown command '" + v + "'";
}

// Reads the file as raw bytes, leaving line ends and a byte-order mark to RunText and Tokenize. A
// file that cannot be opened gives status 2, with no line number in the message.
int ScriptDriver::RunFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        _message = file + ": cannot read the script";
        std::fprintf(stderr, "%s\n", _message.c_str());
        return 2;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return RunText(ss.str(), file);
}

int ScriptDriver::RunText(const std::string& text, const std::string& file) {
    _file = file;
    _message.clear();
    std::vector<Command> commands;
    // Editors on some systems open a UTF-8 file with a byte-order mark; it is not a command.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream lines(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines are counted as well, so the number in a message is the one an
        // editor shows.
        ++number;
        std::string error;
        auto words = Tokenize(line, error);
        if (!words) {
            _message = file + ":" + std::to_string(number) + ": " + error;
            std::fprintf(stderr, "%s\n", _message.c_str());
            return 2;
        }
        if (words->empty()) continue;
        if (std::string why = Validate(*words); !why.empty()) {
            _message = file + ":" + std::to_string(number) + ": " + why;
            std::fprintf(stderr, "%s\n", _message.c_str());
            return 2;
        }
        commands.push_back({number, std::move(*words)});
    }
    // Log lines captured before the first command, such as those from startup, do not satisfy or
    // break the script's log expectations.
    _logMark = _capture ? _capture->Size() : 0;
    for (const Command& c : commands) {
        Outcome o = Run(c, c.args);
        // With ads auto on, a window is closed after each successful command of the script. A
        // whole repeat counts as one command, so nothing is closed between its rounds. A window
        // that cannot be closed fails the play on the line just run.
        if (o == Outcome::Ok && _adsAuto && _hooks.adClose)
            if (std::string why = _hooks.adClose(); !why.empty()) o = Fail(c, "ads auto: " + why);
        if (o == Outcome::Failed) return 1;
        if (o == Outcome::Error) return 2;
        if (o == Outcome::Missing) return 2;  // Run reports a missing object outside `try` as an error
    }
    return 0;
}

// For an expectation that did not hold: the Failed outcome becomes exit status 1. It returns the
// outcome so that callers can report and leave in one statement.
ScriptDriver::Outcome ScriptDriver::Fail(const Command& c, const std::string& message) {
    _message = _file + ":" + std::to_string(c.line) + ": " + message;
    std::fprintf(stderr, "%s\n", _message.c_str());
    return Outcome::Failed;
}

// Like Fail, but for a command that could not be carried out, which becomes exit status 2.
ScriptDriver::Outcome ScriptDriver::Error(const Command& c, const std::string& message) {
    _message = _file + ":" + std::to_string(c.line) + ": " + message;
    std::fprintf(stderr, "%s\n", _message.c_str());
    return Outcome::Error;
}

// Checks for a quit before each step, so the game is not advanced after it has asked to close. The
// frames left over are skipped without an error, and later commands can still read the final
// state.
void ScriptDriver::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        if (Engine::Get().quitRequested()) return;
        _hooks.step();
    }
}

// Tries the sprite, then the box collider, then the UI rectangle, and takes the centre of the
// first that has an extent; empty bounds fall through to the next. Sprite and collider bounds are
// in world space and go through the main camera, while the UI rectangle is in screen pixels
// already. Without a camera, world x and y are used as pixels.
std::optional<Vec2> ScriptDriver::AimPoint(GameObject* obj) {
    Camera* cam = Camera::main();
    auto worldToScreen = [&](Vec3 w) -> Vec2 {
        if (!cam) return {w.x, w.y};
        Vec3 s = cam->WorldToScreenPoint(w);
        return {s.x, s.y};
    };
    if (auto* sr = obj->GetComponent<SpriteRenderer>()) {
        Bounds b = sr->bounds();
        if (!b.empty) return worldToScreen(b.center());
    }
    if (auto* col = obj->GetComponent<BoxCollider>()) {
        Bounds b = col->bounds();
        if (!b.empty) return worldToScreen(b.center());
    }
    if (_hooks.uiRect)
        if (auto r = _hooks.uiRect(obj)) return r->center();
    return std::nullopt;
}

// Writes outcome only when nothing is found, so the caller's value stands otherwise. Under try the
// miss is silent; elsewhere it is printed and ends the script.
GameObject* ScriptDriver::ActiveObject(const Command& c, const std::string& name, Outcome& outcome) {
    GameObject* obj = GameObject::Find(name);
    if (!obj) outcome = _tryMode ? Outcome::Missing : Error(c, "no active object named '" + name + "'");
    return obj;
}

// Expectations need this wider search: with active objects alone, "expect active Menu false" could
// not find the very object it asks about.
GameObject* ScriptDriver::AnyObject(const Command& c, const std::string& name, Outcome& outcome) {
    GameObject* obj = GameObject::FindIncludingInactive(name);
    if (!obj) outcome = _tryMode ? Outcome::Missing : Error(c, "no object named '" + name + "'");
    return obj;
}

// The arguments come separately from the command because repeat and try pass on just their inner
// words, while c still supplies the line number for messages.
ScriptDriver::Outcome ScriptDriver::Run(const Command& c, const std::vector<std::string>& a) {
    const std::string& v = a[0];
    Outcome outcome = Outcome::Ok;
    float f = 0;
    // Scripts measure Y from the top of the screen, input from the bottom: on a screen 720 high, Y
    // 100 becomes 620.
    auto toScreen = [](float x, float y) { return Vec2{x, static_cast<float>(Screen::height()) - y}; };
    auto aimOrFail = [&](const std::string& name, Vec2& point) -> bool {
        GameObject* obj = ActiveObject(c, name, outcome);
        if (!obj) return false;
        auto p = AimPoint(obj);
        if (!p) {
            outcome = Error(c, "object '" + name + "' has no sprite, collider or UI rectangle to aim at");
            return false;
        }
        point = *p;
        return true;
    };
    // The point a pointer command names: "VERB NAME" aims at the object, "VERB-at X Y" is pixels.
    auto pointOf = [&](Vec2& point) -> bool {
        if (!v.ends_with("-at")) return aimOrFail(a[1], point);
        float x, y;
        ParseFloat(a[1], x);
        ParseFloat(a[2], y);
        point = toScreen(x, y);
        return true;
    };

    if (v == "scene") {
        // Another load requested in the same frame (a start scene moving on) wins over ours, so
        // ask again until the scene is active; a load that fails stops the script.
        Engine& e = Engine::Get();
        for (int frame = 0; frame < kMaxSceneFrames && !e.quitRequested(); ++frame) {
            // Asks only when no load is waiting, so a load the game requested itself is allowed to
            // finish first.
            if (!e.loadPending()) e.LoadScene(a[1]);
            // Remembered before the step so that an old failure of the same scene is not mistaken
            // for a new one.
            std::string failedBefore = e.lastFailedLoad();
            Frames(1);
            if (e.activeSceneName() == a[1]) return Outcome::Ok;
            if (e.lastFailedLoad() == a[1] && failedBefore != a[1])
                return Error(c, "scene '" + a[1] + "' could not be loaded");
        }
        return Error(c, "scene '" + a[1] + "' did not become active");
    }
    // The button goes down in one frame and up in the next, so game code that checks once a frame
    // sees both changes. press stops after the first frame and leaves the button down for a later
    // move and release.
    if (v == "tap" || v == "tap-at" || v == "press" || v == "press-at") {
        Vec2 p;
        if (!pointOf(p)) return outcome;
        Input::QueuePointerMove(p);
        Input::QueuePointerButton(true, p);
        Frames(1);
        if (v == "tap" || v == "tap-at") {
            Input::QueuePointerButton(false, p);
            Frames(1);
        }
        return Outcome::Ok;
    }
    if (v == "move" || v == "move-at") {
        Vec2 p;
        if (!pointOf(p)) return outcome;
        Input::QueuePointerMove(p);
        Frames(1);
        return Outcome::Ok;
    }
    if (v == "release") {
        // Lets go wherever the pointer is now, so press A, move B, release works as a drag from A
        // to B.
        Vec3 m = Input::mousePosition();
        Input::QueuePointerButton(false, {m.x, m.y});
        Frames(1);
        return Outcome::Ok;
    }
    if (v == "hold" || v == "follow") {
        Vec2 p;
        if (!aimOrFail(a[1], p)) return outcome;
        ParseFloat(a[2], f);
        // Rounded to the nearest frame: 1.5 seconds at 60 frames per second is 90 frames.
        int frames = static_cast<int>(std::lround(f * _fps));
        Input::QueuePointerMove(p);
        Input::QueuePointerButton(true, p);
        Frames(1);
        // Starts at 1 because the frame that pressed the button counts towards the time. Even 0
        // seconds therefore holds for one frame, and the release takes one more.
        for (int i = 1; i < frames; ++i) {
            // The object may move, so it is looked up and aimed at again each frame. If it has
            // gone or become inactive, the pointer stays at its last point.
            if (v == "follow")
                if (GameObject* obj = GameObject::Find(a[1]))
                    if (auto q = AimPoint(obj)) {
                        p = *q;
                        Input::QueuePointerMove(p);
                    }
            Frames(1);
        }
        Input::QueuePointerButton(false, p);
        Frames(1);
        return Outcome::Ok;
    }
    if (v == "wait") {
        ParseFloat(a[1], f);
        // Times under half a frame round to none: 0.008 seconds at 60 frames per second is 0.48 of
        // a frame, so nothing runs.
        Frames(static_cast<int>(std::lround(f * _fps)));
        return Outcome::Ok;
    }
    if (v == "frames") {
        int n = 0;
        ParseInt(a[1], n);
        Frames(n);
        return Outcome::Ok;
    }
    if (v == "key") {
        KeyCode key = KeyCodeFromName(a[1]);
        Input::QueueKey(key, true);
        Frames(1);
        Input::QueueKey(key, false);
        Frames(1);
        return Outcome::Ok;
    }
    // Writes the stored value directly and runs no frame, so the game has had no chance to react
    // until a later command steps it.
    if (v == "set") {
        if (a[1] == "int") {
            int k = 0;
            ParseInt(a[3], k);
            PlayerPrefs::SetInt(a[2], k);
        } else if (a[1] == "float") {
            ParseFloat(a[3], f);
            PlayerPrefs::SetFloat(a[2], f);
        } else {
            PlayerPrefs::SetString(a[2], a[3]);
        }
        return Outcome::Ok;
    }
    if (v == "delete") {
        PlayerPrefs::DeleteKey(a[1]);
        return Outcome::Ok;
    }
    if (v == "delete-all") {
        PlayerPrefs::DeleteAll();
        return Outcome::Ok;
    }
    if (v == "screenshot") {
        if (!_hooks.screenshot) return Error(c, "screenshot: rendering is not available yet in this build");
        if (!_hooks.screenshot(a[1])) return Error(c, "screenshot: could not write " + a[1]);
        return Outcome::Ok;
    }
    if (v == "ad") {
        if (!_hooks.adClose) return Error(c, "ad close: ads are not available yet in this build");
        if (std::string why = _hooks.adClose(); !why.empty()) return Fail(c, why);
        return Outcome::Ok;
    }
    if (v == "sandbox") {
        if (!Settings::Override("sandbox." + a[1] + "=" + a[2])) return Error(c, "sandbox: cannot set " + a[1]);
        return Outcome::Ok;
    }
    if (v == "ads") {
        if (!_hooks.adClose) return Error(c, "ads auto: ads are not available yet in this build");
        _adsAuto = a[2] == "on";
        return Outcome::Ok;
    }
    if (v == "page") {
        // The cast gives null both when there is no host at all and when the host is of another
        // kind, so one test covers the two cases.
        auto* page = dynamic_cast<LocalHostPage*>(HostPage::host());
        if (!page) return Error(c, "page: there is no local hosting page (start with --host-page)");
        HostArgument arg;
        if (a.size() == 5 && a[3] == "text") arg = HostArgument::Text(a[4]);
        if (a.size() == 5 && a[3] == "number") {
            ParseFloat(a[4], f);
            arg = HostArgument::Number(f);
        }
        page->Send(a[1], a[2], arg);
        // Gives the application a frame to act on the message before the next command looks at the
        // result.
        Frames(1);
        return Outcome::Ok;
    }
    if (v == "repeat") {
        int n = 0;
        ParseInt(a[1], n);
        std::vector<std::string> inner(a.begin() + 2, a.end());
        for (int i = 0; i < n; ++i) {
            Outcome o = Run(c, inner);
            // The first round that does not succeed ends the loop, and its outcome passes up
            // unchanged, Missing included. A count of 0 succeeds without running anything.
            if (o != Outcome::Ok) return o;
        }
        return Outcome::Ok;
    }
    if (v == "try") {
        // The earlier mode is put back afterwards, so a try nested in another does not switch the
        // outer one off.
        bool was = _tryMode;
        _tryMode = true;
        Outcome o = Run(c, {a.begin() + 1, a.end()});
        _tryMode = was;
        // Forgives a missing object and nothing else; a failed expectation still stops the script.
        // The order of nesting matters: "repeat 3 try tap X" looks for X three times, whereas "try
        // repeat 3 tap X" gives up at the first miss.
        return o == Outcome::Missing ? Outcome::Ok : o;
    }
    if (v == "expect") return Expect(c, a);
    return Error(c, "unknown command '" + v + "'");
}

// Compares current state without stepping the game, so a script must wait first if a change needs
// time. Wrong values go through Fail, while a missing object or subsystem goes through Error.
ScriptDriver::Outcome ScriptDriver::Expect(const Command& c, const std::vector<std::string>& a) {
    const std::string& w = a[1];
    float f = 0;
    if (w == "scene") {
        const std::string& got = Engine::Get().activeSceneName();
        return got == a[2] ? Outcome::Ok : Fail(c, "expected scene " + a[2] + ", got " + got);
    }
    if (w == "int") {
        int want = 0;
        ParseInt(a[3], want);
        int got = PlayerPrefs::GetInt(a[2]);
        return got == want ? Outcome::Ok
                           : Fail(c, "expected int " + a[2] + " = " + a[3] + ", got " + std::to_string(got));
    }
    if (w == "float") {
        ParseFloat(a[3], f);
        float got = PlayerPrefs::GetFloat(a[2]);
        // An absolute tolerance, since decimal text and stored floats seldom match exactly: for
        // 0.5, a value of 0.50005 passes and 0.5002 fails.
        return std::fabs(got - f) <= 1e-4f ? Outcome::Ok
                                           : Fail(c, "expected float " + a[2] + " = " + a[3] + ", got " + Fmt(got));
    }
    if (w == "string") {
        std::string got = PlayerPrefs::GetString(a[2]);
        return got == a[3] ? Outcome::Ok
                           : Fail(c, "expected string " + a[2] + " = " + Quote(a[3]) + ", got " + Quote(got));
    }
    if (w == "absent") {
        return !PlayerPrefs::HasKey(a[2]) ? Outcome::Ok : Fail(c, "expected " + a[2] + " absent, got it present");
    }
    if (w == "active") {
        bool want = false;
        ParseBool(a[3], want);
        Outcome missing = Outcome::Ok;
        GameObject* obj = AnyObject(c, a[2], missing);
        if (!obj) return missing;
        bool got = obj->activeInHierarchy();
        return got == want ? Outcome::Ok
                           : Fail(c, "expected active " + a[2] + " " + a[3] + ", got " + (got ? "true" : "false"));
    }
    // Unlike active, a missing object is an answer here rather than an error, and an inactive one
    // counts as not found.
    if (w == "found") {
        bool want = false;
        ParseBool(a[3], want);
        bool got = GameObject::Find(a[2]) != nullptr;
        return got == want ? Outcome::Ok
                           : Fail(c, "expected found " + a[2] + " " + a[3] + ", got " + (got ? "true" : "false"));
    }
    if (w == "pos") {
        Outcome missing = Outcome::Ok;
        GameObject* obj = AnyObject(c, a[2], missing);
        if (!obj) return missing;
        // The tolerance applies to each axis on its own, not to the distance: with 0.01, being off
        // by 0.008 in both x and y still passes.
        float x, y, z, eps = 0.01f;
        ParseFloat(a[3], x);
        ParseFloat(a[4], y);
        ParseFloat(a[5], z);
        if (a.size() == 7) ParseFloat(a[6], eps);
        Vec3 p = obj->transform().position();
        bool ok = std::fabs(p.x - x) <= eps && std::fabs(p.y - y) <= eps && std::fabs(p.z - z) <= eps;
        return ok ? Outcome::Ok
                  : Fail(c, "expected pos " + a[2] + " (" + a[3] + ", " + a[4] + ", " + a[5] + "), got (" +
                                Fmt(p.x) + ", " + Fmt(p.y) + ", " + Fmt(p.z) + ")");
    }
    if (w == "text") {
        Outcome missing = Outcome::Ok;
        GameObject* obj = AnyObject(c, a[2], missing);
        if (!obj) return missing;
        if (!_hooks.text) return Error(c, "expect text: texts are not available yet in this build");
        auto got = _hooks.text(obj);
        // An object without text is an error in the script, not a failed comparison, so it gives
        // status 2 where a wrong text gives 1.
        if (!got) return Error(c, "object '" + a[2] + "' shows no text");
        return *got == a[3] ? Outcome::Ok : Fail(c, "expected text " + a[2] + " " + Quote(a[3]) + ", got " + Quote(*got));
    }
    if (w == "log" || w == "no-log") {
        auto lines = _capture ? _capture->Lines() : std::vector<LogCapture::Line>{};
        bool found = false;
        // Searches from the mark on; the min keeps the start within the list if the capture holds
        // fewer lines than the mark.
        for (size_t i = std::min(_logMark, lines.size()); i < lines.size(); ++i)
            if (lines[i].text.find(a[2]) != std::string::npos) found = true;
        if (w == "log") {
            if (!found) return Fail(c, "expected log " + Quote(a[2]) + ", got no such line since the previous expect log");
            // A match uses up all lines captured so far, not just those up to the match. If "A"
            // and "B" are both logged in one frame, expecting "A" and then "B" fails on "B".
            // no-log leaves the mark where it is.
            _logMark = lines.size();
            return Outcome::Ok;
        }
        return !found ? Outcome::Ok : Fail(c, "expected no log " + Quote(a[2]) + ", got such a line");
    }
    if (w == "timescale") {
        ParseFloat(a[2], f);
        float got = Time::timeScale();
        return std::fabs(got - f) <= 1e-4f ? Outcome::Ok : Fail(c, "expected timescale " + a[2] + ", got " + Fmt(got));
    }
    if (w == "volume") {
        if (!_hooks.volume) return Error(c, "expect volume: audio is not available yet in this build");
        ParseFloat(a[2], f);
        float got = _hooks.volume();
        return std::fabs(got - f) <= 1e-4f ? Outcome::Ok : Fail(c, "expected volume " + a[2] + ", got " + Fmt(got));
    }
    if (w == "cursor") {
        // Every shape other than the hand reads as "arrow".
        const char* got = Cursor::shape() == CursorShape::Hand ? "hand" : "arrow";
        return a[2] == got ? Outcome::Ok : Fail(c, "expected cursor " + a[2] + ", got " + got);
    }
    if (w == "url") {
        const std::string& got = Application::lastOpenedUrl();
        // A part of the address is enough, so a script need not spell out parameters that vary
        // between runs.
        return got.find(a[2]) != std::string::npos ? Outcome::Ok
                                                    : Fail(c, "expected url " + Quote(a[2]) + ", got " + Quote(got));
    }
    return Error(c, "unknown expectation '" + w + "'");
}

}  // namespace engine
