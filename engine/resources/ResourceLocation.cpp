#include "engine/resources/ResourceLocation.h"

#include <system_error>

namespace banked::engine {

namespace fs = std::filesystem;

namespace {

bool IsFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

fs::path Canonical(const fs::path& p) {
    std::error_code ec;
    fs::path c = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : c;
}

// True when `inner` is `outer` or lies below it, compared part by part ("build2" is not
// inside "build").
bool IsInside(const fs::path& inner, const fs::path& outer) {
    if (outer.empty()) return false;
    const fs::path a = Canonical(inner), b = Canonical(outer);
    auto ai = a.begin();
    for (auto bi = b.begin(); bi != b.end(); ++bi, ++ai) {
        if (bi->empty()) continue;  // a trailing separator
        if (ai == a.end() || *ai != *bi) return false;
    }
    return true;
}

}  // namespace

bool HoldsResources(const fs::path& folder) {
    return IsFolder(folder / "Configs") && IsFolder(folder / "Localization");
}

ResourceSearch FindResourceFolders(const fs::path& executableDir, const BuildFolders& build,
                                   const std::string& rootOverride, const std::string& generatedOverride) {
    ResourceSearch search;
    ResourceFolders located;
    bool found = false;
    if (!executableDir.empty()) {
        const fs::path installed = (executableDir / ".." / "share" / "banked").lexically_normal();
        search.tried.push_back(installed);
        if (HoldsResources(installed)) {
            located = {installed, installed / "generated"};
            found = true;
        }
    }
    // The source tree is a fallback for the build folder's own programs only: a build moved
    // elsewhere, or a copied program, must not quietly read whatever sits at the old path.
    if (!found && IsInside(executableDir, build.buildDir)) {
        search.tried.push_back(build.fromBuild.root);
        located = build.fromBuild;
        found = true;
    }
    if (!found && !search.tried.empty()) located = {search.tried.front(), search.tried.front() / "generated"};

    search.folders = located;
    if (!rootOverride.empty()) {
        search.tried = {fs::path(rootOverride)};
        search.folders.root = rootOverride;
    }
    if (!generatedOverride.empty()) search.folders.generated = generatedOverride;
    return search;
}

fs::path RunningExecutableDir() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path();
}

}  // namespace banked::engine
