/*
 * Replaces one store's files in a shared destination folder with another store's, working on disk
 * below one project folder. An update first repairs and checks the folders, then deletes whatever
 * a store folder could have put into the destination, then copies the chosen folder in. Paths
 * travel as project-relative strings with "/": Abs turns them into real paths for disk access, and
 * ProtectPath turns listed entries back. No record of the last update is kept, so what to delete
 * is worked out from the present contents of the store folders.
 */
#include "tools/store/AMultiTargetDirectoryUpdater.h"

#include <algorithm>
#include <iostream>
#include <set>

namespace VantaSubmodules::VantaCommon::Tools {
namespace fs = std::filesystem;

namespace {

std::string LastSegment(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

AMultiTargetDirectoryUpdater::AMultiTargetDirectoryUpdater(fs::path projectDir) : _project(std::move(projectDir)) {
    // Both sinks can be replaced by the caller, but must stay callable: an empty std::function
    // throws std::bad_function_call when a message is sent.
    log = [](const std::string& line) { std::cout << line << "\n"; };
    warn = [](const std::string& line) { std::cerr << "\033[31m" << line << "\033[0m\n"; };
}

fs::path AMultiTargetDirectoryUpdater::Abs(const std::string& projectRelative) const {
    return _project / fs::u8path(projectRelative);
}

// The fragment matches anywhere in the name and case counts, so ".meta" catches "logo.png.meta"
// and also "a.metadata". An empty fragment would match every file.
bool AMultiTargetDirectoryUpdater::IsGarbage(const std::string& fileName) const {
    for (const auto& fragment : garbadageFileNamesTemplates)
        if (fileName.find(fragment) != std::string::npos) return true;
    return false;
}

std::string AMultiTargetDirectoryUpdater::GetSourceDir(const std::string& platformName) const {
    return DirSrcPlatformRoot() + "/" + platformName;
}

std::vector<std::string> AMultiTargetDirectoryUpdater::GetPlatformNames() {
    std::vector<std::string> names;
    // Ids are tried from 0 upwards until one has no name, so StoreId values must be contiguous: a
    // gap would hide every store after it.
    for (int i = 0;; ++i) {
        std::string name = Config::ToString(static_cast<StoreId>(i));
        if (name == "Unknown") break;
        if (Lower(name) == "default" || Lower(name) == "none") continue;
        names.push_back(name);
    }
    return names;
}

void AMultiTargetDirectoryUpdater::UpdateContentForTarget(StoreId storeId) {
    CheckOnValid(storeId);
    // Clearing has to come before copying, because CopyDirectory throws on a file that is already
    // in the destination.
    ClearTargetFilesFromDestination();
    CopyDirectory(GetSourceDir(Config::ToString(storeId)), DirDst(), true);
}

void AMultiTargetDirectoryUpdater::CheckOnValid(StoreId storeId) {
    CreateDirectoryAndPath(DirDst());
    for (const std::string& name : GetPlatformNames())
        if (!fs::exists(Abs(GetSourceDir(name)))) CreateDirectoryAndPath(GetSourceDir(name));

    // A rule file that only the destination holds goes back into its store's folder. A file that
    // another store's folder holds is that store's copy from an earlier update, not a file put
    // there by hand: moving it would give this store the other store's file.
    auto anyStoreHolds = [&](const std::string& name) {
        for (const std::string& platform : GetPlatformNames())
            if (fs::exists(Abs(GetSourceDir(platform) + "/" + name))) return true;
        return false;
    };
    for (const CheckRule& rule : CheckRules()) {
        std::string folder = GetSourceDir(Config::ToString(rule.storeId));
        for (const std::string& name : rule.fileNames) {
            fs::path inStore = Abs(folder + "/" + name), inDst = Abs(DirDst() + "/" + name);
            // Once moved, the file is held by a store, so a later rule naming the same file leaves
            // it alone. The moves run before the checks below, which therefore count a returned
            // file as present.
            if (!fs::exists(inStore) && fs::exists(inDst) && fs::is_directory(Abs(folder)) && !anyStoreHolds(name)) {
                fs::rename(inDst, inStore);
                log("file '" + name + "' was moved into '" + LastSegment(folder) + "' folder.");
            }
        }
    }

    std::string folder = GetSourceDir(Config::ToString(storeId));
    // The loop above skips the "DEFAULT" and "none" names, so a folder for those is not created
    // and its absence is reported here.
    if (!fs::is_directory(Abs(folder)))
        throw UpdateError("You are not have a dir '" + folder + "'! Please create it and put service files if it needs!");
    for (const CheckRule& rule : CheckRules()) {
        if (rule.storeId != storeId) continue;
        for (const std::string& name : rule.fileNames) {
            if (fs::exists(Abs(folder + "/" + name))) continue;
            // This throws before anything in the destination is cleared, so the previous store's
            // files are still there, apart from those moved above.
            if (rule.stopIfNotExist) throw UpdateError("You miss '" + name + "' it necceserily!");
            warn("Are you miss '" + name + "'? Please put it into '" + folder + "'");
        }
    }
}

void AMultiTargetDirectoryUpdater::ClearTargetFilesFromDestination() {
    // Every file any store provides, relative to its store folder, once.
    std::set<std::string> provided;
    for (const std::string& name : GetPlatformNames()) {
        std::string folder = GetSourceDir(name);
        if (!fs::is_directory(Abs(folder))) continue;
        std::vector<std::string> files, dirs;
        GetAllNamesRecursively(folder, files, dirs);
        // Cuts the folder and its slash: with the 27-character folder
        // "content/stores/STORE_HUAWEI", "content/stores/STORE_HUAWEI/a/b.json" becomes
        // "a/b.json".
        for (const std::string& file : files) provided.insert(file.substr(folder.size() + 1));
    }
    for (const std::string& rel : provided) {
        fs::path target = Abs(DirDst() + "/" + rel);
        if (fs::is_regular_file(target)) fs::remove(target);
    }

    std::vector<std::string> files, dirs;
    GetAllNamesRecursively(DirDst(), files, dirs);
    for (const std::string& file : files)
        if (IsGarbage(LastSegment(file))) fs::remove(Abs(file));
    // The listing puts a parent before its children, so going backwards empties from the inside
    // out: for "a", "a/b", removing "a/b" first can leave "a" empty and removable too. The
    // destination folder itself is not listed and stays.
    for (auto it = dirs.rbegin(); it != dirs.rend(); ++it) {
        fs::path dir = Abs(*it);
        if (fs::is_directory(dir) && fs::is_empty(dir)) fs::remove(dir);
    }
}

void AMultiTargetDirectoryUpdater::CopyDirectory(const std::string& sourceDir, const std::string& destinationDir,
                                                 bool recursive) {
    fs::path source = Abs(sourceDir);
    if (!fs::is_directory(source)) throw UpdateError("Source directory not found: " + fs::absolute(source).string());
    fs::path destination = Abs(destinationDir);
    fs::create_directories(destination);
    std::vector<fs::path> files, subdirs;
    for (const auto& entry : fs::directory_iterator(source)) {
        if (entry.is_directory()) subdirs.push_back(entry.path());
        else if (entry.is_regular_file()) files.push_back(entry.path());
    }
    // directory_iterator gives entries in no specified order; sorting makes the copy order, and
    // the file a failure stops at, repeatable.
    std::sort(files.begin(), files.end());
    std::sort(subdirs.begin(), subdirs.end());
    for (const fs::path& file : files) {
        fs::path target = destination / file.filename();
        // Tested beforehand so that the failure is an UpdateError with a project-relative path;
        // copy_file alone would throw a filesystem_error.
        if (fs::exists(target)) throw UpdateError("Destination file already exists: " + ProtectPath(target.string()));
        fs::copy_file(file, target);
    }
    if (!recursive) return;
    for (const fs::path& dir : subdirs) {
        std::string name = dir.filename().string();
        CopyDirectory(sourceDir + "/" + name, destinationDir + "/" + name, true);
    }
}

void AMultiTargetDirectoryUpdater::CreateDirectoryAndPath(const std::string& directoryPath) {
    std::vector<std::string> segments;
    size_t from = 0;
    while (true) {
        size_t slash = directoryPath.find('/', from);
        segments.push_back(directoryPath.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    bool climbs = std::find(segments.begin(), segments.end(), "..") != segments.end();
    // The whole path is checked before the first folder is made. "content/stores" passes, while
    // "content" alone, "other/stores" and "content/../x" are refused.
    if (segments.size() < 2 || segments[0] != ContentFolder() || climbs)
        throw UpdateError("Yu try to create dir with strange path '" + directoryPath +
                          "'! Must have one sub dir and begins from '" + ContentFolder() + "'!");
    std::string prefix;
    for (const std::string& segment : segments) {
        if (segment.empty()) continue;
        prefix += (prefix.empty() ? "" : "/") + segment;
        // create_directory makes a single level, hence the growing prefix; a folder that already
        // exists is no error.
        fs::create_directory(Abs(prefix));
    }
}

// Results are appended, so callers pass empty vectors for a fresh list. A missing folder adds
// nothing.
void AMultiTargetDirectoryUpdater::GetAllNamesRecursively(const std::string& findDirPath,
                                                          std::vector<std::string>& fileNames,
                                                          std::vector<std::string>& directoryNames) const {
    fs::path dir = Abs(findDirPath);
    if (!fs::is_directory(dir)) return;
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(dir)) entries.push_back(entry.path());
    std::sort(entries.begin(), entries.end());
    for (const fs::path& entry : entries) {
        std::string rel = ProtectPath(entry.string());
        if (fs::is_directory(entry)) {
            // The folder is recorded before its contents; ClearTargetFilesFromDestination relies
            // on this order when it removes empty folders.
            directoryNames.push_back(rel);
            GetAllNamesRecursively(rel, fileNames, directoryNames);
        } else {
            fileNames.push_back(rel);
        }
    }
}

std::string AMultiTargetDirectoryUpdater::ProtectPath(const std::string& unsafePath) const {
    std::string path = unsafePath;
    std::replace(path.begin(), path.end(), '\\', '/');
    std::string project = _project.generic_string();
    // Inside the project the path is cut at the project folder itself, so a project that lives
    // below another folder named like the content folder is still read right.
    if (!project.empty() && path.starts_with(project + "/")) return path.substr(project.size() + 1);
    std::string marker = ContentFolder() + "/";
    if (path.starts_with(marker)) return path;
    // Fallback for paths not spelled with the project prefix: in "/a/content/b/x" the match is at
    // 2, so the result starts at 3, "content/b/x". Without a match the path is returned with only
    // its slashes changed.
    size_t at = path.find("/" + marker);
    return at == std::string::npos ? path : path.substr(at + 1);
}

}  // namespace VantaSubmodules::VantaCommon::Tools
