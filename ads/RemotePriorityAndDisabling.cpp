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
    InfoFile check;
    if (!LoadFromResources(check))
        DebugLogError("Be carefull! 'Resources/" + ResourcesFilePath() +
                      ".json' are not exist or not valid!");

    if (!used) used = std::make_shared<ImplList>();
    if (!removed) removed = std::make_shared<ImplList>();
    Completion completion = [this, all = std::move(all), used, removed, onFinish](
                                bool success, std::optional<InfoFile> file) {
        if (!success || !file) {
            InfoFile fallback;
            if (LoadFromFile(fallback) || LoadFromResources(fallback)) {
                file = std::move(fallback);
            } else {
                if (onFinish) onFinish();
                return;
            }
        }
        RemoveUnusedAndSort(all, *used, *removed, *file);
        if (onFinish) onFinish();
    };

    if (!corPlayer || !corPlayer->gameObject().activeInHierarchy()) {
        DebugLogError("no routine host to download on; the stored copies are used");
        completion(false, std::nullopt);
        return;
    }
    corPlayer->StartCoroutine(
        Download(RemotePriorityUriProvider::GetLink(Config::StoreId::STORE_GOOGLEPLAY),
                 std::move(onTimeOut), completion));
}

engine::Routine RemotePriorityAndDisabling::Download(std::string url,
                                                     std::function<void()> onTimeOut,
                                                     Completion completion) {
    co_await engine::NextFrame();

    auto request = engine::WebRequest::Get(url);
    request->Send();

    float elapsed = 0;
    bool timedOut = false;
    using engine::Reachability;
    while (Reachability::internetReachability() == Reachability::NetworkReachability::NotReachable)
        co_await engine::NextFrame();

    while (!request->isDone()) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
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
    nlohmann::json doc = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    auto it = doc.find("ads_priority");
    if (it == doc.end() || !it->is_array()) return false;
    InfoFile file;
    for (const auto& id : *it) {
        if (!id.is_string()) return false;
        file.ads_priority.push_back(id.get<std::string>());
    }
    infoFile = std::move(file);
    return true;
}

bool RemotePriorityAndDisabling::LoadFromFile(InfoFile& infoFile) {
    std::string path = StoreFilePath();
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(fs::u8path(path), ec)) return false;
    std::ifstream in(fs::u8path(path), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (TryParse(text.str(), infoFile)) return true;
    DebugLogError("Can't parse SAVED json file '" + Quoted(text.str()) + "'");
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
    fs::path temporary = fs::u8path(path + ".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << json;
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

    for (const std::string& id : list) {
        bool found = std::any_of(all.begin(), all.end(), [&](const auto& impl) {
            return impl && impl->PriorityId() == id;
        });
        if (!found)
            DebugLogError("RemotePriority ERROR: '" + id + "' is not finded in implementations!");
    }

    auto position = [&](const std::shared_ptr<IAdsImplementation>& impl) {
        return static_cast<size_t>(std::find(list.begin(), list.end(), impl->PriorityId()) -
                                   list.begin());
    };
    size_t firstNew = used.size();
    for (const auto& impl : all) {
        if (!impl) continue;
        if (position(impl) < list.size()) {
            used.push_back(impl);
        } else {
            removed.push_back(impl);
        }
    }
    std::stable_sort(used.begin() + static_cast<std::ptrdiff_t>(firstNew), used.end(),
                     [&](const auto& a, const auto& b) { return position(a) < position(b); });

    auto implId = [](const std::shared_ptr<IAdsImplementation>& impl) { return impl->ImplId(); };
    DebugLog(ListToString<std::shared_ptr<IAdsImplementation>>("USED:", sb, used, implId));
    DebugLog(ListToString<std::shared_ptr<IAdsImplementation>>("REMOVED:", sb, removed, implId));
}

}  // namespace VantaSubmodules::VantaCommon::AdsService
