// store-content-updater [--project DIR] STORE: fills the project's store folder for one store
// before a build (see StoreContentUpdater.h). Exit status 0 when done, 1 when the update
// stopped (the message says why), 2 for a bad command line.

#include <CLI/CLI.hpp>
#include <cstdio>

#include "tools/store/StoreContentUpdater.h"

int main(int argc, char** argv) {
    using namespace VantaSubmodules::VantaCommon;
    CLI::App app{"Copies one store's files into the project's store folder before a build"};
    std::string project = ".";
    std::string store;
    app.add_option("--project", project, "Project folder the content paths start from")->check(CLI::ExistingDirectory);
    app.add_option("store", store, "Store identifier (STORE_GOOGLEPLAY, STORE_HUAWEI, ... or its number)")->required();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    auto storeId = Config::StoreIdFromString(store);
    if (!storeId) {
        std::fprintf(stderr, "store-content-updater: unknown store '%s'\n", store.c_str());
        return 2;
    }
    Tools::StoreContentUpdater updater(project);
    try {
        updater.UpdateContentForTarget(*storeId);
    } catch (const Tools::UpdateError& e) {
        std::fprintf(stderr, "store-content-updater: %s\n", e.what());
        return 1;
    } catch (const std::filesystem::filesystem_error& e) {
        std::fprintf(stderr, "store-content-updater: %s\n", e.what());
        return 1;
    }
    std::printf("store-content-updater: %s content is in %s\n", Config::ToString(*storeId), updater.DirDst().c_str());
    return 0;
}
