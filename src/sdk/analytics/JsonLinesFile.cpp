/*
 * Appends each record by opening the file anew under the mutex, so lines from several threads do
 * not mix.
 */
#include "sdk/analytics/JsonLinesFile.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <system_error>

namespace sdk {

void JsonLinesFile::SetPath(std::filesystem::path path) {
    std::lock_guard lock(_mutex);
    _path = std::move(path);
    // A new path gets its own first error message.
    _reportedFailure = false;
}

std::filesystem::path JsonLinesFile::Path() const {
    std::lock_guard lock(_mutex);
    return _path;
}

bool JsonLinesFile::Append(const nlohmann::json& line) {
    std::lock_guard lock(_mutex);
    if (_path.empty()) return false;
    std::error_code ec;
    // The error code is not checked here: if the folder is missing, the open below fails and is
    // reported there.
    if (_path.has_parent_path()) std::filesystem::create_directories(_path.parent_path(), ec);
    std::ofstream out(_path, std::ios::binary | std::ios::app);
    // Invalid UTF-8 in a caller's text is replaced rather than losing the whole line.
    if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (out) return true;
    if (!_reportedFailure) {
        engine::Log::Error("Cannot append to ", _path.string(), "; records are kept in memory only");
        _reportedFailure = true;
    }
    return false;
}

} // namespace sdk
