/*
 * Loads a scenario file whole, byte for byte, for LoadFile to parse; an empty file gives an empty
 * text, which is then left to the parser.
 */
#include "sdk/common/ScenarioReader.h"

#include <fstream>
#include <sstream>

namespace sdk {

std::optional<std::string> ScenarioReader::ReadFile(const std::filesystem::path& path,
                                                    std::string_view kind) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error(kind, " ", path.string(), ": cannot be read; ", NotApplied);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace sdk
