// Worst frame time and peak resident memory of the game while its remote priority file comes
// from a faulty server.
//
//   build/bench/faulty_server [NAME]     serves every case on 127.0.0.1 (a free port) and runs
//                                        each (or those whose name contains NAME) in a process
//                                        of its own; prints one table
//   build/bench/faulty_server --client URL SECONDS   one game process (used by the above)
//
// A client boots the real content from the start scene with the priority endpoint pointed at
// URL and runs frames the way the window does: one frame of real elapsed time every 1/60 s,
// with no simulated-clock hold. It reports the longest frame and the peak resident set
// (VmHWM). The "still" case points at an address that never resolves; every other case is
// compared with it.

#include <httplib.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/headless/Runtime.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"

// POSIX leaves this declaration to the program. Driver passes it to posix_spawn so that each
// client runs with the same environment as the parent.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Reads the kernel's high-water mark, which never falls while the process runs, so calling this
// after the runtime is gone still reports its peak. stol skips the padding before the number and
// stops at the unit. Returns -1 when the line is missing.
long PeakResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

int Client(const std::string& url, double seconds) {
    std::string content = CELLBREAK_CONTENT_DIR;
    // The process id keeps the data folder of one client apart from another's, and removing it
    // first means no cached priority file from an earlier run can answer in place of the server.
    fs::path data = fs::temp_directory_path() / ("cellbreak-faulty-" + std::to_string(::getpid()));
    fs::remove_all(data);
    // Exit code 2 comes with nothing on stdout, so the parent's row for this case keeps its zeros
    // and "-".
    if (!engine::Settings::LoadStartup(content + "/settings.json", "", {})) return 2;
    // Must follow LoadStartup and precede the Runtime, so that the game already sees the test URL
    // when it boots.
    engine::Settings::Set("remotePriorityEndpoint", url);
    auto& app = engine::Application::info();
    app.persistentDataPath = data.string();
    app.identifier = engine::Settings::GetString("applicationIdentifier");
    app.openUrls = false;

    double worst = 0;
    int frames = 0;
    std::string outcome = "-";
    {
        // The runtime lives in this inner scope so that it is destroyed before its data folder is
        // deleted below.
        engine::RuntimeOptions o;
        o.contentDir = content;
        o.dataDir = data.string();
        o.logToStderr = false;
        engine::Runtime rt(o);
        if (!rt.LoadScene(engine::Settings::GetString("startScene", "MenuStart"))) return 2;
        Clock::time_point start = Clock::now(), last = start;
        Clock::time_point next = start;
        while (Clock::now() - start < std::chrono::duration<double>(seconds)) {
            Clock::time_point now = Clock::now();
            double dt = std::chrono::duration<double>(now - last).count();
            last = now;
            // On the first pass now and last are almost equal, which would give a step near zero,
            // so a nominal 1/60 s is passed instead. Later frames get the real time since the
            // previous frame began.
            rt.engine().Frame(frames == 0 ? 1.0 / 60 : dt);
            double took = std::chrono::duration<double>(Clock::now() - now).count();
            // Frame 0 carries one-time start costs, so it counts in frames but not in worst.
            if (frames > 0) worst = std::max(worst, took);
            ++frames;
            // The deadline moves by a fixed step from the previous deadline, not from now, so
            // sleep errors don't add up. After a long frame the deadline is already past, and
            // frames run back to back until they catch up. At this pace 12 s give about 720
            // frames.
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        // The download's failure when there is one, else the sorting it led to.
        for (const auto& line : rt.capture()->Lines()) {
            bool failure =
                line.text.find("RemotePriority - DOWNLOAD ERROR") != std::string::npos ||
                line.text.find("RemotePriority - Can't parse DOWNLOADED") != std::string::npos;
            // "-" means nothing was found yet, so the first USED line is kept, while a failure
            // replaces it and ends the search. The cut to 80 characters fits the parent's 128-byte
            // buffer.
            if (failure ||
                (outcome == "-" && line.text.find("RemotePriority - USED:") != std::string::npos))
                outcome = line.text.substr(0, 80);
            if (failure) break;
        }
    }
    fs::remove_all(data);
    // Driver's sscanf reads these four fields in this order. The outcome stands last because it
    // may contain spaces.
    std::printf("%.1f %ld %d %s\n", worst * 1000.0, PeakResidentKiB(), frames, outcome.c_str());
    return 0;
}

// Compresses size zero bytes in 1 MiB steps, so the plain data is never held whole. Deflate
// shrinks such input about a thousandfold: 1 GiB becomes roughly 1 MiB.
std::string GzipOfZeros(size_t size) {
    z_stream z{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own,
    // matching the Content-Encoding sent with this body.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    std::string zeros(1 << 20, '\0');
    std::string out;
    std::vector<char> buffer(1 << 16);
    for (size_t fed = 0; fed < size; fed += zeros.size()) {
        z.next_in = reinterpret_cast<Bytef*>(zeros.data());
        z.avail_in = static_cast<uInt>(std::min(zeros.size(), size - fed));
        // Only the last block may finish the stream. For 1 GiB that is the 1024th, where fed + 1
        // MiB reaches size.
        int flush = fed + zeros.size() >= size ? Z_FINISH : Z_NO_FLUSH;
        // A completely filled buffer can mean more output is pending, so deflate is called again
        // until it leaves room.
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer.data());
            z.avail_out = static_cast<uInt>(buffer.size());
            deflate(&z, flush);
            out.append(buffer.data(), buffer.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}

// Serves body from a buffer without copying it per request.
void Serve(httplib::Response& response, const std::string& body, const char* encoding = nullptr) {
    if (encoding) response.set_header("Content-Encoding", encoding);
    // The provider keeps a reference to body and runs after this function has returned, so body
    // must outlive the response. Driver's strings do: they are destroyed only after the server
    // thread is joined.
    response.set_content_provider(body.size(), "application/json",
                                  [&body](size_t offset, size_t length, httplib::DataSink& sink) {
                                      return sink.write(body.data() + offset,
                                                        std::min(length, body.size() - offset));
                                  });
}

// Starts the server, runs the cases one after another in child processes and prints a row for
// each. self goes to posix_spawn, which does not search PATH, so it must be a usable path. A null
// only runs every case.
int Driver(const char* self, const char* only) {
    // Set by this thread and read by the server's threads. It releases the handlers that would
    // otherwise hold a connection open, so that the server can stop.
    std::atomic<bool> stopping{false};
    const std::string good = R"({"ads_priority": ["admob", "yandex_standalone"]})";
    const std::string bomb = GzipOfZeros(size_t(1) << 30);
    const std::string big =
        R"({"ads_priority": ["admob"], "pad": ")" + std::string(50u << 20, ' ') + "\"}";
    // Distinct ids net0 to net199999 come to 2,288,909 bytes, over 1 MiB. The shorter list below
    // repeats "x" and comes to 800,019 bytes.
    std::string ids = R"({"ads_priority": [)";
    for (int i = 0; i < 200000; ++i) ids += (i ? ",\"net" : "\"net") + std::to_string(i) + "\"";
    ids += "]}";
    // The same count of ids, short enough to fit in the byte limit: parsed, sorted and cached.
    std::string shortIds = R"({"ads_priority": [)";
    for (int i = 0; i < 200000; ++i) shortIds += i ? ",\"x\"" : "\"x\"";
    shortIds += "]}";
    // Valid JSON of about 2 MB whose difficulty is its depth, not its content. The smaller one
    // below has 400,000 levels in about 800 KB.
    const std::string deep = R"({"ads_priority": ["admob"], "x": )" + std::string(1000000, '[') +
                             std::string(1000000, ']') + "}";
    const std::string deepSmall = R"({"ads_priority": ["admob"], "x": )" +
                                  std::string(400000, '[') + std::string(400000, ']') + "}";

    httplib::Server server;
    int port = 0;
    // Clients are given a URL that ends at the name, and the route answers requests that add
    // /ads/ads.php to it.
    auto endpoint = [&](const std::string& name, httplib::Server::Handler handler) {
        server.Get("/" + name + "/ads/ads.php", std::move(handler));
    };
    endpoint("good", [&](const httplib::Request&, httplib::Response& r) { Serve(r, good); });
    endpoint("endless", [&](const httplib::Request&, httplib::Response& r) {
        // Chunked sending needs no total length, so the body goes on until stopping is set or a
        // write fails.
        r.set_chunked_content_provider("application/json", [&](size_t, httplib::DataSink& sink) {
            static const std::string block(64 * 1024, '[');
            return !stopping && sink.write(block.data(), block.size());
        });
    });
    endpoint("bomb",
             [&](const httplib::Request&, httplib::Response& r) { Serve(r, bomb, "gzip"); });
    endpoint("50mb", [&](const httplib::Request&, httplib::Response& r) { Serve(r, big); });
    endpoint("ids", [&](const httplib::Request&, httplib::Response& r) { Serve(r, ids); });
    endpoint("short-ids",
             [&](const httplib::Request&, httplib::Response& r) { Serve(r, shortIds); });
    endpoint("deep", [&](const httplib::Request&, httplib::Response& r) { Serve(r, deep); });
    endpoint("deep-small",
             [&](const httplib::Request&, httplib::Response& r) { Serve(r, deepSmall); });
    endpoint("slow", [&](const httplib::Request&, httplib::Response& r) {
        // Thirty waits of 100 ms make the 3 s. Short slices let stopping cut the delay.
        for (int i = 0; i < 30 && !stopping; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Serve(r, good);
    });
    endpoint("silent", [&](const httplib::Request&, httplib::Response& r) {
        while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Serve(r, good);
    });
    // localhost reaches the same server under a different host name. port is captured by reference
    // because it is still 0 here and is filled in by the bind below, before any request can
    // arrive.
    endpoint("redirect", [&](const httplib::Request&, httplib::Response& r) {
        r.set_redirect("http://localhost:" + std::to_string(port) + "/good/ads/ads.php");
    });
    // Binding before the thread starts makes the port known for the URLs. listen_after_bind
    // blocks, hence its own thread, and the wait below keeps the first client from connecting too
    // early.
    port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    // The name is both the row's label and the text the command-line filter searches.
    struct Case {
        const char* name;
        std::string url;
    };
    std::string base = "http://127.0.0.1:" + std::to_string(port) + "/";
    const Case cases[] = {
        {"still (unresolvable)", "https://ads-config.vanta.invalid"},
        {"good", base + "good"},
        {"endless body", base + "endless"},
        {"1 GiB gzip bomb", base + "bomb"},
        {"50 MB document", base + "50mb"},
        {"200,000 ids", base + "ids"},
        {"200,000 ids (<1 MiB)", base + "short-ids"},
        {"10^6 nested brackets", base + "deep"},
        {"4*10^5 nested (<1 MiB)", base + "deep-small"},
        {"slow (3 s)", base + "slow"},
        {"never answering", base + "silent"},
        {"redirect to another host", base + "redirect"},
    };
    // Kept as text because it goes straight into the child's arguments. It must stay well above
    // the 3 s of the slow case for that answer to be seen.
    const char* seconds = "12";
    std::printf("%-26s %10s %10s %8s  %s\n", "case", "worst ms", "peak MiB", "frames", "outcome");
    long still = 0;
    for (const Case& c : cases) {
        if (only && &c != &cases[0] && !std::strstr(c.name, only)) continue;  // still: the baseline
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) return 1;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's stdout becomes the pipe's write end, so its printed line reaches the parent
        // instead of the table.
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        std::vector<std::string> args = {self, "--client", c.url, seconds};
        std::vector<char*> argv;
        // argv points into the strings of args, so args must stay unchanged until the spawn. The
        // null entry ends the list.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        int rc = posix_spawn(&pid, self, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        std::string out;
        char buffer[512];
        ssize_t n;
        // Reading ends when no write end is open any more, which is why the parent closes its own
        // copy first. Waiting for the child comes after, so a full pipe cannot block both.
        while (rc == 0 && (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
            out.append(buffer, size_t(n));
        ::close(pipeFds[0]);
        int status = 0;
        if (rc == 0) ::waitpid(pid, &status, 0);
        double worst = 0;
        long peak = 0;
        int frames = 0;
        char outcome[128] = "-";
        // A child that printed nothing leaves the defaults above. The width 127 leaves one byte
        // for the terminator.
        std::sscanf(out.c_str(), "%lf %ld %d %127[^\n]", &worst, &peak, &frames, outcome);
        // The unresolvable case runs first even under a filter, so its peak is the baseline. With
        // a baseline of 204800 KiB, a peak of 215040 KiB prints 210.0 and (+10.0 MiB).
        if (still == 0) still = peak;
        std::printf("%-26s %10.1f %10.1f %8d  %s (%+.1f MiB)\n", c.name, worst, peak / 1024.0,
                    frames, outcome, (peak - still) / 1024.0);
        std::fflush(stdout);
    }
    // The flag must come before stop and join, or a handler still looping on it would keep the
    // thread from ending.
    stopping = true;
    server.stop();
    thread.join();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--client") == 0)
        return Client(argv[2], std::atof(argv[3]));
    return Driver(argv[0], argc > 1 ? argv[1] : nullptr);
}
