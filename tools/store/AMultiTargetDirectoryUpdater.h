#pragma once
// AMultiTargetDirectoryUpdater: the base of a build-time tool that fills one destination folder
// with the files of one store. Each store has its own source folder under a common root
// (DirSrcPlatformRoot + "/" + the StoreId member name, e.g. "content/stores/STORE_GOOGLEPLAY");
// before a build for a store, UpdateContentForTarget(store) checks the folders, removes from the
// destination every file that some store folder provides (and garbage such as ".meta" files),
// and copies the chosen store's folder in.
//
// A concrete tool names the destination, the root and the check rules. Paths are relative to the
// project folder given at construction, use "/" and begin with the project's content folder
// (ContentFolder(), "content" here). The running game never calls this.
//
// Order of one update: CheckOnValid (create the destination and every platform folder, move rule
// files that only the destination holds back into their store folder, check the chosen store's
// files), ClearTargetFilesFromDestination, CopyDirectory. Every failure throws UpdateError and
// ends the update where it is: files already moved or deleted stay so. Messages go to the
// sinks given (development log, red warning).

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/StoreId.h"

namespace VantaSubmodules::VantaCommon::Tools {

using Config::StoreId;

// A failure that ends the update; what() is the message for the developer.
class UpdateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What one store's folder must hold.
struct CheckRule {
    StoreId storeId = StoreId::DEFAULT;
    std::vector<std::string> fileNames;  // file names the store's folder must hold
    bool stopIfNotExist = false;         // a missing file stops the update instead of warning
};

class AMultiTargetDirectoryUpdater {
public:
    // projectDir: the folder the project-relative paths are taken from.
    explicit AMultiTargetDirectoryUpdater(std::filesystem::path projectDir);
    virtual ~AMultiTargetDirectoryUpdater() = default;

    // Destination folder (project-relative).
    virtual std::string DirDst() const = 0;
    // Root of the per-store folders (project-relative).
    virtual std::string DirSrcPlatformRoot() const = 0;
    virtual std::vector<CheckRule> CheckRules() const = 0;
    // The first segment every project-relative path has.
    virtual std::string ContentFolder() const { return "content"; }

    // Fragments of garbage file names: a file whose name contains one is removed.
    std::vector<std::string> garbadageFileNamesTemplates = {".DS_Store", ".meta"};

    // Development log lines and red warnings (default: stdout and stderr).
    std::function<void(const std::string&)> log;
    std::function<void(const std::string&)> warn;

    // The one entry point: check, clear, copy the store's folder into DirDst. Throws UpdateError.
    void UpdateContentForTarget(StoreId storeId);

    // Root + "/" + platformName.
    std::string GetSourceDir(const std::string& platformName) const;
    // Every StoreId member name except "DEFAULT" and "none" (ignoring case).
    static std::vector<std::string> GetPlatformNames();
    void CheckOnValid(StoreId storeId);
    void ClearTargetFilesFromDestination();
    // Copies the files of sourceDir into destinationDir (and, if recursive, every subfolder into
    // one of the same name). An existing destination file is not overwritten: it stops the copy.
    void CopyDirectory(const std::string& sourceDir, const std::string& destinationDir, bool recursive);
    // Creates every folder of a project-relative path; refuses paths outside the content folder.
    void CreateDirectoryAndPath(const std::string& directoryPath);
    // Every file and folder below findDirPath, depth first, project-relative.
    void GetAllNamesRecursively(const std::string& findDirPath, std::vector<std::string>& fileNames,
                                std::vector<std::string>& directoryNames) const;
    // "\" to "/" and everything before the segment that starts the content folder dropped.
    std::string ProtectPath(const std::string& unsafePath) const;

private:
    std::filesystem::path Abs(const std::string& projectRelative) const;
    bool IsGarbage(const std::string& fileName) const;
    std::filesystem::path _project;
};

}  // namespace VantaSubmodules::VantaCommon::Tools
