#pragma once
// Authored data under the asset root (assets/ of the checkout unless set otherwise), loaded by path
// without extension and cached:
//   Resources::Load<CharacterAsset>("Skins/Basic") reads <root>/Skins/Basic.json.
// Load returns null when the resource is missing or bad (the reason is logged, naming the file).

#include "engine/core/Json.h"
#include "engine/core/Result.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>

namespace engine {

class Resources {
public:
    // Makes a value of a type from a resource path; logs and returns null on failure.
    using Loader = std::function<std::shared_ptr<void>(const std::string& path)>;

    static void SetRoot(const std::string& directory);
    static const std::string& Root();
    // The checkout's assets folder this build was made from.
    static const char* BuildRoot();

    template <typename T> static std::shared_ptr<const T> Load(const std::string& path) {
        return std::static_pointer_cast<const T>(LoadTyped(typeid(T), path));
    }
    // Registers how a type is loaded; records registered with the registry need none.
    template <typename T>
    static void RegisterLoader(std::function<std::shared_ptr<T>(const std::string&)> loader) {
        RegisterLoaderFor(
            typeid(T), [loader](const std::string& p) { return std::static_pointer_cast<void>(loader(p)); });
    }
    static void RegisterLoaderFor(std::type_index type, Loader loader);

    // Full file path for a resource path and extension, or empty when the path is unsafe
    // (absolute, or with a ".." segment) so authored data cannot reach outside the assets folder.
    static std::string FilePath(const std::string& path, const std::string& extension);
    static bool Exists(const std::string& path, const std::string& extension = ".json");
    // Reads and parses a JSON resource: its JSON, nothing when the file is plainly missing (the
    // caller decides whether that is an error), or an error naming the file and the reason.
    static Result<Json> ReadJson(const std::string& path);
    // Resource paths (without extension) of the JSON files directly in a folder, sorted.
    static std::vector<std::string> List(const std::string& folder);
    static void ClearCache();
    // Bumped whenever what a path loads may change (the cache cleared, the root or a loader set).
    static uint64_t Revision();

private:
    static std::shared_ptr<const void> LoadTyped(std::type_index type, const std::string& path);
};

} // namespace engine
