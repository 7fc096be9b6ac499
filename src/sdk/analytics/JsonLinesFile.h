#pragma once
// Appends one JSON object per line to a file, the record the stand-in services leave in the data
// directory. Thread-safe; a file that cannot be written is reported once per path and then skipped.

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <mutex>

namespace sdk {

class JsonLinesFile {
public:
    // An empty path records nothing.
    void SetPath(std::filesystem::path path);
    std::filesystem::path Path() const;
    bool Append(const nlohmann::json& line);

private:
    mutable std::mutex _mutex;
    std::filesystem::path _path;
    bool _reportedFailure = false;
};

} // namespace sdk
