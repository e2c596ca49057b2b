/*
 * Fetches a list of ad ids and uses it to decide which implementations are used and in what order.
 * Process starts Download on the host and gives it a completion; when the download brings no valid
 * list, the completion turns to the saved copy and then to the built-in one, and
 * RemoveUnusedAndSort fills the caller's shared lists. The three sources pass through TryParse, so
 * one set of limits holds for them. The lists are filled just before onFinish, so a caller
 * reacting to onTimeOut may still find them without the result.
 */
#include "ads/RemotePriorityAndDisabling.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ads/RemotePriorityUriProvider.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/net/Reachability.h"
#include "engine/net/WebRequest.h"
#include "engine/resources/Resources.h"
#include "framework/GlobalCoroutinePlayer.h"

namespace VantaSubmodules::VantaCommon::AdsService {
namespace {

namespace fs = std::filesystem;

// Texts quoted in log lines are cut at this length, so a huge answer cannot flood the log.
constexpr size_t kMaxQuoted = 4096;

std::string Quoted(const std::string& text) {
    if (text.size() <= kMaxQuoted) return text;
    return text.substr(0, kMaxQuoted) + "... (" + std::to_string(text.size()) + " bytes)";
}

// Deepest nesting a priority file may have; the real one has two levels.
constexpr size_t kMaxDepth = 16;

// Reads a priority file without building a document: only the top-level "ads_priority" list
// is kept, everything else is skipped, and nesting past kMaxDepth or a list longer than
// MAX_IDS stops the parse at once.
class PriorityReader : public nlohmann::json_sax<nlohmann::json> {
public:
    // Stays empty until a top-level "ads_priority" list opens, so TryParse can tell a missing list
    // from an empty one, which is valid.
    std::optional<std::vector<std::string>> ids;
    bool failed = false;

    bool null() override { return Scalar(); }
    bool boolean(bool) override { return Scalar(); }
    bool number_integer(number_integer_t) override { return Scalar(); }
    bool number_unsigned(number_unsigned_t) override { return Scalar(); }
    bool number_float(number_float_t, const string_t&) override { return Scalar(); }
    bool binary(binary_t&) override { return Scalar(); }
    bool string(string_t& value) override {
        if (InList()) {
            if (ids->size() == RemotePriorityAndDisabling::MAX_IDS) return Fail();
            ids->push_back(std::move(value));
            return true;
        }
        return Scalar();
    }
    bool start_object(std::size_t) override {
        if (_depth == 1 && _key == "ads_priority") ids.reset();  // the last one counts
        return Open(false);
    }
    bool key(string_t& key) override {
        // Only keys of the outermost object are remembered; a nested "ads_priority" leaves _key
        // empty and so cannot start the list.
        _key = _depth == 1 ? key : std::string();
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override {
        if (_depth == 1 && _key == "ads_priority") {
            // emplace drops the ids of an earlier list under the same key. _depth is still 1 here,
            // so the InList test in Open lets this array through and its strings arrive at depth
            // 2.
            ids.emplace();
            _inList = true;
        }
        return Open(true);
    }
    bool end_array() override {
        if (_depth == 2) _inList = false;
        return Close();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        failed = true;
        return false;
    }

private:
    bool InList() const { return _inList && _depth == 2; }
    // A non-string in the list makes the file unreadable; at the top it is not an object.
    bool Scalar() {
        if (_depth == 0 || InList()) return Fail();
        // A scalar under the key cancels an earlier list: {"ads_priority":["a"],"ads_priority":1}
        // leaves ids empty and TryParse returns false.
        if (_depth == 1 && _key == "ads_priority") ids.reset();
        return true;
    }
    bool Open(bool array) {
        if (_depth == 0 && array) return Fail();
        if (InList() || ++_depth > kMaxDepth) return Fail();
        return true;
    }
    bool Close() {
        --_depth;
        return true;
    }
    bool Fail() {
        failed = true;
        return false;
    }

    size_t _depth = 0;
    bool _inList = false;
    std::string _key;
};

// The text of a file in the data folder, at most limit bytes; nullopt when it is larger.
std::optional<std::string> ReadBounded(const fs::path& path, size_t limit) {
    std::ifstream in(path, std::ios::binary);
    // One byte more than the limit is asked for: a file of exactly limit bytes gives gcount equal
    // to limit and is accepted, while a larger one gives limit + 1. A file that cannot be opened
    // gives an empty text, which TryParse refuses.
    std::string text(limit + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (static_cast<size_t>(in.gcount()) > limit) return std::nullopt;
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

// The shortest text that reads back as the same float ("0.25", "1.0166667").
std::string FloatText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

const char* ResultName(engine::WebRequest::Result result) {
    switch (result) {
        case engine::WebRequest::Result::InProgress:
            return "InProgress";
        case engine::WebRequest::Result::Success:
            return "Success";
        case engine::WebRequest::Result::ConnectionError:
            return "ConnectionError";
        case engine::WebRequest::Result::ProtocolError:
            return "ProtocolError";
        case engine::WebRequest::Result::DataProcessingError:
            return "DataProcessingError";
    }
    return "Unknown";
}

}  // namespace

RemotePriorityAndDisabling& RemotePriorityAndDisabling::Inst() {
    static RemotePriorityAndDisabling instance;
    return instance;
}

void RemotePriorityAndDisabling::DebugLog(std::string_view text) {
    engine::Log::Info(std::string(LOG_NAME) + " - " + std::string(text));
}

void RemotePriorityAndDisabling::DebugLogError(std::string_view text) {
    engine::Log::Error(std::string(LOG_NAME) + " - " + std::string(text));
}

std::string RemotePriorityAndDisabling::StoreFilePath() {
    const std::string& data = engine::Application::persistentDataPath();
    return data.empty() ? std::string() : data + "/RemotePriority.json";
}

std::string RemotePriorityAndDisabling::ResourcesFilePath() {
    return "RemotePriority/" +
           RemotePriorityUriProvider::GetFileNameWithoutXtFor(Config::StoreId::STORE_GOOGLEPLAY);
}

void RemotePriorityAndDisabling::Process(ImplList all, std::shared_ptr<ImplList> used,
                                         std::shared_ptr<ImplList> removed,
                                         Framework::GlobalCoroutinePlayer* corPlayer,
                                         std::function<void()> onTimeOut,
                                         std::function<void()> onFinish) {
    // A write killed half-way leaves its temporary beside the cache; nothing else writes it.
    if (std::string cache = StoreFilePath(); !cache.empty()) {
        std::error_code ec;
        // remove returns true only when a file was really deleted, so a normal start logs nothing;
        // errors go to ec instead of being thrown.
        if (fs::remove(fs::u8path(cache + ".tmp"), ec))
            DebugLog("removed the unfinished cache file '" + cache + ".tmp'");
    }

    // The contents of check are not used. Loading here reports a missing or invalid built-in copy
    // even when the download later succeeds.
    InfoFile check;
    if (!LoadFromResources(check))
        DebugLogError("Be carefull! 'Resources/" + ResourcesFilePath() +
                      ".json' are not exist or not valid!");

    if (!used) used = std::make_shared<ImplList>();
    if (!removed) removed = std::make_shared<ImplList>();
    // The lists are captured as shared pointers because the routine can finish long after Process
    // has returned. The object behind this must live until then too, as the static one from Inst
    // does.
    Completion completion = [this, all = std::move(all), used, removed, onFinish](
                                bool success, std::optional<InfoFile> file) {
        if (!success || !file) {
            InfoFile fallback;
            if (LoadFromFile(fallback) || LoadFromResources(fallback)) {
                file = std::move(fallback);
            } else {
                // With no list at all, used and removed stay as they were, but onFinish still
                // runs, so the caller is not left waiting.
                if (onFinish) onFinish();
                return;
            }
        }
        RemoveUnusedAndSort(all, *used, *removed, *file);
        if (onFinish) onFinish();
    };

    if (!corPlayer || !corPlayer->gameObject().activeInHierarchy()) {
        DebugLogError("no routine host to download on; the stored copies are used");
        // The completion runs directly here, so onFinish is called before Process returns and
        // onTimeOut is not called.
        completion(false, std::nullopt);
        return;
    }
    corPlayer->StartCoroutine(
        Download(RemotePriorityUriProvider::GetLink(Config::StoreId::STORE_GOOGLEPLAY),
                 std::move(onTimeOut), completion));
}

// The arguments are taken by value because a coroutine keeps its parameters in its frame;
// references to the caller's temporaries would dangle after a co_await.
engine::Routine RemotePriorityAndDisabling::Download(std::string url,
                                                     std::function<void()> onTimeOut,
                                                     Completion completion) {
    co_await engine::NextFrame();

    auto request = engine::WebRequest::Get(url);
    request->SetMaxBytes(MAX_FILE_BYTES);
    request->SetTimeout(engine::Settings::GetFloat("remotePriorityTimeLimitSeconds", 10.0f));
    // A simulated clock waits for the answer as long as the time-out would, so a headless run
    // sees the same frames whatever the machine's speed.
    request->SetClockHold(TIMEOUT);
    request->Send();

    float elapsed = 0;
    bool timedOut = false;
    using engine::Reachability;
    // Time spent in this loop is not added to elapsed, so the time-out count starts once the
    // device is reachable. The request was sent before and may already be done by then, in which
    // case elapsed stays 0.
    while (Reachability::internetReachability() == Reachability::NetworkReachability::NotReachable)
        co_await engine::NextFrame();

    while (!request->isDone()) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
        // With frames of 0.25 s the sum is 1.0 after four frames, which is not past TIMEOUT; the
        // fifth gives 1.25 and fires. timedOut keeps later frames from firing again, and the loop
        // goes on until the request ends, so onTimeOut comes before onFinish when both run.
        if (elapsed > TIMEOUT && !timedOut) {
            timedOut = true;
            DebugLogError(
                "downloading is very long! We must confirm init system! Downloading will be "
                "continued and finished!");
            if (onTimeOut) onTimeOut();
        }
    }

    DebugLog("downloading time=" + FloatText(elapsed));

    if (request->result() == engine::WebRequest::Result::Success) {
        const std::string& text = request->text();
        InfoFile file;
        // Parsed before it is saved, so a bad answer leaves the earlier cache in place. A failed
        // save is logged and the parsed list is still applied.
        bool parsed = TryParse(text, file);
        if (parsed) {
            SaveToFile(text);
        } else {
            DebugLogError("Can't parse DOWNLOADED json file '" + Quoted(text) + "'");
        }
        completion(parsed, parsed ? std::optional<InfoFile>(std::move(file)) : std::nullopt);
    } else {
        DebugLogError(std::string("DOWNLOAD ERROR: request.result=") +
                      ResultName(request->result()));
        completion(false, std::nullopt);
    }
}

bool RemotePriorityAndDisabling::TryParse(std::string_view json, InfoFile& infoFile) {
    if (json.size() > MAX_FILE_BYTES) return false;
    PriorityReader reader;
    bool complete = nlohmann::json::sax_parse(json.begin(), json.end(), &reader);
    // infoFile is written only on success. {"ads_priority":[]} does parse, and RemoveUnusedAndSort
    // then puts every non-null implementation into removed; {} has no list and is refused.
    if (!complete || reader.failed || !reader.ids) return false;
    infoFile.ads_priority = std::move(*reader.ids);
    return true;
}

bool RemotePriorityAndDisabling::LoadFromFile(InfoFile& infoFile) {
    std::string path = StoreFilePath();
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(fs::u8path(path), ec)) return false;
    std::optional<std::string> text = ReadBounded(fs::u8path(path), MAX_FILE_BYTES);
    if (!text) {
        DebugLogError("the SAVED json file '" + path + "' is larger than " +
                      std::to_string(MAX_FILE_BYTES) + " bytes; not read");
        return false;
    }
    if (TryParse(*text, infoFile)) return true;
    DebugLogError("Can't parse SAVED json file '" + Quoted(*text) + "'");
    return false;
}

bool RemotePriorityAndDisabling::LoadFromResources(InfoFile& infoFile) {
    if (engine::Resources::Resolve(ResourcesFilePath(), {".json", ".txt", ""}).empty())
        return false;
    auto asset = engine::Resources::LoadText(ResourcesFilePath());
    if (!asset) return false;
    if (TryParse(asset->text, infoFile)) return true;
    DebugLogError("Can't parse RESOURCE's json file '" + Quoted(asset->text) + "'");
    return false;
}

void RemotePriorityAndDisabling::SaveToFile(const std::string& json) {
    std::string path = StoreFilePath();
    if (path.empty()) return;
    fs::path target = fs::u8path(path);
    // The temporary sits in the same folder as the cache, so the rename stays within one file
    // system and a reader meets the old text or the new one, not a half-written file.
    fs::path temporary = fs::u8path(path + ".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << json;
        // Flushing pushes the buffered text out, so a full disk shows in the stream state checked
        // next. The stream closes at the end of this block, before the rename.
        out.flush();
        if (!out) {
            DebugLogError("can't write the cache file '" + temporary.string() + "'");
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return;
        }
    }
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (ec) {
        DebugLogError("can't replace the cache file '" + path + "': " + ec.message());
        fs::remove(temporary, ec);
    }
}

void RemotePriorityAndDisabling::RemoveUnusedAndSort(const ImplList& all, ImplList& used,
                                                     ImplList& removed, const InfoFile& infoFile) {
    std::string sb;
    const auto& list = infoFile.ads_priority;
    DebugLog(
        ListToString<std::string>("APPLY:", sb, list, [](const std::string& id) { return id; }));

    // Counts the ids no implementation has. With 13 of them the first ten get a line each and the
    // summary below says 3 more.
    size_t unknown = 0;
    for (const std::string& id : list) {
        bool found = std::any_of(all.begin(), all.end(), [&](const auto& impl) {
            return impl && impl->PriorityId() == id;
        });
        if (!found && unknown++ < LOG_LIST_ENTRIES)
            DebugLogError("RemotePriority ERROR: '" + id + "' is not finded in implementations!");
    }
    if (unknown > LOG_LIST_ENTRIES)
        DebugLogError("RemotePriority ERROR: " + std::to_string(unknown - LOG_LIST_ENTRIES) +
                      " more ids are not finded in implementations!");

    // First position of each implementation's id, found in one walk over the list.
    std::vector<size_t> positions(all.size(), list.size());
    // list.size() marks an implementation that is not listed. For all = B, A, C and list = A, B, A
    // the positions become 1, 0, 3: the test against list.size() keeps A at its first place when
    // it comes again.
    for (size_t i = 0; i < list.size(); ++i)
        for (size_t k = 0; k < all.size(); ++k)
            if (all[k] && positions[k] == list.size() && all[k]->PriorityId() == list[i])
                positions[k] = i;
    auto position = [&](const std::shared_ptr<IAdsImplementation>& impl) {
        size_t k = static_cast<size_t>(std::find(all.begin(), all.end(), impl) - all.begin());
        return k < positions.size() ? positions[k] : list.size();
    };
    // Entries the caller already had in used stay in front, in their order; the sort below begins
    // after them.
    size_t firstNew = used.size();
    for (const auto& impl : all) {
        if (!impl) continue;
        if (position(impl) < list.size()) {
            used.push_back(impl);
        } else {
            removed.push_back(impl);
        }
    }
    // Two implementations with the same id have the same position, and the stable sort keeps them
    // in the order of all.
    std::stable_sort(used.begin() + static_cast<std::ptrdiff_t>(firstNew), used.end(),
                     [&](const auto& a, const auto& b) { return position(a) < position(b); });

    auto implId = [](const std::shared_ptr<IAdsImplementation>& impl) { return impl->ImplId(); };
    DebugLog(ListToString<std::shared_ptr<IAdsImplementation>>("USED:", sb, used, implId));
    DebugLog(ListToString<std::shared_ptr<IAdsImplementation>>("REMOVED:", sb, removed, implId));
}

}  // namespace VantaSubmodules::VantaCommon::AdsService
