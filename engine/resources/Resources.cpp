/*
 * Turns relative resource names into files under two root folders, chosen once when the single
 * instance is built, and reads them as text or parsed JSON. LoadJson builds on LoadText, which
 * builds on Resolve and searches the resource root alone; images and sounds share FindAsset, which
 * also searches the generated folder. File lookups pass IsSafe before the disk is touched.
 * Failures come back as nullopt, mostly with a logged error; Resolve stays silent about a missing
 * file, so its caller must report it.
 */
#include "engine/resources/Resources.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceLocation.h"

#ifndef BANKED_DEFAULT_RESOURCES_DIR
#define BANKED_DEFAULT_RESOURCES_DIR "resources"
#endif
#ifndef BANKED_DEFAULT_GENERATED_DIR
#define BANKED_DEFAULT_GENERATED_DIR "generated"
#endif
#ifndef BANKED_BUILD_DIR
#define BANKED_BUILD_DIR ""
#endif

namespace banked::engine {

namespace fs = std::filesystem;

namespace {

// The error_code overload makes a missing or unreadable path count as false instead of throwing.
bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Resource paths are relative and stay inside the root: "../" or an absolute path is refused,
// so a path read from data can never reach other files.
bool IsSafe(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    // A string_view can carry a NUL, where the system's file calls would stop reading: the name
    // checked and the name opened would differ.
    if (path.find('\0') != std::string_view::npos) return false;
    fs::path p{std::string(path)};
    if (p.has_root_name() || p.has_root_directory()) return false;
    // Compared by whole parts: "a..b" passes, while "a/../b" is refused even though it would stay
    // inside the root.
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

Resources& Resources::Instance() {
    // Built on the first call, so later changes to the environment variables have no effect.
    static Resources resources;
    return resources;
}

Resources::Resources() {
    const char* root = std::getenv("BANKED_RESOURCES_DIR");
    const char* generated = std::getenv("BANKED_GENERATED_DIR");
    const BuildFolders build{BANKED_BUILD_DIR, {BANKED_DEFAULT_RESOURCES_DIR, BANKED_DEFAULT_GENERATED_DIR}};
    // getenv gives null for an unset variable, which must not reach std::string; empty means no
    // override.
    ResourceSearch search =
        FindResourceFolders(RunningExecutableDir(), build, root ? root : "", generated ? generated : "");
    root_ = std::move(search.folders.root);
    generated_ = std::move(search.folders.generated);
    tried_ = std::move(search.tried);
}

std::optional<fs::path> Resources::Resolve(std::string_view path) const {
    if (!IsSafe(path)) {
        LogError("resources",
                 "refused resource path '" + std::string(path) + "' (must be relative, without '..')");
        return std::nullopt;
    }
    fs::path exact = root_ / std::string(path);
    if (IsFile(exact)) return exact;
    // The suffix is appended, not swapped: "level.1" tries "level.1", then "level.1.json".
    fs::path json = root_ / (std::string(path) + ".json");
    if (IsFile(json)) return json;
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    auto file = Resolve(path);
    if (!file) {
        // Resolve has already logged a refused path; only a missing file still needs a message.
        if (IsSafe(path))
            LogError("resources",
                     "no resource at '" + std::string(path) + "' (under " + root_.string() + ")");
        return std::nullopt;
    }
    // The file can vanish after Resolve found it, hence the "gone" case below.
    FileRead read = ReadRegularFile(file->string(), kMaxTextBytes);
    if (!read.Ok()) {
        LogError("resources", "cannot read resource '" + std::string(path) + "' (" + file->string() + ": " +
                                  (read.status == FileRead::Status::Missing ? "gone" : read.reason) + ")");
        return std::nullopt;
    }
    std::string text = std::move(read.text);
    // Authoring tools sometimes write a byte-order mark; it is not part of the text.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) const {
    auto text = LoadText(path);
    if (!text) return std::nullopt;
    try {
        // A file holding just null parses fine and gives a filled optional, distinct from nullopt.
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& ex) {
        LogError("resources", "resource '" + std::string(path) + "' is not valid JSON: " + ex.what());
        return std::nullopt;
    }
}

PrefabRef Resources::LoadPrefab(std::string_view path) const { return PrefabRegistry::Instance().Find(path); }

std::optional<fs::path> Resources::FindAsset(std::string_view name, std::initializer_list<const char*> exts,
                                             const char* kind) const {
    if (!IsSafe(name)) {
        LogError("resources", std::string("refused ") + kind + " name '" + std::string(name) + "'");
        return std::nullopt;
    }
    // Folder order outranks extension order: for a sound "click", click.ogg in the generated
    // folder wins over click.wav in the root.
    for (const fs::path& dir : {generated_, root_}) {
        fs::path exact = dir / std::string(name);
        if (exact.has_extension() && IsFile(exact)) return exact;
        for (const char* ext : exts) {
            fs::path candidate = dir / (std::string(name) + ext);
            if (IsFile(candidate)) return candidate;
        }
    }
    LogError("resources", std::string("no ") + kind + " named '" + std::string(name) + "' (in " +
                              generated_.string() + " or " + root_.string() + ")");
    return std::nullopt;
}

std::optional<fs::path> Resources::ImagePath(std::string_view name) const {
    return FindAsset(name, {".png"}, "image");
}

std::optional<fs::path> Resources::SoundPath(std::string_view name) const {
    return FindAsset(name, {".wav", ".ogg"}, "sound");
}

}  // namespace banked::engine
