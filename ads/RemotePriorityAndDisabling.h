#pragma once
// The remote priority file: which real ad networks the ads service uses and in what order.
//
// Process downloads the file once (RemotePriorityUriProvider::GetLink(STORE_GOOGLEPLAY)) in a
// routine on the given host: one frame, then the GET; while the device reports no reachability
// it waits (the request is not sent again); while the request runs it counts game time and,
// past TIMEOUT (1.0 s), logs an error and calls onTimeOut once — the download goes on. A file
// that parses is saved unchanged as the cache (the data folder's "RemotePriority.json",
// replaced atomically) and sorts the implementations; otherwise the cache, then the built-in
// copy ("RemotePriority/remotePriority_gp") is used; with neither, onFinish runs with nothing
// sorted. Every line is logged with the prefix "RemotePriority - ".
//
// Bounds: the download, the cache and the built-in copy are read only up to MAX_FILE_BYTES
// (1 MiB); the transfer ends after the "remotePriorityTimeLimitSeconds" setting (10 s) of real
// time; the parser refuses nesting deeper than a few levels and lists of more than MAX_IDS
// ids, stopping at once without building a document (a real file names a handful); log
// lines show at most LOG_LIST_ENTRIES entries of a list, then how many more there are. A
// temporary cache file left by a killed write is removed when Process starts.
//
// A priority file is a JSON object whose "ads_priority" is a list of strings (PriorityIds,
// highest first); anything else (not JSON, null, no list, a list of other things) does not
// parse. Main thread only; the request itself runs in the engine's web pump.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/IAdsImplementation.h"
#include "engine/core/Routine.h"

namespace VantaSubmodules::VantaCommon::Framework {
class GlobalCoroutinePlayer;
}

namespace VantaSubmodules::VantaCommon::AdsService {

// The parsed priority file.
struct InfoFile {
    std::vector<std::string> ads_priority;  // PriorityIds, highest priority first
};

class RemotePriorityAndDisabling {
public:
    using ImplList = std::vector<std::shared_ptr<IAdsImplementation>>;

    static constexpr float TIMEOUT = 1.0f;
    static constexpr const char* LOG_NAME = "RemotePriority";
    static constexpr size_t MAX_FILE_BYTES = 1u << 20;
    static constexpr size_t MAX_IDS = 1000;
    static constexpr size_t LOG_LIST_ENTRIES = 10;

    // The process-wide instance (made on first use; it keeps no state).
    static RemotePriorityAndDisabling& Inst();

    // Sorts all (the real implementations, build order) into used (priority order) and removed,
    // as described above. Returns at once. onTimeOut: at most once; onFinish: once at the end.
    // Without a routine host the download is skipped and the stored copies are used at once.
    void Process(ImplList all, std::shared_ptr<ImplList> used, std::shared_ptr<ImplList> removed,
                 Framework::GlobalCoroutinePlayer* corPlayer, std::function<void()> onTimeOut,
                 std::function<void()> onFinish);
    // The sorting step alone (appends to used and removed), with its log lines.
    void RemoveUnusedAndSort(const ImplList& all, ImplList& used, ImplList& removed,
                             const InfoFile& infoFile);

    // Reads a priority file; false (no file) when it does not parse.
    bool TryParse(std::string_view json, InfoFile& infoFile);
    // The cached copy; false when there is none or it does not parse (logged).
    bool LoadFromFile(InfoFile& infoFile);
    // The built-in copy; false when there is none or it does not parse (logged).
    bool LoadFromResources(InfoFile& infoFile);
    // Writes the cache: a temporary file beside it, then renamed over it.
    void SaveToFile(const std::string& json);

    // The cache file in the data folder; "" when the application has no data folder.
    static std::string StoreFilePath();
    // "RemotePriority/" + GetFileNameWithoutXtFor(STORE_GOOGLEPLAY).
    static std::string ResourcesFilePath();

    // "<description> (<count>) [e1, e2, ]", built in sb (cleared first); past
    // LOG_LIST_ENTRIES elements the rest is given as "... N more".
    template <class T>
    static std::string ListToString(std::string_view description, std::string& sb,
                                    const std::vector<T>& list,
                                    const std::function<std::string(const T&)>& elementToList) {
        sb.clear();
        sb += std::string(description) + " (" + std::to_string(list.size()) + ") [";
        size_t shown = 0;
        for (const T& e : list) {
            if (shown++ == LOG_LIST_ENTRIES) {
                sb += "... " + std::to_string(list.size() - LOG_LIST_ENTRIES) + " more";
                break;
            }
            sb += elementToList(e) + ", ";
        }
        sb += "]";
        return sb;
    }

    // Information line "RemotePriority - " + text.
    static void DebugLog(std::string_view text);
    // Error line "RemotePriority - " + text.
    static void DebugLogError(std::string_view text);

private:
    using Completion = std::function<void(bool success, std::optional<InfoFile> file)>;
    engine::Routine Download(std::string url, std::function<void()> onTimeOut,
                             Completion completion);
};

}  // namespace VantaSubmodules::VantaCommon::AdsService
