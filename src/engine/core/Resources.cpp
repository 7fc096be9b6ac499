/*
 * Finds authored files under one asset root and turns them into shared, cached objects. A load
 * looks in the cache by type and path, then picks a maker in this order: a loader registered for
 * the type, the template loader, or a record filled from JSON through its registered type
 * description. Resource paths become file names in FilePath, which the JSON read, the existence
 * check and the folder listing go through. One mutex guards the root, the cache and the loaders,
 * and a revision counter tells callers when something they kept may be stale.
 */
#include "engine/core/Resources.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Template.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#ifndef WEBROPE_ASSETS_DIR
#define WEBROPE_ASSETS_DIR "assets"
#endif

namespace engine {

namespace {
using Key = std::pair<std::type_index, std::string>;
// Both halves count, since one path may be cached once per type. A collision costs only time, as
// the map compares whole keys.
struct KeyHash {
    size_t operator()(const Key& key) const {
        return key.first.hash_code() ^ (std::hash<std::string>()(key.second) * 31);
    }
};
struct State {
    std::mutex mutex;
    std::string root;
    // Hashed: a template's instance looks up each nested template and asset it names.
    std::unordered_map<Key, std::shared_ptr<void>, KeyHash> cache;
    std::map<std::type_index, Resources::Loader> loaders;
    // Atomic so that Revision can read it without taking the mutex.
    std::atomic<uint64_t> revision{0};
};
State& S() {
    static State s;
    return s;
}

// A missing file gives null without a log line here, because ReadJson then returns an empty result
// rather than an error.
std::shared_ptr<void> LoadRecord(const TypeInfo& info, const std::string& path) {
    Result<Json> json = Resources::ReadJson(path);
    if (!json) {
        if (json.HasError()) Log::Error(json.Error());
        return nullptr;
    }
    ReadContext ctx;
    ctx.source = Resources::FilePath(path, ".json");
    ctx.objectPath = info.name;
    // Naming the record type in the file is optional, but a file that names another type is
    // refused before its fields are read.
    if (json->contains("$record") && (*json)["$record"] != info.name) {
        Log::Error(ctx.source, ": holds a ", (*json)["$record"].dump(), " record, not a ", info.name);
        return nullptr;
    }
    auto record = info.makeRecord();
    detail::ReadRecord(info.type, record.get(), *json, ctx);
    return record;
}
} // namespace

void Resources::SetRoot(const std::string& directory) {
    std::lock_guard lock(S().mutex);
    S().root = directory;
    // The cached values came from the old root. Those already handed out live on through their
    // shared pointers.
    S().cache.clear();
    ++S().revision;
}

const char* Resources::BuildRoot() {
    return WEBROPE_ASSETS_DIR;
}

const std::string& Resources::Root() {
    std::lock_guard lock(S().mutex);
    // Chosen on first use and then kept: a non-empty environment variable wins over the built-in
    // folder. SetRoot with an empty string brings this choice back.
    if (S().root.empty()) {
        const char* env = std::getenv("WEBROPE_ASSETS");
        S().root = env && *env ? env : WEBROPE_ASSETS_DIR;
    }
    return S().root;
}

void Resources::RegisterLoaderFor(std::type_index type, Loader loader) {
    std::lock_guard lock(S().mutex);
    S().loaders[type] = std::move(loader);
    ++S().revision;
}

std::string Resources::FilePath(const std::string& path, const std::string& extension) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return {};
    std::filesystem::path p(path);
    // Compared segment by segment, so "a..b" passes while "a/../b" is refused.
    for (auto& part : p)
        if (part == "..") return {};
    return Root() + "/" + path + extension;
}

bool Resources::Exists(const std::string& path, const std::string& extension) {
    std::string file = FilePath(path, extension);
    std::error_code ec;
    return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

Result<Json> Resources::ReadJson(const std::string& path) {
    std::string file = FilePath(path, ".json");
    if (file.empty()) return Failure{"Resources: refused the unsafe resource path '" + path + "'"};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::stringstream buffer;
    buffer << in.rdbuf();
    return ParseJson(buffer.str(), file);
}

std::vector<std::string> Resources::List(const std::string& folder) {
    std::vector<std::string> out;
    std::string dir = FilePath(folder, "");
    std::error_code ec;
    if (dir.empty() || !std::filesystem::is_directory(dir, ec)) return out;
    for (auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            out.push_back(folder + "/" + entry.path().stem().string());
    // Directory iteration has no fixed order, so sorting keeps the result the same from run to
    // run.
    std::sort(out.begin(), out.end());
    return out;
}

void Resources::ClearCache() {
    std::lock_guard lock(S().mutex);
    S().cache.clear();
    ++S().revision;
}

uint64_t Resources::Revision() {
    return S().revision.load();
}

std::shared_ptr<const void> Resources::LoadTyped(std::type_index type, const std::string& path) {
    auto key = std::make_pair(type, path);
    Loader loader;
    {
        // Held for the look-ups alone. Loading reaches Root through ReadJson and FilePath, and
        // Root locks this same mutex, which a thread cannot lock twice; hence also the copy of the
        // loader.
        std::lock_guard lock(S().mutex);
        if (auto it = S().cache.find(key); it != S().cache.end()) return it->second;
        if (auto it = S().loaders.find(type); it != S().loaders.end()) loader = it->second;
    }
    std::shared_ptr<void> value;
    if (loader) {
        value = loader(path);
    } else if (type == typeid(Template)) {
        value = Template::LoadFromResources(path);
    } else if (const TypeInfo* info = Registry::Instance().Find(type); info && info->makeRecord) {
        value = LoadRecord(*info, path);
    } else {
        Log::Error("Resources: no way to load '", path, "' as ", type.name());
        return nullptr;
    }
    // Failures are not cached, so the next load of the path tries again.
    if (!value) return nullptr;
    std::lock_guard lock(S().mutex);
    S().cache[key] = value;
    return value;
}

} // namespace engine
